#pragma once
// Minimal UTF-8 helpers for text layout and input fields. Malformed bytes
// decode as U+FFFD one byte at a time, so no input can stall a loop.
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `i` and advances `i` past it.
char32_t Next(std::string_view s, size_t& i);
void Append(std::string& out, char32_t cp);
size_t Length(std::string_view s);
// The first `count` code points.
std::string Truncate(std::string_view s, size_t count);
// Removes the last code point (nothing on an empty string).
void PopBack(std::string& s);
// Ideographs, kana, hangul and full-width forms: drawn with the CJK font and
// breakable between any two characters.
bool IsCjk(char32_t cp);

}  // namespace engine::utf8
