/*
 * Builds the battle panel, the hand card and the choice window in code and offers them as named
 * templates. Register loads the tunings into one slot per type, and the template functions read
 * those slots each time an object is instantiated. Each builder makes the child parts first, then
 * adds the component that drives them and hands it references to the parts. Built objects share
 * ownership of their tuning, so they keep it when a slot is refilled. CreateBattlePanel makes the
 * panel and passes it and its pile buttons to the interface manager.
 */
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
#include "ui/battle/UIEventCardDisplay.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightChooseHost.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/panels/CardFace.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Vec2;

using UIParts::Label;
using UIParts::MakeButton;
using UIParts::Node;
using UIParts::Picture;

// The tuning each template was registered with, held for its builder.
template <class T>
std::shared_ptr<const T>& Held() {
    // Each tuning type gets its own static, empty until Register fills it. It is returned by
    // reference, so Register assigns through the same call that the builders read from.
    static std::shared_ptr<const T> tuning;
    return tuning;
}

}  // namespace

// May run again, as it does with each BattleScreen::Build: the slots then point to freshly loaded
// tunings for objects built later, while existing objects hold on to the ones they were built
// with.
void BattleTemplates::Register() {
    auto panel = std::make_shared<UIFightPanelTuning>();
    UITuning panelFile = UITuning::Load("UIFightPanel");
    panel->Read(panelFile);
    Held<UIFightPanelTuning>() = panel;
    auto item = std::make_shared<UIFightItemTuning>();
    UITuning itemFile = UITuning::Load("UIFightItem");
    item->Read(itemFile);
    Held<UIFightItemTuning>() = item;
    // Card moves and event cards have no template of their own. BuildPanel adds their components
    // to the panel root and takes their tunings from these slots.
    auto moves = std::make_shared<CardMoveTuning>();
    UITuning movesFile = UITuning::Load("CardMove");
    moves->Read(movesFile);
    Held<CardMoveTuning>() = moves;
    auto choose = std::make_shared<UIFightChooseTuning>();
    UITuning chooseFile = UITuning::Load("UIFightChoose");
    choose->Read(chooseFile);
    Held<UIFightChooseTuning>() = choose;
    auto eventCards = std::make_shared<UIEventCardTuning>();
    UITuning eventCardsFile = UITuning::Load("UIEventCard");
    eventCards->Read(eventCardsFile);
    Held<UIEventCardTuning>() = eventCards;
    // BuildPanel passes the pile tuning to AddPile for both piles, so it is loaded before a panel
    // can be instantiated.
    UnitTemplates::LoadPileTuning();
    // The function captures nothing and looks the slot up when it is called, so it follows
    // whatever tuning is held at that moment.
    engine::Templates::Register("UIFightPanel", [](engine::GameObject* parent) {
        return BuildPanel(parent, Held<UIFightPanelTuning>());
    });
    engine::Templates::Register("UIFightItem", [](engine::GameObject* parent) {
        return BuildItem(parent, Held<UIFightItemTuning>());
    });
    engine::Templates::Register("UIFightChoose", [](engine::GameObject* parent) {
        return BuildChoose(parent, Held<UIFightChooseTuning>());
    });
}

// The held tunings stay in their slots; only the templates are withdrawn. The call to
// UnitTemplates goes further than Register above, which only loads the pile tuning: the unit
// templates are registered in BattleScreen::Build.
void BattleTemplates::Unregister() {
    engine::Templates::Unregister("UIFightPanel");
    engine::Templates::Unregister("UIFightItem");
    engine::Templates::Unregister("UIFightChoose");
    UnitTemplates::Unregister();
}

// Returns null when the template gives no object or the object has no UIFightPanel. In that case
// the manager's references stay as they were.
UIFightPanel* BattleTemplates::CreateBattlePanel(engine::GameObject* canvas) {
    engine::GameObject* g = engine::Instantiate("UIFightPanel", canvas);
    UIFightPanel* panel = g ? g->GetComponent<UIFightPanel>() : nullptr;
    if (UIManager* ui = UIManager::GetInstance(); ui && panel) {
        ui->uiFightPanel.Reset(panel);
        ui->fightPanel.Reset(g);
        // The two piles carry different button types, UILibraryButton and UIDefence, so each is
        // looked up on its own pile object.
        if (engine::GameObject* pile = panel->libraryCardBox.Get())
            ui->libraryButton.Reset(pile->GetComponent<UILibraryButton>());
        if (engine::GameObject* pile = panel->discardCardBox.Get())
            ui->discardButton.Reset(pile->GetComponent<UIDefence>());
    }
    return panel;
}

