#pragma once
// The look of the skill card-choice window (content/ui/UIFightChoose.json):
// the shade over the battle, the window plate in each orientation, the title
// and description lines, the row the offered cards stand in, how far a
// picked card rises, and the confirm button. Sizes and positions are canvas
// units of the 1920x1080 reference (portrait: 1080x1920).
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct UIFightChooseTuning {
    engine::Color shade{0, 0, 0, 0.55f};
    std::string plateSprite = "ui_panel";
    engine::Vec2 plateSize{1500, 640};
    engine::Vec2 portraitPlateSize{1000, 960};
    engine::Vec2 titlePosition{0, 250};
    engine::Vec2 titleSize{1100, 60};
    int titleFontSize = 40;
    engine::Vec2 descPosition{0, 190};
    engine::Vec2 descSize{1200, 50};
    int descFontSize = 28;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};
    // The row: its centre and its width (the cards squeeze into it).
    engine::Vec2 rowPosition{0, 0};
    float rowWidth = 1360;
    float portraitRowWidth = 900;
    // Gap between neighbouring cards, and the cards' scale in the row.
    float cardGap = 50;
    float cardScale = 1;
    float portraitCardScale = 0.9f;
    // A picked card stands this much higher than the others.
    float pickLift = 30;
    std::string sureSprite = "ui_button";
    engine::Vec2 surePosition{0, -250};
    engine::Vec2 sureSize{360, 90};
    int sureFontSize = 30;
    engine::Color sureTextColor{0.17f, 0.13f, 0.2f, 1};
    std::string sureKey = "UIButton1";
    // The hand form's window stands this much higher, so that the raised
    // hand, drawn above it, leaves its button free.
    engine::Vec2 handFormOffset{0, 200};

    void Read(UITuning& t);
};

}  // namespace tovran
