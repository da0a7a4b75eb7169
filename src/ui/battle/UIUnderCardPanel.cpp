/*
 * Builds and runs the pop-up row of cards under a unit. Register loads the shared tuning and names
 * the template; Build makes the background and the three count icons; Init then fills in the
 * totals, makes one card view per usable entry and calls SetPosition, which sizes the panel and
 * places everything in it. Update watches for the closing press and for a turned screen, which
 * leads back to SetPosition through a sequence that waits for the end of the frame. The
 * orientation stored by SetPosition is what Update compares against, so a layout is redone only
 * after a real change.
 */
#include "ui/battle/UIUnderCardPanel.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

// Compared with the player's ID in Init; each of the two brings up one extra count, and any other
// player sees the total alone.
constexpr int kParasiticCharacter = 86;
constexpr int kCurseCharacter = 110;

// Held in a function so that the template's builder reads the record current at build time; a
// panel keeps its own shared pointer, so a later Register does not change it.
std::shared_ptr<const UIUnderCardPanelTuning>& SharedTuning() {
    static std::shared_ptr<const UIUnderCardPanelTuning> tuning;
    return tuning;
}

// Gives -1 without a game or a player, which matches neither of the characters above.
int PlayerCharacter() {
    GameManager* game = GameManager::GetInstance();
    return game && game->player ? game->player->ID : -1;
}