// Works in three stages: the visible parts in drawing order, then the components with their
// references to those parts, then the pointer and click listeners.
engine::GameObject* BattleTemplates::BuildPanel(engine::GameObject* parent,
                                                std::shared_ptr<const UIFightPanelTuning> tuning) {
    // The default replaces the pointer itself and not just the values read here, so the panel
    // below receives a tuning too, and the reference t stays valid throughout.
    if (!tuning) tuning = std::make_shared<UIFightPanelTuning>();
    const UIFightPanelTuning& t = *tuning;
    engine::GameObject* root = engine::RectTransform::CreateObject("UIFightPanel", parent);
    auto* rt = engine::RectTransform::Of(root);
    // Anchored along the whole bottom edge with a width delta of 0, the panel is as wide as its
    // parent at any aspect ratio. The pivot at the bottom makes panelHeight extend upwards.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, t.panelHeight});
    rt->SetAnchoredPosition({0, 0});
    // Anchor points on the panel's bottom edge. Parts at the left and right ends keep their
    // distance from the corners when the width changes, while the hand and the played cards stay
    // centred.
    const Vec2 bottom{0.5f, 0}, left{0, 0}, right{1, 0};

    // Drawing order: piles and buttons under the hand, played cards over it,
    // the bubble on top.
    // The piles' target marks lie behind the stacks, in the resting colour.
    engine::Image* libraryCursor = Picture("LibraryCursor", root, left, t.libraryPosition,
                                           t.pileCursorSize, t.pileCursorSprite);
    engine::Image* discardCursor = Picture("DiscardCursor", root, right, t.discardPosition,
                                           t.pileCursorSize, t.pileCursorSprite);
    libraryCursor->color = discardCursor->color = Utility::colorShadow;
    // Uses the same anchor and position as its target mark above, as the discard pile does with
    // its own, so pile and mark stay aligned.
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
    // Both values of handLimits are horizontal offsets from the bottom centre: x is the left limit
    // and y the right one. These nodes have no size and only mark positions.
    engine::RectTransform* handLeft = Node("HandLeft", root, bottom, {t.handLimits.x, 0}, {0, 0});
    engine::RectTransform* handRight = Node("HandRight", root, bottom, {t.handLimits.y, 0}, {0, 0});
    engine::RectTransform* large = Node("Large", root, bottom, {0, t.largeY}, {0, 0});
    engine::RectTransform* played = Node("Played", root, bottom, {0, t.playedY}, {0, 0});
    engine::RectTransform* loop = Node("Loop", root, bottom, {0, 0}, {0, 0});
    loop->gameObject()->SetActive(false);
    engine::Image* bubble =
        Picture("Bubble", root, left, t.bubblePosition, t.bubbleSize, t.bubbleSprite);
    // The label is 40 narrower and 36 lower than the bubble, which keeps the text off its border:
    // a bubble of 300 by 120 gets a label of 260 by 84.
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

    // The references are filled in only after AddComponent returns, so nothing the component does
    // while being added can rely on them.
    auto* panel = root->AddComponent<UIFightPanel>();
    panel->placesOwnParts = true;
    // Shared ownership keeps the tuning alive as long as the panel needs it, even after Register
    // has put another one into the slot.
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
    // The pipeline and the panel refer to each other. Both sit on the root object, so they come
    // and go together.
    auto* moves = root->AddComponent<CardMovePipeline>();
    moves->panel.Reset(panel);
    // The slot is empty if a panel is built without Register having run; the pipeline then works
    // with the default values.
    moves->tuning =
        Held<CardMoveTuning>() ? Held<CardMoveTuning>() : std::make_shared<CardMoveTuning>();
    panel->cardMoves.Reset(moves);
    root->AddComponent<UIFightChooseHost>()->panel.Reset(panel);
    auto* eventCards = root->AddComponent<UIEventCardDisplay>();
    eventCards->panel.Reset(panel);
    eventCards->tuning = Held<UIEventCardTuning>();
    // While a card is held, the pile under the pointer is where it would land.
    const std::pair<engine::GameObject*, AttributeType> piles[] = {
        {library->gameObject(), AttributeType::ToLibrary},
        {discard->gameObject(), AttributeType::ToDiscard}};
    for (const auto& entry : piles) {
        // Copied into a local so that the listener captures the value itself. The array ends with
        // this function, while the listener stays on the pile.
        const AttributeType pile = entry.second;
        auto* listener = entry.first->AddComponent<engine::PointerListener>();
        listener->onEnter = [pile](const engine::PointerEvent&) {
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectPile(pile);
        };
        // Leaving either pile clears the selection, so a card released elsewhere is not taken as
        // dropped on a pile.
        listener->onExit = [](const engine::PointerEvent&) {
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectPile(AttributeType::None);
        };
    }
    // The click listeners hold a Ref and test it on every click, so a click does nothing once the
    // panel is gone, where a raw pointer would dangle.
    engine::Ref<UIFightPanel> self(panel);
    pass->button->onClick.AddListener([self] {
        if (UIFightPanel* p = self.Get()) p->TurnPass();
    });
    hero->button->onClick.AddListener([self] {
        if (UIFightPanel* p = self.Get()) p->OnHeroSkillClick();
    });
    return root;
}

