#pragma once
// The game's key numbering: lower-case ASCII letters, digits 48-57, Return 13,
// Escape 27, Backspace 8, Tab 9, Space 32, Delete 127, 0 for no key; every
// other key gets a code of our own below 600.
namespace engine {

namespace KeyCode {
constexpr int None = 0;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int Keypad0 = 256;  // Keypad0 + n for the keypad digits
constexpr int KeypadPeriod = 266;
constexpr int KeypadDivide = 267;
constexpr int KeypadMultiply = 268;
constexpr int KeypadMinus = 269;
constexpr int KeypadPlus = 270;
constexpr int KeypadEnter = 271;
constexpr int UpArrow = 273;
constexpr int DownArrow = 274;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int Insert = 277;
constexpr int Home = 278;
constexpr int End = 279;
constexpr int PageUp = 280;
constexpr int PageDown = 281;
constexpr int F1 = 282;  // F1 + n - 1 up to F15
constexpr int CapsLock = 301;
constexpr int RightShift = 303;
constexpr int LeftShift = 304;
constexpr int RightControl = 305;
constexpr int LeftControl = 306;
constexpr int RightAlt = 307;
constexpr int LeftAlt = 308;
constexpr int Limit = 600;  // every code is below this
}  // namespace KeyCode

}  // namespace engine
