#pragma once
// The look and motion of the card widget, as the "UIFightItem" template
// carries them (content/ui/UIFightItem.json). Sizes are canvas units of the
// 1920x1080 reference, speeds are per second.
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct UIFightItemTuning {
    engine::Vec2 size{200, 280};
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 largeScale{1.3f, 1.3f, 1};
    // Frame pictures are framePrefix + "_" + ability + "_" + rarity.
    std::string framePrefix = "ui_card_frame";
    std::string cursorSprite = "ui_card_cursor";
    std::string costSprite = "ui_cost_badge";
    std::string nameSprite = "ui_name_bg";
    std::string counterSprite = "ui_energy";
    engine::Vec2 cursorSize{224, 304};
    engine::Vec2 picturePosition{0, 40};
    engine::Vec2 pictureSize{150, 110};
    engine::Vec2 costPosition{-78, 118};
    engine::Vec2 costSize{56, 56};
    int costFontSize = 34;
    engine::Vec2 namePosition{0, -32};
    engine::Vec2 nameSize{176, 34};
    int nameFontSize = 22;
    // Card views that show the name without its plate outline it instead.
    float nameOutlineWidth = 2;
    engine::Color nameOutlineColor{0.17f, 0.13f, 0.2f, 1};
    engine::Vec2 descPosition{0, -88};
    engine::Vec2 descSize{172, 80};
    int descFontSize = 16;
    int descMinFontSize = 11;
    engine::Color descColor{0.17f, 0.13f, 0.2f, 1};
    engine::Vec2 damagePosition{70, -124};
    int damageFontSize = 18;
    engine::Vec2 counterPosition{78, 118};
    engine::Vec2 counterSize{40, 40};
    // Equipment cards squeeze their picture.
    engine::Vec3 equipPictureScale{1, 0.762f, 1};
    engine::Vec2 equipPictureOffset{0, 25};
    // The shrink back to normal scale takes this long, from any size.
    float shrinkTime = 0.2f;
    // A move given no speed takes speed = distance x moveSpeedFactor, at least moveSpeedFloor.
    float moveSpeedFactor = 5;
    float moveSpeedFloor = 500;
    // Speed of the return after a cancel (right button).
    float cancelReturnSpeed = 4000;
    // After the pointer leaves, the neighbours close in when nothing is hovered this long after.
    float delayReturnTime = 0.1f;
    // Speed of the slide into a board slot, and of the summon attack's lift, lunge and return.
    float dropSpeed = 3000;
    float attackLiftSpeed = 600;
    float attackLungeSpeed = 7500;
    float attackBackSpeed = 2100;
    float attackLift = 70;
    float attackLunge = 100;
    // Cost label colours: display cost below, above or equal to the current cost; unusable card.
    engine::Color costUpColor{1, 0, 0, 1};
    engine::Color costDownColor{0, 1, 0, 1};
    engine::Color costColor{1, 1, 1, 1};
    engine::Color costUnusableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color badgeUnusableColor{0, 0, 0, 1};
    // Playable highlight: with an extra effect now, and plain.
    engine::Color cursorSpecialColor{1, 0.9215686f, 0.01568628f, 1};
    engine::Color cursorColor{0, 1, 0, 0.8f};

    void Read(UITuning& tuning);
};

}  // namespace tovran
