/*
 * Turns the screen's current size into a match factor, writes it to the scaler beside the canvas
 * and lays the canvas out again if it is active.
 */
#include "ui/shell/CanvasAutoMatch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace tovran {

namespace {
constexpr float kWideAspect = 1.7777778f;
constexpr float kPortraitMatch = 0.23f;
}  // namespace

void CanvasAutoMatch::Start() {
    if (autoMatch) CanvasMatch();
}

float CanvasAutoMatch::MatchFor(float w, float h) {
    // Keeps the division below off a zero height, which gets the wide-screen factor.
    if (h <= 0) return 1;
    const float r = w / h;
    float match = r >= kWideAspect ? 1.0f : 0.0f;
    // Replaces the 0 chosen above: 1080 by 1920 gives 0.5625 and so 0.23, while 1600 by 1200 gives
    // 1.33 and keeps 0.
    if (r <= 1) match = kPortraitMatch;
    return match;
}

bool CanvasAutoMatch::SetMatch(engine::Canvas* canvas, float match) {
    if (!canvas) return false;
    auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return false;
    scaler->matchWidthOrHeight = match;
    if (canvas->isActiveAndEnabled()) canvas->Layout();
    return true;
}

float CanvasAutoMatch::CanvasMatch() {
    const float match = MatchFor(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    SetMatch(gameObject()->GetComponent<engine::Canvas>(), match);
    return match;
}

}  // namespace tovran
