#include "ui/battle/BattleTemplates.h"

#include <utility>

#include "data/Utility.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIDefence.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Vec2;

engine::RectTransform* Node(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos,
                            Vec2 size) {
    engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
    auto* rt = engine::RectTransform::Of(g);
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Image* Picture(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos,
                       Vec2 size, const std::string& sprite, bool hit = false) {
    auto* image =
        Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = hit;
    return image;
}

engine::Text* Label(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size, int fontSize,
                    engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* text =
        Node(name, parent, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = align;
    text->bestFit = true;
    text->minSize = std::max(8, fontSize / 2);
    text->raycastTarget = false;
    return text;
}

UIButton* MakeButton(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& sprite, int fontSize, engine::Color textColor) {
    engine::Image* bg = Picture(name, parent, anchor, pos, size, sprite, true);
    engine::GameObject* g = bg->gameObject();
    auto* toolkit = g->AddComponent<engine::Button>();
    engine::Text* text = Label("Label", g, {0, 0}, size, fontSize, textColor);
    auto* button = g->AddComponent<UIButton>();
    button->button.Reset(toolkit);
    button->background.Reset(bg);
    button->text.Reset(text);
    return button;
}

std::shared_ptr<const UIFightPanelTuning>& PanelTuning() {
    static std::shared_ptr<const UIFightPanelTuning> tuning;
    return tuning;
}

std::shared_ptr<const UIFightItemTuning>& ItemTuning() {
    static std::shared_ptr<const UIFightItemTuning> tuning;
    return tuning;
}

std::shared_ptr<const CardMoveTuning>& MoveTuning() {
    static std::shared_ptr<const CardMoveTuning> tuning;
    return tuning;
}

}  // namespace

void BattleTemplates::Register() {
    auto panel = std::make_shared<UIFightPanelTuning>();
    UITuning panelFile = UITuning::Load("UIFightPanel");
    panel->Read(panelFile);
    PanelTuning() = panel;
    auto item = std::make_shared<UIFightItemTuning>();
    UITuning itemFile = UITuning::Load("UIFightItem");
    item->Read(itemFile);
    ItemTuning() = item;
    auto moves = std::make_shared<CardMoveTuning>();
    UITuning movesFile = UITuning::Load("CardMove");
    moves->Read(movesFile);
    MoveTuning() = moves;
    UnitTemplates::LoadPileTuning();
    engine::Templates::Register("UIFightPanel", [](engine::GameObject* parent) {
        return BuildPanel(parent, PanelTuning());
    });
    engine::Templates::Register(
        "UIFightItem", [](engine::GameObject* parent) { return BuildItem(parent, ItemTuning()); });
}

void BattleTemplates::Unregister() {
    engine::Templates::Unregister("UIFightPanel");
    engine::Templates::Unregister("UIFightItem");
    UnitTemplates::Unregister();
}

UIFightPanel* BattleTemplates::CreateBattlePanel(engine::GameObject* canvas) {
    engine::GameObject* g = engine::Instantiate("UIFightPanel", canvas);
    UIFightPanel* panel = g ? g->GetComponent<UIFightPanel>() : nullptr;
    if (UIManager* ui = UIManager::GetInstance(); ui && panel) {
        ui->uiFightPanel.Reset(panel);
        ui->fightPanel.Reset(g);
        if (engine::GameObject* pile = panel->libraryCardBox.Get())
            ui->libraryButton.Reset(pile->GetComponent<UILibraryButton>());
        if (engine::GameObject* pile = panel->discardCardBox.Get())
            ui->discardButton.Reset(pile->GetComponent<UIDefence>());
    }
    return panel;
}

engine::GameObject* BattleTemplates::BuildPanel(engine::GameObject* parent,
                                                std::shared_ptr<const UIFightPanelTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UIFightPanelTuning>();
    const UIFightPanelTuning& t = *tuning;
    engine::GameObject* root = engine::RectTransform::CreateObject("UIFightPanel", parent);
    auto* rt = engine::RectTransform::Of(root);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, t.panelHeight});
    rt->SetAnchoredPosition({0, 0});
    const Vec2 bottom{0.5f, 0}, left{0, 0}, right{1, 0};

    // Drawing order: piles and buttons under the hand, played cards over it,
    // the bubble on top.
    // The piles' target marks lie behind the stacks, in the resting colour.
    engine::Image* libraryCursor = Picture("LibraryCursor", root, left, t.libraryPosition,
                                           t.pileCursorSize, t.pileCursorSprite);
    engine::Image* discardCursor = Picture("DiscardCursor", root, right, t.discardPosition,
                                           t.pileCursorSize, t.pileCursorSprite);
    libraryCursor->color = discardCursor->color = Utility::colorShadow;
    engine::Image* library =
        Picture("LibraryPile", root, left, t.libraryPosition, t.pileSize, t.librarySprite, true);
    engine::Text* libraryCount = Label("Count", library->gameObject(), t.counterOffset,
                                       {t.pileSize.x, 48}, t.counterFontSize, t.textColor);
    engine::Image* discard =
        Picture("DiscardPile", root, right, t.discardPosition, t.pileSize, t.discardSprite, true);
    engine::Text* discardCount = Label("Count", discard->gameObject(), t.counterOffset,
                                       {t.pileSize.x, 48}, t.counterFontSize, t.textColor);
    libraryCount->outlineColor = discardCount->outlineColor = t.outlineColor;
    libraryCount->outlineWidth = discardCount->outlineWidth = 2;
    libraryCount->text = discardCount->text = "0";
    // Each pile is a stack of card backs that follows its count, with the
    // button that explains the pile and carries its live top card.
    UnitTemplates::AddPile(library->gameObject(), CardBoxType::Library, libraryCount,
                           UnitTemplates::PileTuning());
    UnitTemplates::AddPile(discard->gameObject(), CardBoxType::Discard, discardCount,
                           UnitTemplates::PileTuning());
    UIButton* pass = MakeButton("Pass", root, right, t.passPosition, t.passSize, t.passSprite,
                                t.passFontSize, t.passTextColor);
    UIButton* hero = MakeButton("HeroSkill", root, left, t.heroSkillPosition, t.heroSkillSize,
                                t.heroSkillSprite, t.heroSkillFontSize, t.textColor);
    hero->text->outlineColor = t.outlineColor;
    hero->text->outlineWidth = 2;
    hero->text->text = "0";
    engine::RectTransform* hand = Node("Hand", root, bottom, {0, 0}, {t.handWidth, t.handHeight});
    hand->SetPivot({0.5f, 0});
    engine::RectTransform* handLeft = Node("HandLeft", root, bottom, {t.handLimits.x, 0}, {0, 0});
    engine::RectTransform* handRight = Node("HandRight", root, bottom, {t.handLimits.y, 0}, {0, 0});
    engine::RectTransform* large = Node("Large", root, bottom, {0, t.largeY}, {0, 0});
    engine::RectTransform* played = Node("Played", root, bottom, {0, t.playedY}, {0, 0});
    engine::RectTransform* loop = Node("Loop", root, bottom, {0, 0}, {0, 0});
    loop->gameObject()->SetActive(false);
    engine::Image* bubble =
        Picture("Bubble", root, left, t.bubblePosition, t.bubbleSize, t.bubbleSprite);
    engine::Text* bubbleText =
        Label("Text", bubble->gameObject(), {0, 6}, {t.bubbleSize.x - 40, t.bubbleSize.y - 36},
              t.bubbleFontSize, t.passTextColor);
    bubble->gameObject()->SetActive(false);
    // The targeting arrow, over everything else while a card aims.
    engine::GameObject* arrowObject = engine::RectTransform::CreateObject("Arrow", root);
    auto* arrow = arrowObject->AddComponent<engine::LineRenderer>();
    arrow->startWidth = t.arrowStartWidth;
    arrow->endWidth = t.arrowEndWidth;
    arrow->startColor = t.arrowStartColor;
    arrow->endColor = t.arrowEndColor;
    arrow->arrowLength = t.arrowHeadLength;
    arrow->arrowWidth = t.arrowHeadWidth;
    arrowObject->SetActive(false);

    auto* panel = root->AddComponent<UIFightPanel>();
    panel->placesOwnParts = true;
    panel->tuning = tuning;
    panel->handT.Reset(hand->gameObject());
    panel->largeT.Reset(large->gameObject());
    panel->handCardLeftT.Reset(handLeft->gameObject());
    panel->handCardRightT.Reset(handRight->gameObject());
    panel->playedT.Reset(played->gameObject());
    panel->loopT.Reset(loop->gameObject());
    panel->libraryCardBox.Reset(library->gameObject());
    panel->discardCardBox.Reset(discard->gameObject());
    panel->libraryCountT.Reset(libraryCount);
    panel->discardCountT.Reset(discardCount);
    panel->pass.Reset(pass);
    panel->heroSkillButton.Reset(hero);
    panel->bubble.Reset(bubble->gameObject());
    panel->bubbleText.Reset(bubbleText);
    panel->arrowRenderer.Reset(arrow);
    panel->libraryCursor.Reset(libraryCursor);
    panel->discardCursor.Reset(discardCursor);
    auto* moves = root->AddComponent<CardMovePipeline>();
    moves->panel.Reset(panel);
    moves->tuning = MoveTuning() ? MoveTuning() : std::make_shared<CardMoveTuning>();
    panel->cardMoves.Reset(moves);
    // While a card is held, the pile under the pointer is where it would land.
    const std::pair<engine::GameObject*, AttributeType> piles[] = {
        {library->gameObject(), AttributeType::ToLibrary},
        {discard->gameObject(), AttributeType::ToDiscard}};
    for (const auto& [object, pile] : piles) {
        auto* listener = object->AddComponent<engine::PointerListener>();
        listener->onEnter = [pile](const engine::PointerEvent&) {
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectPile(pile);
        };
        listener->onExit = [](const engine::PointerEvent&) {
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectPile(AttributeType::None);
        };
    }
    engine::Ref<UIFightPanel> self(panel);
    pass->button->onClick.AddListener([self] {
        if (UIFightPanel* p = self.Get()) p->TurnPass();
    });
    hero->button->onClick.AddListener([self] {
        if (UIFightPanel* p = self.Get()) p->OnHeroSkillClick();
    });
    return root;
}

