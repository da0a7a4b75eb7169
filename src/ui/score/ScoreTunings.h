#pragma once
// The look of the end-of-run screens, one struct per template file of
// content/ui: "UIScorePanel" (the score panel and its lines), "UIHistory"
// (the past runs), "UIHistoryCards" (the history's card lists, read as a card
// list's tuning), "UIShowInfo" (the short message) and "UIEventObject" (the
// scene's event objects on the board). Sizes are canvas units of the
// reference canvas, speeds are per second, times in seconds.
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct UIScorePanelTuning {
    std::string backgroundSprite;
    // The backdrop starts at this colour and gains fixedColor per second of
    // real time until it is opaque.
    engine::Color backgroundColor{0.05f, 0.04f, 0.07f, 0.2f};
    engine::Color fixedColor{0, 0, 0, 0.8f};
    engine::Vec2 titlePosition{0, -110};
    engine::Vec2 titleSize{1200, 110};
    int titleFontSize = 72;
    engine::Color titleColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color titleOutlineColor{0.17f, 0.13f, 0.2f, 1};
    // The top of the list, from the panel's centre.
    engine::Vec2 listPosition{0, 330};
    // One line: its size, the labels' font size and colours, its plate.
    engine::Vec2 lineSize{640, 50};
    int lineFontSize = 30;
    engine::Color nameColor{0.9f, 0.86f, 0.76f, 1};
    engine::Color pointColor{1, 0.85f, 0.35f, 1};
    std::string lineSprite;
    engine::Color lineColor{1, 1, 1, 0.06f};
    float linePadding = 16;
    // From this many lines on, the spacing is this much tighter.
    int tightFrom = 11;
    float tightBy = 5;
    // Gap between two columns, and lines per column before a second one.
    float offsetX = 100;
    int row = 20;
    // The total line, this far below the list, and its label's text key.
    float totalGap = 20;
    int totalFontSize = 40;
    std::string totalKey = "UI296";
    engine::Color totalColor{1, 0.85f, 0.35f, 1};
    // Extra width given to lines that must be widened for their names.
    float widenSlack = 10;
    std::string buttonSprite = "ui_button";
    engine::Vec2 returnPosition{0, 100};
    engine::Vec2 buttonSize{300, 90};
    int buttonFontSize = 36;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    std::string returnKey = "UIButton3";

    void Read(UITuning& t);
};

struct UIHistoryTuning {
    engine::Color backgroundColor{0.07f, 0.06f, 0.09f, 1};
    // The character's picture fills the panel's height, dimmed by this colour.
    engine::Color pictureColor{1, 1, 1, 0.2f};
    engine::Vec2 gameStatePosition{0, -80};
    engine::Vec2 gameStateSize{900, 90};
    int gameStateFontSize = 64;
    engine::Color winColor{0.55f, 0.9f, 0.45f, 1};
    engine::Color loseColor{0.92f, 0.4f, 0.36f, 1};
    // The run-modifier counts, under the result.
    engine::Vec2 attributePosition{0, -160};
    float attributeGap = 120;
    int attributeFontSize = 34;
    engine::Color positiveColor{0.5f, 1, 0, 1};
    engine::Color negativeColor{0.91f, 0.36f, 0.36f, 1};
    engine::Color neutralColor{0.53f, 0.81f, 0.92f, 1};
    // Landscape: the three areas side by side, centred at these x; portrait:
    // one area at a time, chosen by the tabs.
    engine::Vec2 areaSize{520, 720};
    engine::Vec2 portraitAreaSize{900, 1150};
    float cardsX = -600;
    float equipX = 600;
    float areaY = -40;
    float portraitAreaY = -60;
    engine::Vec2 tabSize{260, 80};
    float tabGap = 280;
    float tabY = -250;
    engine::Color tabOnColor{1, 1, 1, 1};
    engine::Color tabOffColor{0.6f, 0.6f, 0.6f, 1};
    std::string scoreTabKey = "UIHistoryScore";
    std::string cardTabKey = "UI58";
    std::string equipTabKey = "UIHistoryEquip";
    // The arrows at the sides, and the close button at the bottom.
    engine::Vec2 arrowSize{80, 120};
    float arrowInset = 50;
    // In portrait the arrows stand beside the result, this far below the top.
    float portraitArrowY = -80;
    std::string leftSprite = "ui_arrow_left";
    std::string rightSprite = "ui_arrow_right";
    std::string buttonSprite = "ui_button";
    engine::Vec2 returnPosition{0, 80};
    engine::Vec2 buttonSize{300, 90};
    int buttonFontSize = 36;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    std::string returnKey = "UIButton3";
    // The canvas's match factor for the portrait history on a tall screen.
    float portraitMatch = 0.6f;
    // The character whose portrait picture stands this far to the left.
    int shiftedCharacter = 111;
    float shiftedCharacterX = -300;

    void Read(UITuning& t);
};

struct UIShowInfoTuning {
    std::string plateSprite = "ui_panel";
    engine::Color plateColor{0.08f, 0.07f, 0.1f, 0.92f};
    engine::Vec2 position{0, 220};
    engine::Vec2 size{900, 110};
    int fontSize = 34;
    engine::Color textColor{1, 1, 1, 1};
    // Seconds of real time before the message goes.
    float stayTime = 2;

    void Read(UITuning& t);
};

struct UIEventObjectTuning {
    // The picture of an object is this prefix and its content name.
    std::string spritePrefix = "event_";
    std::string fallbackSprite = "event_object";
    engine::Vec2 size{200, 200};
    // Board units per unit of the object's placement offset, and where the
    // offset's origin lies on the board.
    float unitSize = 100;
    engine::Vec2 origin{-300, 100};
    std::string markSprite = "ui_click_mark";
    engine::Vec2 markSize{64, 64};
    engine::Vec2 markPosition{0, 130};

    void Read(UITuning& t);
};

}  // namespace tovran
