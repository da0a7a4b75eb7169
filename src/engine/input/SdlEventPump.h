#pragma once
// Moves the platform's events into the engine: pointer (mouse, and touch
// through SDL's mouse emulation), wheel, keys (as the game's codes), typed
// text, window size, focus and minimise (as the application's pause and
// resume), and closing the window (the engine's quit). It also applies what
// the game asked of the platform: text input, pointer visibility.
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;

namespace engine {

class SdlEventPump {
public:
    // Gives the pixels of a picture by name (for a custom cursor); null when absent.
    using PictureSource = std::function<SDL_Surface*(const std::string& name)>;
    explicit SdlEventPump(SDL_Window* window, PictureSource pictures = {})
        : window_(window), pictures_(std::move(pictures)) {}
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;
    // Drains SDL's queue into Input's queue; called at the input phase.
    void Pump();

private:
    void ApplyRequests();
    void ApplyCursor();
    SDL_Window* window_;
    PictureSource pictures_;
    bool textInputOn_ = false;
    int cursorShown_ = -1;
    std::string cursorName_;
    SDL_Cursor* cursor_ = nullptr;
};

}  // namespace engine
