#pragma once
// The look of the main menu's small panels, one struct per template file of
// content/ui: "UISelectionPanel" (mode and look-over menus), "UISelect" (the
// give-up question), "UIAttributeChoose" (run modifiers), "UIAchievePanel"
// (achievements) and "UIUnlock" (cards unlocked by a run). Sizes are canvas
// units of the 1920x1080 reference, times in seconds.
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

// What every one of these panels shares: the dimmed backdrop, the plate, the
// buttons and the labels.
struct MenuLook {
    engine::Color backdropColor{0.05f, 0.04f, 0.08f, 0.7f};
    std::string plateSprite = "ui_panel";
    std::string buttonSprite = "ui_button";
    engine::Vec2 buttonSize{420, 96};
    int buttonFontSize = 38;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    int titleFontSize = 48;
    int textFontSize = 34;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};
    // The panel's opening: its height grows from 0 to full in this time.
    float openTime = 0.15f;

    void Read(UITuning& t);
};

struct UISelectionPanelTuning {
    MenuLook look;
    float plateWidth = 760;
    // Centre distance of two buttons.
    float buttonSpacing = 92;
    // Added to the longest label's width to size every label's background.
    float labelMargin = 200;

    void Read(UITuning& t);
};

struct UISelectTuning {
    MenuLook look;
    engine::Vec2 plateSize{1000, 460};
    engine::Vec2 questionPosition{0, 70};
    engine::Vec2 questionSize{860, 200};
    engine::Vec2 surePosition{-230, -140};
    engine::Vec2 returnPosition{230, -140};

    void Read(UITuning& t);
};

// A plate with a title over a scrolled list, in landscape and portrait.
struct ScrollPanelLook {
    engine::Vec2 plateSize{1300, 980};
    engine::Vec2 portraitPlateSize{1000, 1640};
    engine::Vec2 titlePosition{0, 430};
    engine::Vec2 scrollPosition{0, 30};
    engine::Vec2 scrollSize{1200, 700};
    engine::Vec2 portraitScrollSize{920, 1340};

    void Read(UITuning& t);
};

struct UIAttributeChooseTuning {
    MenuLook look;
    ScrollPanelLook panel;
    float headerHeight = 64;
    int headerFontSize = 38;
    engine::Color headerColor{0.45f, 0.3f, 0.12f, 1};
    // The entry template: its height before the text is fitted, and the
    // check box at its left.
    float entryHeight = 76;
    float checkSize = 56;
    std::string checkBoxSprite = "ui_check_box";
    std::string checkMarkSprite = "ui_check_mark";
    // The hint stands level with the confirm button in landscape, between
    // the two buttons, and just above it in portrait.
    engine::Vec2 surePosition{420, -405};
    engine::Vec2 returnPosition{-420, -405};
    engine::Vec2 portraitSurePosition{230, -760};
    engine::Vec2 portraitReturnPosition{-230, -760};
    int hintFontSize = 26;
    engine::Vec2 hintSize{400, 90};
    engine::Vec2 portraitHintSize{900, 70};
    engine::Color hintColor{0.4f, 0.3f, 0.3f, 1};

    void Read(UITuning& t);
};

struct UIAchievePanelTuning {
    MenuLook look;
    ScrollPanelLook panel{{1500, 980}, {1000, 1640}, {0, 430}, {0, 20}, {1400, 740}, {920, 1360}};
    engine::Vec2 returnPosition{0, -420};
    float entryHeight = 110;
    float iconSize = 90;
    float offsetY = 16;
    std::string entrySprite = "ui_name_bg";
    engine::Color nameColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color lockNameColor{0.55f, 0.52f, 0.55f, 1};
    int nameFontSize = 34;

    void Read(UITuning& t);
};

struct UIUnlockTuning {
    MenuLook look;
    engine::Vec2 plateSize{1500, 860};
    engine::Vec2 portraitPlateSize{1000, 1300};
    engine::Vec2 titlePosition{0, 360};
    engine::Vec2 centerPosition{0, 40};
    engine::Vec2 conditionPosition{0, -230};
    engine::Vec2 conditionSize{1300, 90};
    engine::Vec2 nextPosition{0, -340};
    // Distance of two card centres: for up to two cards, and for more.
    float bigOffset = 220;
    float smallOffset = 170;
    // The cards' row is drawn this much larger than a card list's cards.
    float cardScale = 1.5f;
    // Seconds of real time the shown cards take to fade out, and the pause
    // before the next group.
    float fadeTime = 1.0f;
    float fadePause = 0.1f;

    void Read(UITuning& t);
};

}  // namespace tovran