// Builds one card: the face comes from CardFace::Build, and only the cursor and the counter icon
// are made here. Cards built from the same slot share one tuning object.
engine::GameObject* BattleTemplates::BuildItem(engine::GameObject* parent,
                                               std::shared_ptr<const UIFightItemTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UIFightItemTuning>();
    const UIFightItemTuning& t = *tuning;
    const Vec2 centre{0.5f, 0.5f};
    engine::GameObject* root = engine::RectTransform::CreateObject("UIFightItem", parent);
    engine::RectTransform::Of(root)->SetSizeDelta(t.size);
    // Made before the face so that it draws behind the card; the counter icon is made after the
    // face and lies on top. Both start hidden.
    engine::Image* cursor = Picture("Cursor", root, centre, {0, 0}, t.cursorSize, t.cursorSprite);
    cursor->gameObject()->SetActive(false);
    const CardFaceParts face = CardFace::Build(root, t);
    engine::Image* counter =
        Picture("CounterIcon", root, centre, t.counterPosition, t.counterSize, t.counterSprite);
    counter->gameObject()->SetActive(false);

    auto* item = root->AddComponent<UIFightItem>();
    item->tuning = tuning;
    // The scales are copied into the item, so they can differ from card to card without touching
    // the shared, constant tuning.
    item->normalScale = t.normalScale;
    item->largeScale = t.largeScale;
    item->frameI = face.frameI;
    item->iconI = face.iconI;
    item->cursor.Reset(cursor);
    item->costI = face.costI;
    item->nameBG = face.nameBG;
    item->counterIconI.Reset(counter);
    item->nameT = face.nameT;
    item->costT = face.costT;
    item->descT = face.descT;
    item->damageT = face.damageT;
    return root;
}

// Builds a full-screen shade as the root, with the window plate as its child and the titles, the
// row and the button on the plate. Destroying the root therefore removes the whole choice.
engine::GameObject* BattleTemplates::BuildChoose(
    engine::GameObject* parent, std::shared_ptr<const UIFightChooseTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UIFightChooseTuning>();
    const UIFightChooseTuning& t = *tuning;
    const Vec2 centre{0.5f, 0.5f};
    // A shade over the whole battle takes every pointer event that misses the
    // window, so nothing behind it can be played while the choice is open.
    engine::GameObject* root = engine::RectTransform::CreateObject("UIFightChoose", parent);
    auto* rt = engine::RectTransform::Of(root);
    // Anchored to all four corners with no size delta, the shade covers its parent at any size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* shade = root->AddComponent<engine::Image>();
    shade->color = t.shade;
    shade->raycastTarget = true;
    engine::Image* plate =
        Picture("Window", root, centre, {0, 0}, t.plateSize, t.plateSprite, true);
    engine::GameObject* p = plate->gameObject();
    engine::Text* windowTitle =
        Label("WindowTitle", p, t.titlePosition, t.titleSize, t.titleFontSize, t.textColor);
    engine::Text* title =
        Label("Title", p, t.descPosition, t.descSize, t.descFontSize, t.textColor);
    // The row starts empty and without height: it gives the choices a place and a width, not a
    // visible area.
    engine::RectTransform* row = Node("Row", p, centre, t.rowPosition, {t.rowWidth, 0});
    UIButton* sure = MakeButton("Sure", p, centre, t.surePosition, t.sureSize, t.sureSprite,
                                t.sureFontSize, t.sureTextColor);
    // The sure button gets no click listener here, unlike the panel's buttons in BuildPanel; the
    // window only receives a reference to it.
    auto* window = root->AddComponent<UIFightChoose>();
    window->tuning = tuning;
    window->plate.Reset(p);
    window->windowTitle.Reset(windowTitle);
    window->title.Reset(title);
    window->chooseTransform.Reset(row->gameObject());
    window->sureButton.Reset(sure);
    return root;
}

}  // namespace tovran
