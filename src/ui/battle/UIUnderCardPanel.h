#pragma once
// The pop-up list of the cards lying under a unit: one card view per kind of
// card with its count, the first at the right, squeezed together when they do
// not fit, and beside them the number of cards (and, for the characters that
// care, how many of them are parasitic or curses). Opened from the unit
// widget: while the pointer rests on the unit, or to stay (its cards then
// clickable) after a click on it, until the next press anywhere.
//
// Made from the template "UIUnderCardPanel" (content/ui/UIUnderCardPanel.json);
// input scripts name it UnderCards and its cards UnderCards/Card0, Card1, ...
#include <memory>
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/ItemUIInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tovran {

class UITuning;
class UIItem;
class UIFightUnit;

struct UIUnderCardPanelTuning {
    std::string backgroundSprite = "ui_panel";
    engine::Color backgroundColor{0.1f, 0.1f, 0.14f, 0.92f};
    float height = 300;
    // The panel's centre from the canvas centre, and its widest, in
    // landscape and in portrait.
    engine::Vec2 position{0, 250};
    engine::Vec2 portraitPosition{0, 420};
    float maxWidth = 1500;
    float portraitMaxWidth = 1000;
    // The card views: their scale, the gap between them, the room kept at
    // the panel's two ends for the counts and the margin of a squeezed row.
    float cardScale = 0.8f;
    float cardY = 10;
    float gap = 20;
    float endRoom = 150;
    float squeezeMargin = 75;
    // The least room left between the panel and the screen's edges.
    float screenMargin = 20;
    // The count icons with their numbers under them.
    std::string allSprite = "ui_under_all";
    std::string parasiticSprite = "ui_under_parasitic";
    std::string curseSprite = "ui_under_curse";
    engine::Vec2 iconSize{56, 56};
    float allY = 50;
    float parasiticY = -50;
    float curseY = -50;
    float countY = -40;
    int countFontSize = 28;
    engine::Color countColor{1, 1, 1, 1};

    void Read(UITuning& t);
};

class UIUnderCardPanel : public engine::Component {
public:
    std::shared_ptr<const UIUnderCardPanelTuning> tuning;
    engine::Ref<engine::Image> rect;
    engine::Ref<engine::Image> allI;
    engine::Ref<engine::Image> parasiticI;
    engine::Ref<engine::Image> curseI;
    engine::Ref<engine::Text> allCountT;
    engine::Ref<engine::Text> parasiticCountT;
    engine::Ref<engine::Text> curseT;
    std::vector<engine::Ref<UIItem>> popCards;
    // The unit whose cards are shown.
    engine::Ref<UIFightUnit> owner;
    bool stay = false;
    // The counts shown: all cards, parasitic ones, curses.
    int allCount = 0;
    int parasiticCount = 0;
    int curseCount = 0;

    void Init(const ItemUIInfoList& entries, bool stayOpen);
    void SetPosition();
    // Lays the panel out again once the turned frame has been drawn.
    void SetDeviceOrientationState();
    // A press anywhere closes a list opened to stay; a turned screen lays
    // it out again.
    void Update() override;

    // Registers the template (the battle screen's unit templates do).
    static void Register();
    static void Unregister();
    static UIUnderCardPanel* Build(engine::GameObject* parent,
                                   std::shared_ptr<const UIUnderCardPanelTuning> tuning);

private:
    const UIUnderCardPanelTuning& Tune() const;
    bool Portrait() const;
    int shownOrientation_ = -1;
    bool opened_ = false;  // a frame has passed since Init
};

}  // namespace tovran