void Show(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

void UIUnderCardPanelTuning::Read(UITuning& t) {
    t.Read("backgroundSprite", backgroundSprite);
    t.Read("backgroundColor", backgroundColor);
    t.Read("height", height);
    t.Read("position", position);
    t.Read("portraitPosition", portraitPosition);
    t.Read("maxWidth", maxWidth);
    t.Read("portraitMaxWidth", portraitMaxWidth);
    t.Read("cardScale", cardScale);
    t.Read("cardY", cardY);
    t.Read("gap", gap);
    t.Read("endRoom", endRoom);
    t.Read("squeezeMargin", squeezeMargin);
    t.Read("screenMargin", screenMargin);
    t.Read("allSprite", allSprite);
    t.Read("parasiticSprite", parasiticSprite);
    t.Read("curseSprite", curseSprite);
    t.Read("iconSize", iconSize);
    t.Read("allY", allY);
    t.Read("parasiticY", parasiticY);
    t.Read("curseY", curseY);
    t.Read("countY", countY);
    t.Read("countFontSize", countFontSize);
    t.Read("countColor", countColor);
    t.Done();
}

// A panel whose tuning pointer is null lays itself out with the built-in defaults, so the layout
// code never has to test for it.
const UIUnderCardPanelTuning& UIUnderCardPanel::Tune() const {
    static const UIUnderCardPanelTuning defaults;
    return tuning ? *tuning : defaults;
}

// Without a UI manager the panel counts as landscape.
bool UIUnderCardPanel::Portrait() const {
    UIManager* ui = UIManager::GetInstance();
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

void UIUnderCardPanel::Register() {
    SharedTuning() = UITuning::LoadRecord<UIUnderCardPanelTuning>("UIUnderCardPanel");
    engine::Templates::Register("UIUnderCardPanel", [](engine::GameObject* parent) {
        UIUnderCardPanel* panel = Build(parent, SharedTuning());
        return panel ? panel->gameObject() : nullptr;
    });
}

void UIUnderCardPanel::Unregister() {
    engine::Templates::Unregister("UIUnderCardPanel");
}

UIUnderCardPanel* UIUnderCardPanel::Build(engine::GameObject* parent,
                                          std::shared_ptr<const UIUnderCardPanelTuning> tuning) {
    // With a null tuning the reference is bound to a temporary, which the language keeps alive
    // until Build returns; the lambda below may therefore use t, but nothing that outlives Build
    // may.
    const UIUnderCardPanelTuning& t = tuning ? *tuning : UIUnderCardPanelTuning{};
    engine::Image* background = UIParts::Picture("UnderCards", parent, {0.5f, 0.5f}, t.position,
                                                 {t.maxWidth, t.height}, t.backgroundSprite);
    background->color = t.backgroundColor;
    engine::GameObject* root = background->gameObject();
    auto* panel = root->AddComponent<UIUnderCardPanel>();
    panel->tuning = tuning;
    panel->rect.Reset(background);
    // Makes one icon with its number as a child, so that moving the icon in SetPosition carries
    // the number along. The label is twice the icon's width to leave room for several digits.
    auto count = [&](const char* name, const std::string& sprite, float y,
                     engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& label) {
        engine::Image* i = UIParts::Picture(name, root, {0.5f, 0.5f}, {0, y}, t.iconSize, sprite);
        engine::Text* l = UIParts::Label("Count", i->gameObject(), {0, t.countY},
                                         {t.iconSize.x * 2, t.countFontSize * 1.4f},
                                         t.countFontSize, t.countColor);
        icon.Reset(i);
        label.Reset(l);
    };
    count("All", t.allSprite, t.allY, panel->allI, panel->allCountT);
    count("Parasitic", t.parasiticSprite, t.parasiticY, panel->parasiticI, panel->parasiticCountT);
    count("Curse", t.curseSprite, t.curseY, panel->curseI, panel->curseT);
    // Both extra counts start hidden; Init shows at most one of them, by the player's character.
    Show(panel->parasiticI.Get()->gameObject(), false);
    Show(panel->curseI.Get()->gameObject(), false);
    return panel;
}

// Meant to be called once on a fresh panel: the totals are reset, but card views are appended to
// popCards, so a second call would lengthen the row.
void UIUnderCardPanel::Init(const ItemUIInfoList& entries, bool stayOpen) {
    stay = stayOpen;
    allCount = parasiticCount = curseCount = 0;
    for (const ItemUIInfoPtr& e : entries) {
        if (!e || !e->item) continue;
        // Totals add up copies, not entries: a plain entry of 3 and a parasitic one of 2 give 5
        // cards in all and 2 parasitic, shown as two card views. A card can count in both of the
        // special totals.
        allCount += e->count;
        if (e->item->GetBasicAttribute(AttributeType::KeyWordParasitic) > 0)
            parasiticCount += e->count;
        if (e->item->cardAbilityType == CardAbilityType::Curse) curseCount += e->count;
    }
    if (engine::Text* t = allCountT.Get()) t->text = std::to_string(allCount);
    const int character = PlayerCharacter();
    if (character == kParasiticCharacter) {
        if (engine::Text* t = parasiticCountT.Get()) t->text = std::to_string(parasiticCount);
        if (engine::Image* i = parasiticI.Get()) Show(i->gameObject(), true);
    } else if (character == kCurseCharacter) {
        if (engine::Text* t = curseT.Get()) t->text = std::to_string(curseCount);
        if (engine::Image* i = curseI.Get()) Show(i->gameObject(), true);
    }
    const float scale = Tune().cardScale;
    for (const ItemUIInfoPtr& e : entries) {
        if (!e || !e->item || !engine::Templates::Has("UIItem")) continue;
        engine::GameObject* g = engine::Instantiate("UIItem", gameObject());
        UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
        if (!view) continue;
        // Numbered by the views already made, so skipped entries leave no hole in Card0, Card1 and
        // so on.
        g->name = "Card" + std::to_string(popCards.size());
        view->Init(e->item, -1, false, false);
        view->ShowCount(e->count);
        view->normalScale = {scale, scale, 1};
        g->transform()->SetLocalScale(view->normalScale);
        view->SetInteractive(stay);
        popCards.emplace_back(view);
    }
    SetPosition();
}

// Lays out from the right: the first card at the largest x, each next one a step to the left. With
// cards 160 wide after scaling and the default tuning, three cards give a panel of 3 * 180 + 150 =
// 690 and cards at 180, 0 and -180.
void UIUnderCardPanel::SetPosition() {
    const UIUnderCardPanelTuning& t = Tune();
    const bool portrait = Portrait();
    shownOrientation_ = portrait ? 1 : 0;
    auto* rt = engine::RectTransform::Of(gameObject());
    if (!rt) return;
    const int n = static_cast<int>(popCards.size());
    float w = 0;
    if (n > 0)
        if (UIItem* first = popCards.front().Get())
            if (auto* card = engine::RectTransform::Of(first->gameObject()))
                w = card->rect().width * t.cardScale;
    const float cards = (w + t.gap) * static_cast<float>(n);
    float width = std::min(cards + t.endRoom, portrait ? t.portraitMaxWidth : t.maxWidth);
    // The whole panel stays on the screen it is shown on.
    engine::Vec2 at = portrait ? t.portraitPosition : t.position;
    if (auto* area = engine::RectTransform::Of(gameObject()->parent())) {
        const float roomX = area->rect().width - 2 * t.screenMargin;
        const float roomY = area->rect().height - 2 * t.screenMargin;
        if (roomX > 0) width = std::min(width, roomX);
        // The panel's centre may move only by half the free room to either side. In a 1920x1080
        // parent a 1500 wide panel gets 190 sideways and 370 up or down; a panel with no room to
        // spare is held at the centre.
        const float limitX = std::max(roomX - width, 0.0f) * 0.5f;
        const float limitY = std::max(roomY - t.height, 0.0f) * 0.5f;
        at = {std::clamp(at.x, -limitX, limitX), std::clamp(at.y, -limitY, limitY)};
    }
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta({width, t.height});
    float step = w + t.gap;
    float first = (cards - t.gap) * 0.5f - w * 0.5f;
    const float room = width * 0.5f - w * 0.5f - t.squeezeMargin;
    // The natural row is too long for the panel. Ten cards of 160 in a width of 1500 would start
    // at 810, but only 595 is allowed, so the step shrinks from 180 to 1190 / 9, about 132, and
    // the last card ends at -595, the mirror of the first. A single card has no step to shrink,
    // hence the test against dividing by zero.
    if (first > room) {
        first = room;
        if (n > 1) step = (width - 2 * t.squeezeMargin - w) / static_cast<float>(n - 1);
    }
    float last = first;
    for (int i = 0; i < n; ++i) {
        UIItem* view = popCards[static_cast<size_t>(i)].Get();
        if (!view) continue;
        last = first - step * static_cast<float>(i);
        if (auto* card = engine::RectTransform::Of(view->gameObject()))
            card->SetAnchoredPosition({last, t.cardY});
        // The first card is drawn on top of the squeezed row.
        view->gameObject()->SetAsFirstSibling();
    }
    // The counts stand midway between the panel's left edge and the last card.
    const float m = (last - width * 0.5f - w * 0.5f) * 0.5f;
    for (engine::Image* icon : {allI.Get(), parasiticI.Get(), curseI.Get()})
        if (auto* r = icon ? engine::RectTransform::Of(icon->gameObject()) : nullptr)
            r->SetAnchoredPosition({m, r->anchoredPosition().y});
}

void UIUnderCardPanel::SetDeviceOrientationState() {
    // Stopping the earlier sequence first leaves a single pending layout however often the screen
    // turns.
    StopSequence("Relayout");
    // The panel is passed as a parameter, which the coroutine keeps in its own frame; a capture
    // would live in the lambda object, which is gone before the sequence resumes.
    StartSequence("Relayout", [](UIUnderCardPanel* self) -> engine::Sequence {
        co_await engine::WaitEndOfFrame{};
        self->SetPosition();
    }(this));
}

void UIUnderCardPanel::Update() {
    UIManager* ui = UIManager::GetInstance();
    // opened_ is still false in the first Update, so the very click that opened the list cannot
    // close it again. Only the panel the UI manager holds as its current one answers the press.
    if (stay && opened_ && engine::Input::GetMouseButtonDown(engine::PointerButton::Left) && ui &&
        ui->popUnderCardsPanel.Get() == this) {
        ui->stayUnderCardsPanel = false;
        ui->stayShowUnderCardsUnit.Reset();
        ui->DisappearUnderEnmyCards();
        return;
    }
    opened_ = true;
    // Stays quiet while shownOrientation_ is -1, that is, before the first layout.
    if (shownOrientation_ >= 0 && shownOrientation_ != (Portrait() ? 1 : 0))
        SetDeviceOrientationState();
}

}  // namespace tovran