engine::GameObject* BattleTemplates::BuildItem(engine::GameObject* parent,
                                               std::shared_ptr<const UIFightItemTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UIFightItemTuning>();
    const UIFightItemTuning& t = *tuning;
    const Vec2 centre{0.5f, 0.5f};
    engine::GameObject* root = engine::RectTransform::CreateObject("UIFightItem", parent);
    engine::RectTransform::Of(root)->SetSizeDelta(t.size);
    engine::Image* cursor = Picture("Cursor", root, centre, {0, 0}, t.cursorSize, t.cursorSprite);
    cursor->gameObject()->SetActive(false);
    engine::Image* frame = Picture("Frame", root, centre, {0, 0}, t.size, "", true);
    engine::Image* icon = Picture("Picture", root, centre, t.picturePosition, t.pictureSize, "");
    engine::Image* nameBG =
        Picture("NameBG", root, centre, t.namePosition, t.nameSize, t.nameSprite);
    engine::Text* name =
        Label("Name", root, t.namePosition, t.nameSize, t.nameFontSize, engine::Color::White());
    name->wrap = false;
    engine::Text* desc =
        Label("Desc", root, t.descPosition, t.descSize, t.descFontSize, t.descColor);
    engine::Image* badge =
        Picture("CostBadge", root, centre, t.costPosition, t.costSize, t.costSprite);
    engine::Text* cost =
        Label("Cost", badge->gameObject(), {0, 0}, t.costSize, t.costFontSize, t.costColor);
    cost->outlineWidth = 2;
    engine::Text* damage =
        Label("Damage", root, t.damagePosition, {60, 30}, t.damageFontSize, t.descColor);
    engine::Image* counter =
        Picture("CounterIcon", root, centre, t.counterPosition, t.counterSize, t.counterSprite);
    counter->gameObject()->SetActive(false);

    auto* item = root->AddComponent<UIFightItem>();
    item->tuning = tuning;
    item->normalScale = t.normalScale;
    item->largeScale = t.largeScale;
    item->frameI.Reset(frame);
    item->iconI.Reset(icon);
    item->cursor.Reset(cursor);
    item->costI.Reset(badge);
    item->nameBG.Reset(nameBG);
    item->counterIconI.Reset(counter);
    item->nameT.Reset(name);
    item->costT.Reset(cost);
    item->descT.Reset(desc);
    item->damageT.Reset(damage);
    return root;
}

}  // namespace tovran
