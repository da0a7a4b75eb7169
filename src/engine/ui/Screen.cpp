/*
 * Holds one shared record of screen size, safe area, frame rate, listeners and the waiting
 * resolution request. Sizes come in through SetSize, which tells the listeners; requests go out
 * through SetResolution, which stores one for TakeResolutionRequest to hand over and clear.
 */
#include "engine/ui/Screen.h"

#include <map>
#include <numeric>

namespace engine {

namespace {
struct ScreenState {
    int width = 1920, height = 1080;
    bool safeAreaSet = false;
    Rect safeArea;
    bool fullScreen = false;
    int targetFrameRate = 60;
    Screen::ResolutionRequest request;
    int nextListener = 1;
    std::map<int, Screen::ResizeListener> listeners;
};
// Built on the first call, so it can be used during the start-up of other static objects.
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
int Screen::orientation() {
    return S().width >= S().height ? kLandscape : kPortrait;
}

void Screen::AspectRatio(int& w, int& h) {
    int g = std::gcd(S().width, S().height);
    // The gcd is 0 when both sizes are 0, and dividing by it would fail. For 1920x1080 it is 120,
    // which gives 16:9.
    if (g <= 0) g = 1;
    w = S().width / g;
    h = S().height / g;
}

Rect Screen::safeArea() {
    // Once set, the area stays as given when the size changes; until then it follows the size.
    if (S().safeAreaSet) return S().safeArea;
    return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSafeArea(const Rect& area) {
    S().safeArea = area;
    S().safeAreaSet = true;
}

void Screen::SetSize(int w, int h) {
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    // An unchanged size ends here without calling listeners. A new one is stored before they run,
    // so they can read it back.
    if (w == S().width && h == S().height) return;
    S().width = w;
    S().height = h;
    // A copy: a listener may remove itself while being called.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(w, h);
}

void Screen::SetResolution(int w, int h, bool full) {
    // Replaces a request not yet taken. The reported width and height stay the same until SetSize
    // is called.
    S().request = {w, h, full, true};
    S().fullScreen = full;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
void Screen::SetFullScreen(bool full) {
    SetResolution(S().width, S().height, full);
}
Screen::ResolutionRequest Screen::TakeResolutionRequest() {
    ResolutionRequest r = S().request;
    S().request = {};
    return r;
}

int Screen::targetFrameRate() {
    return S().targetFrameRate;
}
void Screen::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}

int Screen::AddResizeListener(ResizeListener listener) {
    int id = S().nextListener++;
    // Ids rise with registration and the map is sorted by id, so listeners are called in the order
    // they were added.
    S().listeners[id] = std::move(listener);
    return id;
}
void Screen::RemoveResizeListener(int id) {
    S().listeners.erase(id);
}

void Screen::Reset() {
    S() = ScreenState{};
}

}  // namespace engine
