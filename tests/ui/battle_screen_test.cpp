// The battle screen's first widgets through real input: the hand fan, a card
// hovered, lifted, dragged and played by pointer events with the same result
// as the bot's play, a refused play, the end-turn button, and aiming: the
// targeting arrow and the marks on the units and piles a card may target.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/BattleHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/HandFanLayout.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {
namespace {

using AT = AttributeType;
using engine::Vec2;
using engine::Vec3;

// Reads the panel tuning from the content directory's ui folder, so the fan tests follow the
// shipped numbers. The directory is set first because Load gets only a bare name. `faults` may be
// null; when given, it receives the count once Read has gone through the fields.
UIFightPanelTuning ShippedPanelTuning(int* faults = nullptr) {
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    UIFightPanelTuning t;
    UITuning file = UITuning::Load("UIFightPanel");
    t.Read(file);
    if (faults) *faults = file.faults();
    return t;
}

// ---- The fan ---------------------------------------------------------------

struct FanCase {
    int count;
    bool portrait;
};

class HandFanTest : public testing::TestWithParam<FanCase> {};

// Works out every rest place a second time from the tuning values and compares it with what
// Compute returns. Spacing and Curve come from the layout itself, so the loop checks how they are
// applied, while the checks after it pin their values.
TEST_P(HandFanTest, RestPlacesFollowTheTemplateValues) {
    int faults = -1;
    const UIFightPanelTuning t = ShippedPanelTuning(&faults);
    EXPECT_EQ(faults, 0) << "the shipped tuning file reads clean";
    const FanCase c = GetParam();
    HandFanLayout::Input in;
    in.count = c.count;
    in.portrait = c.portrait;
    in.handWidth = t.handWidth;
    in.markerDistance = t.handLimits.y - t.handLimits.x;
    // The same screen held both ways: 2400 wide and 1080 high in landscape, the two swapped in
    // portrait.
    in.screenWidth = c.portrait ? 1080 : 2400;
    in.screenHeight = c.portrait ? 2400 : 1080;
    const auto slots = HandFanLayout::Compute(t, in);
    ASSERT_EQ(static_cast<int>(slots.size()), c.count);
    // An empty hand must give an empty list. The test stops here because there is no slot to
    // measure and no middle card.
    if (c.count == 0) return;
    const float spacing = HandFanLayout::Spacing(t, in);
    const float k = HandFanLayout::Curve(t, in);
    // The middle is an index that may fall between two cards: 2 for five cards, 4.5 for ten. The
    // distance d from it is equal on both sides, which makes the fan symmetric.
    const float middle = (c.count - 1) * 0.5f;
    EXPECT_GT(spacing, 0);
    for (int i = 0; i < c.count; ++i) {
        const float d = std::abs(i - middle);
        // Neighbours differ by two units of angle and the middle is upright: five cards give 4, 2,
        // 0, -2, -4, and a single card gives 0.
        EXPECT_FLOAT_EQ(slots[i].angle, static_cast<float>(c.count - 1 - 2 * i));
        // The drop grows faster than the distance, so the row bends into an arc. With five cards
        // the outermost have d = 2 and drop 2 x (k + 2), while the middle one stays on the start
        // line.
        EXPECT_NEAR(slots[i].offset.y, (c.portrait ? t.portraitStartY : t.startY) - d * (k + d),
                    1e-3f);
        EXPECT_NEAR(slots[i].offset.x, spacing * (i - middle), 1e-3f);
        // Neighbours stand exactly one spacing apart: no card covers more of
        // its neighbour than the spacing leaves.
        if (i > 0) {
            EXPECT_NEAR(slots[i].offset.x - slots[i - 1].offset.x, spacing, 1e-3f);
        }
    }
    // Only portrait tightens the hand, and only past the threshold: each card above
    // portraitSpacingFrom takes one portraitSpacingStep off the spacing factor. At the threshold
    // itself the subtraction would be zero.
    if (c.portrait && c.count > t.portraitSpacingFrom) {
        EXPECT_NEAR(spacing,
                    t.handWidth * (t.spacingFactor -
                                   t.portraitSpacingStep * (c.count - t.portraitSpacingFrom)),
                    1e-3f);
    }
    // Ten cards in landscape: the outermost drop 4.5 x (5 + 4.5) below the line.
    if (!c.portrait && c.count == 10) {
        // A fixed number on purpose: the loop above takes k from the layout, so it would follow a
        // changed curve, whereas this line fails if the curve for ten cards is no longer 5.
        EXPECT_NEAR(t.startY - slots[0].offset.y, 42.75f, 1e-3f);
    }
}

// Zero and one are the edge counts: no slots at all, and a lone card with d = 0, so no sideways
// offset, no drop and no angle.
INSTANTIATE_TEST_SUITE_P(Counts, HandFanTest,
                         testing::Values(FanCase{0, false}, FanCase{1, false}, FanCase{5, false},
                                         FanCase{10, false}, FanCase{0, true}, FanCase{1, true},
                                         FanCase{5, true}, FanCase{10, true}));

// The three faults are "speed", a string read as a number, "missing", which the JSON lacks, and
// "extra", which nobody reads. The well-formed "size" is there to show that faults in other fields
// do not stop a good one from loading.
TEST(UITuningTest, UnknownMissingAndMistypedFieldsEachLogOneLineAndKeepDefaults) {
    UITuning file("ui/Test.json",
                  nlohmann::json::parse(R"({"speed": "fast", "size": [1, 2], "extra": 1})"));
    // The starting values double as the defaults: 5 and 7 must survive their failed reads, while
    // the zero in size.y must be replaced by 2.
    float speed = 5;
    Vec2 size{0, 0};
    float missing = 7;
    file.Read("speed", speed);
    file.Read("size", size);
    file.Read("missing", missing);
    // An unread key can be told only after the last Read, so Done comes before the count is
    // checked.
    file.Done();
    EXPECT_EQ(file.faults(), 3);
    EXPECT_FLOAT_EQ(speed, 5);
    EXPECT_FLOAT_EQ(missing, 7);
    EXPECT_FLOAT_EQ(size.y, 2);
}

// ---- The battle on screen --------------------------------------------------

// A fixture battle with the battle panel on a 1920x1080 overlay canvas, so
// canvas units are screen pixels.
class BattleScreen {
public:
    // Screen, input and event system are global, so they are reset before anything is built on
    // them. With or without the panel, the harness gets the same argument and the same fixture,
    // which is what lets tests compare hands and piles between two screens. Without the panel only
    // the battle itself runs.
    explicit BattleScreen(bool withPanel) {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        harness = std::make_unique<test::BattleHarness>(777);
        if (withPanel) {
            engine::EventSystem::Install(harness->engine());
            UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
            // The templates have to be registered before CreateBattlePanel, and the panel is made
            // before StartBattle so that it is present when the opening hand is dealt.
            BattleTemplates::Register();
            canvas = engine::RectTransform::CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            panel = BattleTemplates::CreateBattlePanel(canvas);
        }
        harness->BuildFixtureBattle();
        // Guard cards need no aim; strikes aim at a unit.
        for (const ItemPtr& c : harness->deck)
            if (c->ID == test::BattleHarness::kGuardCard) c->SetSelectType(SelectType::AutoTarget);
        harness->StartBattle();
    }
    // The battle goes before the global state it used is reset. Since that state is shared, two
    // BattleScreens must not be alive together: the tests close one in its own block or function
    // before they make the next.
    ~BattleScreen() {
        BattleTemplates::Unregister();
        harness.reset();
        engine::EventSystem::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }
    // True when the player may act and nothing is still playing out: no wait, no turn change, no
    // interface action, no card on the move. Without a panel the hand check is skipped, so the
    // same condition serves the bot's battle.
    bool Settled() const {
        GameManager* g = harness->game;
        return g->gameState == GameState::UnitTurn && g->isPlayerTurn() && !g->AnyWaitHolds() &&
               !g->IsSequenceRunning("TurnPass") && !UIManager::GetInstance()->HaveUIAction() &&
               (!panel || HandAtRest());
    }
    bool HandAtRest() const {
        // Sizes are compared first, so a card drawn but not yet given a widget, or a widget
        // outliving its card, counts as not at rest. An empty hand with no widgets passes.
        if (panel->handUIItems.size() != harness->cards->handCards.size()) return false;
        for (const auto& w : panel->handUIItems)
            if (!w || w->itemUIState != ItemUIState::Normal || w->IsMoveState()) return false;
        return true;
    }
    bool WaitSettled() {
        // Gives up at the limit and returns false, so callers assert the result before they touch
        // the hand.
        return harness->RunUntil([this] { return Settled(); }, 2000);
    }
    // Takes a snapshot as text lines, so two battles with different objects can be compared by
    // value and a mismatch is readable. Card IDs are listed in pile order, so the same cards in
    // another order also count as a difference.
    std::vector<std::string> Piles() const {
        std::vector<std::string> out;
        auto ids = [](const ItemList& l) {
            std::string s;
            for (const ItemPtr& c : l) s += std::to_string(c->ID) + " ";
            return s;
        };
        out.push_back("library " + ids(harness->cards->libraryCards));
        out.push_back("hand " + ids(harness->cards->handCards));
        out.push_back("discard " + ids(harness->cards->discardCards));
        out.push_back("energy " +
                      std::to_string(harness->player->GetStatus()->GetAttribute(AT::Energy)));
        for (const UnitPtr& e : harness->enemies)
            out.push_back("hp " + std::to_string(e->GetStatus()->GetAttribute(AT::HealthPoint)));
        return out;
    }
    // Finds the first copy of the card in the hand, or -1 if there is none. Widget and the direct
    // hand lookups do not check the index, so callers assert that it is not negative.
    int HandIndexOf(int cardID) const {
        const ItemList& hand = harness->cards->handCards;
        for (size_t i = 0; i < hand.size(); ++i)
            if (hand[i]->ID == cardID) return static_cast<int>(i);
        return -1;
    }
    // Steps once for each queued event, so the widgets react to it before the next one arrives.
    // Queuing a whole path and stepping once would not exercise the states in between.
    void MoveTo(Vec2 p) {
        engine::Input::QueuePointerMove(p);
        harness->Step();
    }
    void Button(bool down, Vec2 p, engine::PointerButton b = engine::PointerButton::Left) {
        engine::Input::QueuePointerButton(b, down, p);
        harness->Step();
    }
    float HeightAbove(Vec2 p) const { return p.y - panel->CanvasBottom(); }
    UIFightItem* Widget(int handIndex) const {
        const ItemPtr& card = harness->cards->handCards[static_cast<size_t>(handIndex)];
        // Looked up by card, not by position, so the order of the panel's widget list does not
        // matter.
        return panel->GetHandUIItem(card).Get();
    }
    UnitPtr Front() const {
        // Slots may be empty, so nulls are skipped. The last occupied slot of row 0 wins, and an
        // empty row gives null.
        UnitPtr front;
        for (const UnitPtr& u : harness->slots->GetUnits(0))
            if (u) front = u;
        return front;
    }
    // The board widget of a unit, as the board will make it.
    UIFightUnit* UnitWidget(const UnitPtr& unit) {
        // This widget has no rectangle on the canvas, so the pointer cannot find it. It is
        // selectable by hand, and Drag sets it as the target directly.
        auto* w = engine::GameObject::Create("Unit")->AddComponent<UIFightUnit>();
        w->unit = unit;
        w->canSelect = true;
        return w;
    }
    // Hovers the card, presses it, carries it to `to` and lets go there; an
    // aiming card is aimed at `target` (as the target marks will do).
    void Drag(int handIndex, Vec2 to, UIFightUnit* target = nullptr, bool held = true) {
        UIFightItem* w = Widget(handIndex);
        // A failed ASSERT leaves only Drag, not the test that called it.
        ASSERT_NE(w, nullptr);
        const Vec3 rest = w->normalPosition;
        MoveTo({rest.x, rest.y});
        EXPECT_EQ(w->itemUIState, ItemUIState::MouseEnter);
        EXPECT_NEAR(w->transform()->position().y, w->largePosY, 1e-2f) << "hover lifts the card";
        EXPECT_GT(w->transform()->localScale().x, w->normalScale.x) << "hover enlarges the card";
        // The hover has raised the card, so the press goes to its lifted height and not to the
        // rest place where the pointer came in.
        const Vec2 press{rest.x, w->largePosY};
        Button(true, press);
        EXPECT_EQ(w->itemUIState, ItemUIState::MouseClicked);
        // Eight even moves, so the card crosses the leave height on the way instead of jumping
        // over it. From (500, 200) to (960, 640) the first stop is (557.5, 255) and the last is
        // the goal exactly.
        for (int i = 1; i <= 8; ++i)
            MoveTo({press.x + (to.x - press.x) * i / 8, press.y + (to.y - press.y) * i / 8});
        // A card let go low never has to reach FollowMouse, and a play that is going to be refused
        // passes `held` as false to leave this check out.
        if (held && HeightAbove(to) > w->leaveHeight) {
            EXPECT_EQ(w->itemUIState, ItemUIState::FollowMouse);
        }
        // The target has to be in place before the button is released, because the release is what
        // confirms the aim.
        if (target) {
            EXPECT_EQ(panel->arrowStartT.Get(), w->gameObject()) << "the aim starts at the card";
            w->uiTargetUnit.Reset(target);
        }
        Button(false, to);
    }

