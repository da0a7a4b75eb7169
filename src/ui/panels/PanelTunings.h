#pragma once
// The look and motion of the panels' templates, one struct per template file
// of content/ui: "UIItem" (the static card view; its face is the one of the
// "UIFightItem" file), "UIItemPanel" (the card list), "UIChoose" (the reward
// row) and "UIInfo" (the information pop-ups). Sizes are canvas units of the
// 1920x1080 reference, speeds are per second, times in seconds.
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct UIItemTuning {
    engine::Vec3 normalScale{0.8f, 0.8f, 1};
    engine::Vec3 largeScale{0.95f, 0.95f, 1};
    // Scale change per second while growing or shrinking.
    engine::Vec3 sizeSpeed{1.5f, 1.5f, 0};
    std::string backSprite = "ui_card_back";
    std::string cursorSprite = "ui_card_cursor";
    engine::Vec2 cursorSize{224, 304};
    engine::Color cursorColor{1, 0.92f, 0.02f, 1};
    engine::Vec2 countPosition{0, -165};
    engine::Vec2 countSize{200, 40};
    int countFontSize = 26;
    engine::Color countColor{1, 1, 1, 1};
    // The pop-up anchors lie this far left and right of the card's centre.
    float infoAnchorX = 110;
    float infoAnchorY = 140;
    // Speed of a flight to a point.
    float moveSpeed = 5000;

    void Read(UITuning& t);
};

struct UIItemPanelTuning {
    std::string backgroundSprite = "ui_panel";
    engine::Color backgroundColor{0.1f, 0.1f, 0.14f, 0.92f};
    engine::Vec2 titlePosition{0, -60};
    engine::Vec2 titleSize{1000, 70};
    int titleFontSize = 44;
    engine::Color titleColor{1, 1, 1, 1};
    // The scroll area, below the title, in landscape and portrait.
    engine::Vec2 scrollSize{1500, 860};
    engine::Vec2 portraitScrollSize{1000, 1500};
    engine::Vec2 scrollPosition{0, -40};
    float contentWidth = 1480;
    float portraitContentWidth = 980;
    float offsetX = 30;
    float offsetY = 50;
    int landscapeColumns = 6;
    int portraitColumns = 4;
    std::string buttonSprite = "ui_button";
    engine::Vec2 returnPosition{-140, 70};
    engine::Vec2 surePosition{140, 70};
    engine::Vec2 buttonSize{240, 80};
    int buttonFontSize = 30;
    engine::Color buttonTextColor{1, 1, 1, 1};
    // Text keys of the close and confirm controls.
    std::string returnTextKey = "UIButton3";
    std::string sureTextKey = "UIButton1";
    float scrollbarWidth = 14;
    engine::Color scrollbarColor{1, 1, 1, 0.35f};

    void Read(UITuning& t);
};

struct UIChooseTuning {
    engine::Vec2 size{1600, 500};
    engine::Vec2 position{0, 60};
    float offsetX = 60;
    // Where the cards appear and the control point of their curve, in the row's space.
    engine::Vec2 startPos{0, -700};
    engine::Vec2 middlePos{-500, -200};
    float pointOffset = 0.05f;
    int steps = 20;
    // Seconds between two flight steps, and the most one step moves a card per second.
    float stepTime = 0.01f;
    float flySpeed = 12000;
    std::string buttonSprite = "ui_button";
    engine::Vec2 jumpPosition{0, -300};
    engine::Vec2 jumpSize{320, 80};
    int jumpFontSize = 30;
    engine::Color jumpTextColor{1, 1, 1, 1};
    // The skip button reads the skip skill's text; this key when it has none.
    std::string jumpTextKey = "UIButton4";

    void Read(UITuning& t);
};

struct UIInfoTuning {
    std::string boxSprite = "ui_panel";
    engine::Color boxColor{0.08f, 0.07f, 0.1f, 0.94f};
    engine::Color keyBoxColor{0.14f, 0.12f, 0.1f, 0.94f};
    float boxWidth = 360;
    float padding = 14;
    int titleFontSize = 26;
    int descFontSize = 21;
    engine::Color titleColor{1, 1, 1, 1};
    engine::Color descColor{0.85f, 0.82f, 0.74f, 1};
    float gap = 6;
    // Centred pop-ups: their top-centre offset from the canvas centre, by orientation
    // (below the middle, clear of the top rows of a card list).
    engine::Vec2 centredOffset{0, -120};
    engine::Vec2 portraitCentredOffset{0, -200};
    // Kept this far from the canvas edges.
    float margin = 10;
    // The tutorial hint: the screen's shade and the box's place on the canvas.
    engine::Color maskColor{0, 0, 0, 0.6f};
    engine::Vec2 hintPosition{0, 120};

    void Read(UITuning& t);
};

}  // namespace tovran
