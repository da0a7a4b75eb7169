#pragma once
// The screen (window) the game draws to: size in pixels, orientation, safe
// area, and the requests the game makes of the platform (resolution, full
// screen, frame rate). The platform layer reports size changes through
// SetSize; headless runs keep whatever size the command line chose.
#include <functional>

#include "engine/ui/Rect.h"

namespace engine {

class Screen {
public:
    // Orientation codes the game reads: 3 (and 4) landscape, 5 (and 6) portrait.
    static constexpr int kLandscape = 3;
    static constexpr int kPortrait = 5;

    static int width();
    static int height();
    // Landscape when wider than tall; a square screen counts as landscape.
    static int orientation();
    static bool IsLandscape() { return orientation() == kLandscape; }
    // Smallest integer ratio of width to height ("16:9" -> {16, 9}).
    static void AspectRatio(int& w, int& h);

    // Area free of notches and rounded corners, in pixels (y up); the whole
    // screen on the desktop.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);

    // Reported by the platform; calls the resize listeners when the size changed.
    static void SetSize(int w, int h);

    // Requests to the platform. The platform polls and clears them.
    static void SetResolution(int w, int h, bool fullScreen);
    static bool fullScreen();
    static void SetFullScreen(bool full);
    struct ResolutionRequest {
        int width = 0, height = 0;
        bool fullScreen = false;
        bool pending = false;
    };
    static ResolutionRequest TakeResolutionRequest();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    using ResizeListener = std::function<void(int width, int height)>;
    static int AddResizeListener(ResizeListener listener);
    static void RemoveResizeListener(int id);

    // Back to a 1920x1080 landscape screen with no listeners (tests).
    static void Reset();
};

}  // namespace engine