    // A board widget of the unit on the canvas, centred on `at`, with a hit
    // picture and a cursor, made not selectable as the board makes it.
    UIFightUnit* BoardWidget(const UnitPtr& unit, Vec2 at) {
        engine::GameObject* g = engine::RectTransform::CreateObject("Unit", canvas);
        auto* rt = engine::RectTransform::Of(g);
        // Both anchors sit in the canvas's lower left corner, so the anchored position uses the
        // same coordinates as the pointer.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({160, 160});
        rt->SetAnchoredPosition(at);
        g->AddComponent<engine::Image>()->raycastTarget = true;
        engine::GameObject* c = engine::RectTransform::CreateObject("Cursor", g);
        auto* w = g->AddComponent<UIFightUnit>();
        w->cursor.Reset(c->AddComponent<engine::Image>());
        w->unit = unit;
        // Unit and widget point at each other, and the cursor is already set, before SetCanSelect
        // is called on the unit, so that its mark has a widget to appear on.
        unit->uiFightUnit.Reset(w);
        unit->SetCanSelect(false, false);
        return w;
    }
    // Hovers the card, presses it and carries it up to `to`, where it aims.
    void Aim(UIFightItem* w, Vec2 to) {
        // Follows the same path as Drag but leaves the button held, so the test can steer the aim
        // further and choose how it ends. The two extra steps give the arrow time to show.
        const Vec3 rest = w->normalPosition;
        MoveTo({rest.x, rest.y});
        const Vec2 press{rest.x, w->largePosY};
        Button(true, press);
        for (int i = 1; i <= 8; ++i)
            MoveTo({press.x + (to.x - press.x) * i / 8, press.y + (to.y - press.y) * i / 8});
        harness->Step(2);
    }
    Vec2 Centre(engine::GameObject* g) const {
        Vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre wherever the
        // pivot is.
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    bool ArrowShown() const {
        // A missing renderer counts as a hidden arrow.
        return panel->arrowRenderer && panel->arrowRenderer->isActiveAndEnabled();
    }

    std::unique_ptr<test::BattleHarness> harness;
    // Both pointers stay null when there is no panel, so Widget, Drag, Aim and the other methods
    // that use them need a screen made with `true`. The class does not delete what they point to.
    UIFightPanel* panel = nullptr;
    engine::GameObject* canvas = nullptr;
};

// The piles after the bot plays the card at that hand place on the front enemy.
std::vector<std::string> BotPlay(int handIndex) {
    // Runs a whole battle of its own and closes it before returning, so it has to be called while
    // no other BattleScreen is alive. The checks are EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    BattleScreen bot(false);
    EXPECT_TRUE(bot.WaitSettled());
    EventManager::PlayCard(bot.harness->cards->handCards[static_cast<size_t>(handIndex)],
                           bot.Front(), AT::None);
    EXPECT_TRUE(bot.WaitSettled());
    return bot.Piles();
}

class BattleScreenTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

// Plays the same hand card in two equal battles, once by dragging and once by a direct PlayCard,
// then compares the piles and the interface log. The first screen lives in an inner block so that
// it is gone before the bot's battle starts.
TEST_F(BattleScreenTest, DraggedCardsPlayAsTheBotPlaysThem) {
    for (int cardID : {test::BattleHarness::kStrikeCard, test::BattleHarness::kGuardCard}) {
        SCOPED_TRACE(cardID);
        std::vector<std::string> piles, log;
        int index = -1;
        {
            BattleScreen screen(true);
            ASSERT_TRUE(screen.WaitSettled());
            index = screen.HandIndexOf(cardID);
            ASSERT_GE(index, 0);
            // The log's length is noted after settling, so only the lines caused by the play are
            // compared and the opening is left out.
            const size_t before = screen.harness->uiLog.size();
            EXPECT_TRUE(screen.panel->isPlayerTurn);
            // Kept from before the play, because afterwards the same hand index belongs to another
            // card or to none.
            UIFightItem* dragged = screen.Widget(index);
            // Only the strike needs a target; the guard card was set to AutoTarget, so it is
            // dropped without one.
            UIFightUnit* target = cardID == test::BattleHarness::kStrikeCard
                                      ? screen.UnitWidget(screen.Front())
                                      : nullptr;
            screen.Drag(index, {960, 640}, target);
            ASSERT_TRUE(screen.WaitSettled());
            // It flew to the armour pile with its card and went back to the pool there.
            const auto& pool = screen.panel->loopUIItems;
            EXPECT_NE(std::find(pool.begin(), pool.end(), dragged), pool.end())
                << "the played card's widget went back to the pool";
            piles = screen.Piles();
            log.assign(screen.harness->uiLog.begin() + static_cast<std::ptrdiff_t>(before),
                       screen.harness->uiLog.end());
            EXPECT_FALSE(log.empty());
            EXPECT_EQ(screen.panel->handUIItems.size(), screen.harness->cards->handCards.size());
        }
        BattleScreen bot(false);
        ASSERT_TRUE(bot.WaitSettled());
        const size_t before = bot.harness->uiLog.size();
        // Confirms that both battles dealt the card to the same place; otherwise the comparison
        // below would say nothing about the play.
        ASSERT_EQ(bot.HandIndexOf(cardID), index);
        EventManager::PlayCard(bot.harness->cards->handCards[static_cast<size_t>(index)],
                               bot.Front(), AT::None);
        ASSERT_TRUE(bot.WaitSettled());
        EXPECT_EQ(piles, bot.Piles());
        EXPECT_EQ(log, std::vector<std::string>(
                           bot.harness->uiLog.begin() + static_cast<std::ptrdiff_t>(before),
                           bot.harness->uiLog.end()));
    }
}

TEST_F(BattleScreenTest, CardsReleasedLowOrCancelledReturnToTheHand) {
    BattleScreen screen(true);
    ASSERT_TRUE(screen.WaitSettled());
    // Taken once and compared at the end, so it covers both ways of giving a card back.
    const std::vector<std::string> piles = screen.Piles();
    // Released below the leave height: back to its rest place.
    screen.Drag(0, {screen.Widget(0)->normalPosition.x, 150});
    screen.harness->Step(30);
    EXPECT_EQ(screen.Widget(0)->itemUIState, ItemUIState::Normal);
    // Carried high, then cancelled with the right button.
    UIFightItem* w = screen.Widget(1);
    screen.MoveTo({w->normalPosition.x, w->normalPosition.y});
    screen.Button(true, {w->normalPosition.x, w->largePosY});
    screen.MoveTo({900, 500});
    screen.MoveTo({900, 700});
    EXPECT_EQ(w->itemUIState, ItemUIState::FollowMouse);
    // The right button is pressed while the left is still down, so the cancel comes in the middle
    // of the drag and not after a release.
    screen.Button(true, {900, 700}, engine::PointerButton::Right);
    screen.Button(false, {900, 700}, engine::PointerButton::Right);
    screen.harness->RunUntil([&] { return !w->IsMoveState(); }, 120);
    EXPECT_EQ(w->itemUIState, ItemUIState::Normal);
    EXPECT_NEAR(Vec3::Distance(w->transform()->position(), w->normalPosition), 0, 1e-3f);
    EXPECT_EQ(screen.Piles(), piles);
}

TEST_F(BattleScreenTest, RefusedPlayShowsTheBubbleAndLeavesThePiles) {
    BattleScreen screen(true);
    ASSERT_TRUE(screen.WaitSettled());
    // The change goes into the basic attribute, so the player's status and then the cards' status
    // are worked out again before the drag reads them.
    screen.harness->player->SetBasicAttribute(AT::Energy, 0);
    screen.harness->player->UpdateStatus();
    screen.harness->cards->UpdateAllCardsStatus();
    const int index = screen.HandIndexOf(test::BattleHarness::kStrikeCard);
    ASSERT_GE(index, 0);
    const std::vector<std::string> piles = screen.Piles();
    // No target is given and the hold check is off, since this card is meant to be turned down.
    screen.Drag(index, {960, 640}, nullptr, false);
    screen.harness->Step(30);
    ASSERT_TRUE(screen.panel->bubble);
    EXPECT_TRUE(screen.panel->bubble->activeSelf());
    const std::string said = screen.panel->bubbleText->text;
    // Either refusal text is accepted; the test is about the bubble appearing, not which of the
    // two reasons it gives.
    EXPECT_TRUE(said == "PopupDesc8" || said == "PopupDesc9") << said;
    EXPECT_EQ(screen.Piles(), piles);
    EXPECT_EQ(screen.Widget(index)->itemUIState, ItemUIState::Normal);
    // The bubble goes after its time.
    screen.harness->Step(200);
    EXPECT_FALSE(screen.panel->bubble->activeSelf());
}

TEST_F(BattleScreenTest, EndTurnButtonEndsTheTurnOnceAndWaitsOutTheEnemies) {
    BattleScreen screen(true);
    ASSERT_TRUE(screen.WaitSettled());
    int playerTurnEnds = 0;
    // The handler captures local variables by reference, so it is taken off at the end with the
    // same owner and number it joined with.
    EventManager::OnTurnEndEvent.Join(&screen, 77, [&](UnitPtr u) {
        if (u == screen.harness->player) ++playerTurnEnds;
    });
    UIButton* pass = screen.panel->pass.Get();
    ASSERT_TRUE(pass->gameObject()->activeInHierarchy());
    Vec3 corners[4];
    engine::RectTransform::Of(pass->gameObject())->GetWorldCorners(corners);
    const Vec2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const int turnsBefore = screen.harness->playerTurns;
    // The second click lands after the first has already given up the turn, and the count of turn
    // ends below must still be 1.
    for (int click = 0; click < 2; ++click) {
        screen.MoveTo(at);
        screen.Button(true, at);
        screen.Button(false, at);
    }
    EXPECT_FALSE(screen.panel->isPlayerTurn);
    // Through the enemies' turn the button is away and the action does nothing.
    ASSERT_TRUE(
        screen.harness->RunUntil([&] { return !screen.harness->game->isPlayerTurn(); }, 600));
    EXPECT_FALSE(pass->gameObject()->activeInHierarchy());
    // The button is hidden by now, so the two other ways in are tried: the action itself and its
    // key. Either one taking effect would spoil the counts checked after the wait.
    screen.panel->TurnPass();
    screen.panel->OnKeyDownEvent(screen.panel->endTurnKey);
    ASSERT_TRUE(screen.WaitSettled());
    EXPECT_EQ(playerTurnEnds, 1);
    EXPECT_EQ(screen.harness->playerTurns, turnsBefore + 1);
    EXPECT_TRUE(pass->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen.panel->isPlayerTurn);
    EventManager::OnTurnEndEvent.Leave(&screen, 77);
}

// ---- Aiming ------------------------------------------------------------------

enum class AimEnd { LeftOnFront, LeftOnBack, LeftOnNothing, RightOnFront, WidgetGone };

struct AimCase {
    const char* name;
    AimEnd end;
};

class AimTest : public BattleScreenTest, public testing::WithParamInterface<AimCase> {};

// All cases share one aiming phase, which checks the arrow and the marks, and then part ways by
// how the aim ends. Afterwards the arrow, the pointer and the marks are checked for every case,
// and the piles for those whose card widget survives.
TEST_P(AimTest, ArrowFollowsThePointerMarksOnlyLegalTargetsAndEndsCleanly) {
    const AimCase c = GetParam();
    std::vector<std::string> played;
    int index = -1;
    {
        // The strike's hand place is found in a separate battle, because the bot's play has to be
        // finished before the real screen is made. It holds for all of them because they are dealt
        // alike.
        BattleScreen probe(false);
        ASSERT_TRUE(probe.WaitSettled());
        index = probe.HandIndexOf(test::BattleHarness::kStrikeCard);
    }
    ASSERT_GE(index, 0);
    if (c.end == AimEnd::LeftOnFront) played = BotPlay(index);

    BattleScreen screen(true);
    ASSERT_TRUE(screen.WaitSettled());
    const std::vector<std::string> before = screen.Piles();
    // The enemies stand in rows 0, 1 and 2; a melee strike may aim only at row 0.
    std::vector<UIFightUnit*> units;
    // The widgets stand at x = 600, 960 and 1320. They are 160 high and centred on y = 850, so
    // their lower edge is at 770 and the aim point at y = 620 is over none of them while the marks
    // are checked.
    for (size_t i = 0; i < screen.harness->enemies.size(); ++i)
        units.push_back(screen.BoardWidget(screen.harness->enemies[i],
                                           {600 + 360 * static_cast<float>(i), 850}));
    UIFightUnit* front = screen.Front()->uiFightUnit.As<UIFightUnit>().Get();
    ASSERT_NE(front, nullptr);
    UIFightUnit* back = units.back();
    ASSERT_NE(back, front);
    UIFightItem* w = screen.Widget(index);
    const Vec2 aim{960, 620};
    screen.Aim(w, aim);

    ASSERT_EQ(w->itemUIState, ItemUIState::FollowMouse);
    ASSERT_TRUE(screen.ArrowShown()) << "aiming shows the arrow";
    EXPECT_FALSE(engine::Input::cursorVisible()) << "the pointer hides while the arrow shows";
    const Vec3 lifted = w->transform()->position();
    // Reads both ends afresh on each call, as the head moves with the pointer. An unexpected
    // number of points fails the check and gives zeros instead of reading past the end.
    auto arrowEnds = [&] {
        const auto& p = screen.panel->arrowRenderer->positions;
        EXPECT_EQ(p.size(), 2u);
        return p.size() == 2 ? std::pair{p[0], p[1]} : std::pair{Vec3{}, Vec3{}};
    };
    EXPECT_NEAR(arrowEnds().first.x, lifted.x, 1e-2f) << "the arrow starts at the card";
    EXPECT_NEAR(arrowEnds().first.y, lifted.y, 1e-2f);
    EXPECT_NEAR(arrowEnds().second.x, aim.x, 1e-2f) << "and ends at the pointer";
    EXPECT_NEAR(arrowEnds().second.y, aim.y, 1e-2f);
    for (UIFightUnit* u : units) {
        SCOPED_TRACE(u->unit.lock()->objectID);
        const bool legal = u == front;
        EXPECT_EQ(u->canSelect, legal);
        const engine::Color want = legal ? Utility::colorRed : Utility::colorNone;
        EXPECT_EQ(u->cursor->color.r, want.r);
        EXPECT_EQ(u->cursor->color.a, want.a);
    }

    // The pointer carries the arrow's head; the card stays where it was lifted.
    UIFightUnit* over = c.end == AimEnd::LeftOnBack      ? back
                        : c.end == AimEnd::LeftOnNothing ? nullptr
                                                         : front;
    // The empty spot at x = 300 is well left of the first widget, whose edge is at 600 - 80 = 520.
    const Vec2 to = over ? screen.Centre(over->gameObject()) : Vec2{300, 700};
    for (int i = 1; i <= 4; ++i)
        screen.MoveTo({aim.x + (to.x - aim.x) * i / 4, aim.y + (to.y - aim.y) * i / 4});
    EXPECT_NEAR(arrowEnds().second.x, to.x, 1e-2f);
    EXPECT_NEAR(arrowEnds().second.y, to.y, 1e-2f);
    EXPECT_NEAR(Vec3::Distance(w->transform()->position(), lifted), 0, 1e-2f);
    EXPECT_EQ(w->uiTargetUnit.Get(), over) << "the unit under the pointer is the target";

    switch (c.end) {
        case AimEnd::RightOnFront:
            screen.Button(true, to, engine::PointerButton::Right);
            screen.Button(false, to, engine::PointerButton::Right);
            break;
        case AimEnd::WidgetGone:
            // The card disappears in mid-aim with the button still held, so the cleanup has to
            // come from the widget's end and not from a pointer event. `w` is not used after this.
            engine::Destroy(w->gameObject());
            break;
        default:
            screen.Button(false, to);
            break;
    }
    screen.harness->Step(3);
    EXPECT_FALSE(screen.ArrowShown()) << "the arrow goes with the aim";
    EXPECT_TRUE(engine::Input::cursorVisible()) << "the pointer comes back";
    EXPECT_FALSE(UIManager::GetInstance()->selectUIItem);
    for (UIFightUnit* u : units) {
        EXPECT_FALSE(u->canSelect) << "no mark stays";
        // Only the pointer's own mark may stay, on the unit it is over.
        EXPECT_EQ(u->cursor->color.a,
                  u->pointerInside ? Utility::colorMagenta.a : Utility::colorNone.a);
    }
    if (c.end == AimEnd::WidgetGone) return;
    ASSERT_TRUE(screen.WaitSettled());
    if (c.end == AimEnd::LeftOnFront) {
        EXPECT_EQ(screen.Piles(), played) << "the same piles as the bot's play";
        return;
    }
    EXPECT_EQ(screen.Piles(), before) << "an aim that is not confirmed plays nothing";
    // Only releasing on an illegal unit earns a message; releasing on nothing or cancelling with
    // the right button puts the card back silently.
    EXPECT_EQ(screen.panel->bubble->activeSelf(), c.end == AimEnd::LeftOnBack);
    if (c.end == AimEnd::LeftOnBack) {
        EXPECT_EQ(screen.panel->bubbleText->text, "UI106");
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, AimTest,
                         testing::Values(AimCase{"LeftOnFront", AimEnd::LeftOnFront},
                                         AimCase{"LeftOnBack", AimEnd::LeftOnBack},
                                         AimCase{"LeftOnNothing", AimEnd::LeftOnNothing},
                                         AimCase{"RightOnFront", AimEnd::RightOnFront},
                                         AimCase{"WidgetGone", AimEnd::WidgetGone}),
                         [](const testing::TestParamInfo<AimCase>& info) {
                             // Google Test appends this to the test's name, so each case needs a
                             // unique name made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(BattleScreenTest, CardAimedAtAPileMarksThePilesAndTakesThePileUnderThePointer) {
    BattleScreen screen(true);
    ASSERT_TRUE(screen.WaitSettled());
    const int index = screen.HandIndexOf(test::BattleHarness::kStrikeCard);
    ASSERT_GE(index, 0);
    // The strike is switched to aim at piles only after the hand has settled, so the same dealt
    // card can be used with another kind of target.
    screen.harness->cards->handCards[static_cast<size_t>(index)]->SetSelectType(SelectType::Pile);
    const std::vector<std::string> before = screen.Piles();
    UIFightItem* w = screen.Widget(index);
    UIFightPanel* panel = screen.panel;
    EXPECT_EQ(panel->libraryCursor->color.a, Utility::colorShadow.a) << "piles at rest";
    screen.Aim(w, {960, 620});
    ASSERT_TRUE(screen.ArrowShown());
    for (engine::Image* mark : {panel->libraryCursor.Get(), panel->discardCursor.Get()}) {
        EXPECT_EQ(mark->color.r, Utility::colorRed.r);
        EXPECT_EQ(mark->color.a, Utility::colorRed.a);
    }
    // The piles lie below the return height: on a pile the card stays aimed.
    screen.MoveTo(screen.Centre(panel->discardCardBox.Get()));
    EXPECT_EQ(w->uiTargetPile, AT::ToDiscard);
    EXPECT_EQ(w->itemUIState, ItemUIState::FollowMouse);
    screen.MoveTo(screen.Centre(panel->libraryCardBox.Get()));
    EXPECT_EQ(w->uiTargetPile, AT::ToLibrary);
    // Moving off the piles must clear the target before the cancel, so that None here comes from
    // the pointer leaving and not from the aim ending.
    screen.MoveTo({960, 700});
    EXPECT_EQ(w->uiTargetPile, AT::None);
    screen.Button(true, {960, 700}, engine::PointerButton::Right);
    screen.Button(false, {960, 700}, engine::PointerButton::Right);
    screen.harness->Step(2);
    EXPECT_FALSE(screen.ArrowShown());
    // Piles go back to the shadow colour they had at rest, unlike units, whose cleared mark is
    // colorNone.
    for (engine::Image* mark : {panel->libraryCursor.Get(), panel->discardCursor.Get()})
        EXPECT_EQ(mark->color.a, Utility::colorShadow.a) << "cancelling clears the pile marks";
    ASSERT_TRUE(screen.WaitSettled());
    EXPECT_EQ(screen.Piles(), before);
}

}  // namespace
}  // namespace tovran
