// The battle screen's card moves: every move the rules make through the card
// manager lands its card's widget where the card went (the pile it joined,
// its place in the hand, under a unit, gone) and ends its queued action
// exactly once; bursts of random moves end; a widget destroyed in the air
// ends its flight; and a flight takes the time its card speed gives, at 30
// and at 60 frames per second alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/BattleHarness.h"
#include "support/BattlePanelScreen.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/CardFlight.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIBoardPlaceholder.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {
namespace {

using AT = AttributeType;
using UT = UnitType;
using engine::Vec3;

// The battle screen on the fixture battle, with what the tests ask of it.
class MoveScreen : public test::BattlePanelScreen {
public:
    // Looked up on each call instead of being stored, so it follows whichever manager is current.
    UIManager* ui() const { return UIManager::GetInstance(); }
    // Both sides have to be at rest: the manager with no action queued or running, and the move
    // pipeline with nothing left to do.
    bool QueueIdle() const { return !ui()->HaveUIAction() && !moves->Busy(); }
    // Stricter than QueueIdle: it must also be the player's turn with no wait holding the game,
    // and every hand widget must be present, in its normal state and not moving. A single empty
    // reference in the hand counts as not settled.
    bool Settled() const {
        GameManager* g = harness->game;
        if (g->gameState != GameState::UnitTurn || !g->isPlayerTurn() || g->AnyWaitHolds() ||
            !QueueIdle())
            return false;
        for (const auto& w : panel->handUIItems)
            if (!w || w->itemUIState != ItemUIState::Normal || w->IsMoveState()) return false;
        return true;
    }
    // Returns false when the screen has not settled within the given frames, so callers have to
    // check the result or a stuck queue would go unnoticed.
    bool WaitSettled(int frames = 3000) {
        return harness->RunUntil([this] { return Settled(); }, frames);
    }
    // Steps the engine by a chosen time, which lets the timing tests run the same flight at 30 and
    // at 60 frames per second.
    void StepAt(float dt) { harness->engine().Step(dt); }
    // Gives null when the card has no live widget, for instance after the widget went back to the
    // pool. The result is a plain pointer, so keep a Ref if it must survive further frames.
    UIFightItem* WidgetOf(const ItemPtr& card) const {
        return card->uiFightItem.As<UIFightItem>().Get();
    }
    Vec3 PilePosition(bool library) const {
        return (library ? panel->libraryCardBox : panel->discardCardBox)->transform()->position();
    }
    // Reads the number shown on screen rather than the size of the card list, so that tests can
    // compare the two.
    std::string Counter(bool library) const {
        return (library ? panel->libraryCountT : panel->discardCountT)->text;
    }
    // Takes a hand card out of the hand as a play does, its widget into the played row.
    void Play(const ItemPtr& card) {
        UIFightItem* w = panel->GetHandUIItem(card).Get();
        // A failed ASSERT leaves only this function. The calling test runs on, with the failure
        // recorded.
        ASSERT_NE(w, nullptr);
        // The panel's hand list, the widget's state and its parent are all changed before the card
        // manager is told, so the rules' play finds the widget already in the played row and out
        // of the hand.
        std::erase_if(panel->handUIItems, [w](const auto& r) { return r == w; });
        w->itemUIState = ItemUIState::LeavePanel;
        w->gameObject()->SetParent(panel->playedT.Get(), true);
        w->transform()->SetPosition(panel->playedT->transform()->position());
        panel->playedCards.emplace_back(w);
        harness->cards->PlayCard(card);
    }
};

class CardMoveTest : public testing::Test {
protected:
    // The logging switch is global. It is off for the length of each test and turned on again in
    // TearDown.
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

TEST_F(CardMoveTest, ShippedTuningReadsCleanAndCardSpeedsAreTheConventions) {
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    UITuning file = UITuning::Load("CardMove");
    CardMoveTuning t;
    t.Read(file);
    // Asked after Read, so that faults met while the values are being read count as well as those
    // from loading.
    EXPECT_EQ(file.faults(), 0);
    struct SpeedCase {
        CardSpeed speed;
        float timeScale, moveSpeed;
        int steps;
        const char* trigger;
    };
    // The step counts follow the time scale: 20 x 1 = 20, 20 x 0.9 = 18 and 20 x 0.65 = 13. Only
    // the fast setting doubles the move speed and uses the other destroy trigger.
    for (const SpeedCase& c : {SpeedCase{CardSpeed::Initial(), 1, 5000, 20, "destroy"},
                               SpeedCase{CardSpeed::Of(false), 0.9f, 5000, 18, "destroy"},
                               SpeedCase{CardSpeed::Of(true), 0.65f, 10000, 13, "fastdestory"}}) {
        SCOPED_TRACE(c.steps);
        EXPECT_FLOAT_EQ(c.speed.timeScale, c.timeScale);
        EXPECT_FLOAT_EQ(c.speed.moveSpeed, c.moveSpeed);
        EXPECT_EQ(c.speed.steps, c.steps);
        EXPECT_EQ(c.speed.destroyTrigger, c.trigger);
    }
    // The panel follows the stored option's event.
    MoveScreen screen;
    // The screen has to exist before the event is raised, since it is the pipeline's reaction to
    // the event that is checked.
    EventManager::CardSpeedSelected(true);
    EXPECT_EQ(screen.moves->CurrentSpeed().steps, 13);
    EXPECT_FLOAT_EQ(screen.moves->CurrentSpeed().moveSpeed, 10000);
    EventManager::CardSpeedSelected(false);
    EXPECT_EQ(screen.moves->CurrentSpeed().steps, 18);
}

// ---- Every pair the rules produce -------------------------------------------
// The pairs whole runs of the three characters make (armour cards going under
// the enemy that attacks, cards under an enemy back to the armour pile, draws,
// plays, new cards and equipment), those the rules' skills can name, and
// pairs with no flight of their own.

enum class Lands { Hand, Library, Discard, Gone, UnderEnemy, Played, Pool };

// One row of the table: `from` and `to` go to the card manager as they are, `lands` picks the
// checks made afterwards, and `name` becomes part of the test's name.
struct PairCase {
    const char* name;
    UT from;
    AT to;
    Lands lands;
};

// Puts a card of the fixture battle where the move starts, as the rules would
// have it, and returns it.
ItemPtr Prepare(MoveScreen& s, UT from) {
    CardManager* cards = s.harness->cards;
    // Moves made only as preparation are run until the screen is at rest, so that their flights
    // and ends are not mistaken for those of the move under test.
    auto settle = [&] { EXPECT_TRUE(s.WaitSettled()); };
    switch (from) {
        case UT::LibraryCard:
            return cards->libraryCards.front();
        case UT::HandCard:
            return cards->handCards.front();
        case UT::DiscardCard: {
            ItemPtr card = cards->handCards.front();
            cards->MoveCard({card}, UT::HandCard, AT::ToDiscard, CardInsertOption::ToTheTop, true);
            settle();
            return card;
        }
        case UT::PlayedCard: {
            ItemPtr card = cards->handCards.front();
            // Nothing to wait for here: Play sets the widget down in the played row directly,
            // without a flight.
            s.Play(card);
            return card;
        }
        case UT::EnemyCard: {
            ItemPtr card = cards->handCards.front();
            // Names the enemy that receives the card, so it has to be set before the move to a
            // unit is made.
            s.harness->game->enemyCardUnitID = s.harness->enemies.front()->objectID;
            cards->MoveCard({card}, UT::HandCard, AT::ToUnit, CardInsertOption::ToTheTop, true);
            settle();
            return card;
        }
        case UT::MiddleChooseCard: {
            ItemPtr card = cards->handCards.front();
            cards->MoveCard({card}, UT::HandCard, AT::ToMiddleChoose, CardInsertOption::ToTheTop,
                            true);
            settle();
            return card;
        }
        case UT::AvailableCards:
            // A newly made card, which lies in no pile and comes from neither hand nor deck.
            return s.harness->MakeCard(test::BattleHarness::kGuardCard, CardAbilityType::Skill, 1,
                                       {test::BattleHarness::kGuard});
        default:
            // Reached by the pair without a source: the card does lie in the library, but the move
            // will not say so.
            return cards->libraryCards.front();
    }
}

class CardMovePairTest : public CardMoveTest, public testing::WithParamInterface<PairCase> {};

TEST_P(CardMovePairTest, TheWidgetLandsWhereTheCardWentAndTheQueueIsReleasedOnce) {
    const PairCase c = GetParam();
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    // Set for every pair, because any of the moves to a unit needs a target, and only one branch
    // of Prepare sets it.
    s.harness->game->enemyCardUnitID = s.harness->enemies.front()->objectID;
    ItemPtr card = Prepare(s, c.from);
    ASSERT_TRUE(card);
    // Opened after the preparation, so that only messages from the move under test are searched.
    engine::LogCapture log;
    // Far from every pile, so if no landing is ever reported the distance check fails instead of
    // passing by chance.
    Vec3 landedAt{1e9f, 0, 0};
    // The position is noted at the moment of landing, because a widget that joins a pile is handed
    // back to the pool and can no longer be asked through its card.
    s.moves->onLanded.AddListener([&](UIFightItem* w, AttributeType) {
        if (w->item == card) landedAt = w->transform()->position();
    });
    s.harness->cards->MoveCard({card}, c.from, c.to, CardInsertOption::ToTheTop, true);
    // The card's widget, seen each frame until the queue goes on.
    engine::Ref<UIFightItem> seen;
    engine::GameObject* lastParent = nullptr;
    bool heldInFlight = false;
    const bool ended = s.harness->RunUntil(
        [&] {
            // Sampled every frame, as the card may lose its widget before the action ends. `seen`
            // keeps the last one as a Ref, which turns empty if the widget is destroyed.
            if (UIFightItem* w = s.WidgetOf(card)) {
                seen.Reset(w);
                lastParent = w->gameObject()->parent();
            }
            const UIFightItem* moving = seen.Get();
            // Remembers whether, in at least one frame, a card was moving while the action still
            // held the queue. A move that released the queue at once would leave this false.
            if ((s.moves->FlightsInAir() > 0 || (moving && moving->IsMoveState())) &&
                s.ui()->HaveUIAction())
                heldInFlight = true;
            return !s.ui()->HaveUIAction();
        },
        600);
    ASSERT_TRUE(ended) << "the move's action never ended";
    // Released only once everything has landed, and exactly once.
    EXPECT_EQ(s.moves->FlightsInAir(), 0) << "released while a card was still in the air";
    EXPECT_EQ(s.moves->OwedEnds(), 0);
    // Both counters have to be back at zero: a positive one would be an action still waiting for
    // its end.
    EXPECT_EQ(s.ui()->pauseActionCount, 0);
    EXPECT_EQ(s.ui()->noPauseActionCount, 0);
    EXPECT_FALSE(log.Contains("more ends than")) << "an end reported twice";
    // A card moved from the hand to the hand need not fly, so HandToHand is exempt, and the
    // condition below exempts the disappearing card too. HandToDiscard, for one, must have been
    // seen in flight.
    const bool flies = c.lands != Lands::Hand || c.from != UT::HandCard;
    if (flies && c.to != AT::ToDisapper) {
        EXPECT_TRUE(heldInFlight) << "no flight was seen";
    }

    CardManager* cards = s.harness->cards;
    switch (c.lands) {
        case Lands::Hand: {
            // The action may end before the hand has finished arranging itself, so the widget gets
            // up to 300 more frames to reach its resting place.
            ASSERT_TRUE(s.harness->RunUntil([&] { return s.Settled(); }, 300));
            UIFightItem* w = s.panel->GetHandUIItem(card).Get();
            ASSERT_NE(w, nullptr) << "the card has a hand widget";
            EXPECT_LT(Vec3::Distance(w->transform()->position(), w->normalPosition), 1e-2f);
            // Equal sizes rule out a second widget for the same card, or one left over from a card
            // that is gone.
            EXPECT_EQ(s.panel->handUIItems.size(), cards->handCards.size());
            break;
        }
        case Lands::Library:
        case Lands::Discard: {
            const bool library = c.lands == Lands::Library;
            EXPECT_LT(Vec3::Distance(landedAt, s.PilePosition(library)), 1e-2f)
                << "the widget landed on its pile";
            EXPECT_EQ(s.WidgetOf(card), nullptr) << "and it went back to the pool";
            EXPECT_EQ(s.Counter(library), std::to_string(library ? cards->libraryCards.size()
                                                                 : cards->discardCards.size()));
            break;
        }
        case Lands::Gone:
            // Destruction needs a moment to take effect, so two frames pass before the reference
            // is tested.
            s.harness->Step(2);
            EXPECT_FALSE(seen) << "the destroyed card's widget is gone";
            break;
        case Lands::UnderEnemy: {
            UIFightItem* w = s.WidgetOf(card);
            ASSERT_NE(w, nullptr);
            UnitPtr under;
            // The enemy is found through the widget's parent and then compared with what the rules
            // say, so screen and rules must name the same unit.
            for (const UnitPtr& e : s.harness->enemies)
                if (e->uiFightUnit && w->gameObject()->parent() == e->uiFightUnit->gameObject())
                    under = e;
            ASSERT_TRUE(under) << "the widget lies under an enemy's widget";
            EXPECT_EQ(cards->GetEnemyObjectIDByCard(card), under->objectID);
            break;
        }
        case Lands::Played: {
            UIFightItem* w = s.WidgetOf(card);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->gameObject()->parent(), s.panel->playedT.Get());
            // Being under the right parent is not enough; the widget must also have arrived at the
            // row's position.
            EXPECT_LT(Vec3::Distance(w->transform()->position(),
                                     s.panel->playedT->transform()->position()),
                      1e-2f);
            break;
        }
        case Lands::Pool:
            EXPECT_EQ(s.WidgetOf(card), nullptr);
            // A parent was recorded while the queue was busy, so the card did have a widget on
            // screen before it was given back.
            EXPECT_NE(lastParent, nullptr);
            break;
    }
    // The battle goes on: the player's turn stands with the hand at rest.
    EXPECT_TRUE(s.WaitSettled());
}

// GoogleTest builds the test names from the `name` column, so an added row needs a unique one made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CardMovePairTest,
    testing::Values(PairCase{"Draw", UT::LibraryCard, AT::ToHand, Lands::Hand},
                    PairCase{"DiscardToHand", UT::DiscardCard, AT::ToHand, Lands::Hand},
                    PairCase{"HandToDiscard", UT::HandCard, AT::ToDiscard, Lands::Discard},
                    PairCase{"HandToLibrary", UT::HandCard, AT::ToLibrary, Lands::Library},
                    PairCase{"HandToDestroy", UT::HandCard, AT::ToDestroy, Lands::Gone},
                    PairCase{"HandToEnemy", UT::HandCard, AT::ToUnit, Lands::UnderEnemy},
                    PairCase{"HandToHand", UT::HandCard, AT::ToHand, Lands::Hand},
                    PairCase{"PlayedToDiscard", UT::PlayedCard, AT::ToDiscard, Lands::Discard},
                    PairCase{"PlayedToLibrary", UT::PlayedCard, AT::ToLibrary, Lands::Library},
                    PairCase{"PlayedToDestroy", UT::PlayedCard, AT::ToDestroy, Lands::Gone},
                    PairCase{"PlayedToHand", UT::PlayedCard, AT::ToHand, Lands::Hand},
                    PairCase{"LibraryToDiscard", UT::LibraryCard, AT::ToDiscard, Lands::Discard},
                    PairCase{"LibraryToLibrary", UT::LibraryCard, AT::ToLibrary, Lands::Library},
                    PairCase{"LibraryToDestroy", UT::LibraryCard, AT::ToDestroy, Lands::Gone},
                    PairCase{"LibraryToEnemy", UT::LibraryCard, AT::ToUnit, Lands::UnderEnemy},
                    PairCase{"DiscardToLibrary", UT::DiscardCard, AT::ToLibrary, Lands::Library},
                    PairCase{"DiscardToDestroy", UT::DiscardCard, AT::ToDestroy, Lands::Gone},
                    PairCase{"DiscardToEnemy", UT::DiscardCard, AT::ToUnit, Lands::UnderEnemy},
                    PairCase{"EnemyToHand", UT::EnemyCard, AT::ToHand, Lands::Hand},
                    PairCase{"EnemyToDiscard", UT::EnemyCard, AT::ToDiscard, Lands::Discard},
                    PairCase{"EnemyToDestroy", UT::EnemyCard, AT::ToDestroy, Lands::Gone},
                    PairCase{"NewToHand", UT::AvailableCards, AT::ToHand, Lands::Hand},
                    PairCase{"NewToLibrary", UT::AvailableCards, AT::ToLibrary, Lands::Library},
                    PairCase{"NewToDiscard", UT::AvailableCards, AT::ToDiscard, Lands::Discard},
                    PairCase{"NewToEquip", UT::AvailableCards, AT::ToEquip, Lands::Pool},
                    PairCase{"ChosenToHand", UT::MiddleChooseCard, AT::ToHand, Lands::Hand},
                    PairCase{"ChosenToPlay", UT::MiddleChooseCard, AT::ToPlay, Lands::Played},
                    // Pairs with no flight of their own still end: straight, or at once.
                    PairCase{"HandToPlay", UT::HandCard, AT::ToPlay, Lands::Played},
                    PairCase{"HandToDisappear", UT::HandCard, AT::ToDisapper, Lands::Gone},
                    PairCase{"HandToEquip", UT::HandCard, AT::ToEquip, Lands::Pool},
                    PairCase{"NoSourceToDiscard", UT::None, AT::ToDiscard, Lands::Discard}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// ---- Bursts, destroyed widgets, counters ----------------------------------------

TEST_F(CardMoveTest, HundredRandomMovesInOneFrameAllEnd) {
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    // A fixed seed makes the same hundred moves come up in every run, so a failure can be
    // repeated.
    std::mt19937 random(22);
    const UT froms[] = {UT::HandCard,         UT::PlayedCard, UT::LibraryCard, UT::DiscardCard,
                        UT::AvailableCards,   UT::EnemyCard,  UT::PlayerCard,  UT::CurrentCard,
                        UT::MiddleChooseCard, UT::Equip,      UT::RewardCard,  UT::None};
    const AT tos[] = {AT::ToHand,  AT::ToLibrary,   AT::ToDiscard,     AT::ToDestroy,
                      AT::ToUnit,  AT::ToPlayer,    AT::ToPlay,        AT::ToDisapper,
                      AT::ToEquip, AT::ToSacrifice, AT::ToMiddleChoose};
    const ItemList& deck = s.harness->deck;
    engine::LogCapture log;
    for (int i = 0; i < 100; ++i) {
        MoveCardPayload move;
        move.cardFrom = froms[random() % std::size(froms)];
        move.destination = tos[random() % std::size(tos)];
        // A card is drawn without regard to where it lies or whether it was already picked, so the
        // burst also holds moves that disagree with the rules' piles and several moves of one
        // card.
        move.card = deck[random() % deck.size()];
        // About half of the moves name one of the first three enemies as their source; the others
        // carry -1, meaning none.
        move.fromObjectID = random() % 2 ? s.harness->enemies[random() % 3]->objectID : -1;
        // Only the last action waits for its handler. The 99 before it carry no delay, so the
        // moves can pile up in the pipeline instead of running one after the other.
        s.ui()->AddUIAction(
            std::make_shared<UIActionInfo>(move, i == 99 ? kUIWaitForHandler : 0.0f));
    }
    EXPECT_TRUE(s.harness->RunUntil([&] { return s.QueueIdle(); }, 600))
        << "in flight " << s.moves->FlightsInAir() << ", owed " << s.moves->OwedEnds();
    EXPECT_EQ(s.moves->FlightsInAir(), 0);
    EXPECT_EQ(s.moves->InFlight(), 0);
    EXPECT_FALSE(log.Contains("more ends than"));
}

TEST_F(CardMoveTest, AWidgetDestroyedInTheAirEndsItsFlightAndReports) {
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    const ItemPtr card = s.harness->cards->handCards.back();
    s.harness->cards->MoveCard({card}, UT::HandCard, AT::ToDiscard, CardInsertOption::ToTheTop,
                               true);
    // The widget must really be in the air before it is destroyed, otherwise the test would cover
    // a card that had not set off yet.
    ASSERT_TRUE(s.harness->RunUntil([&] { return s.moves->FlightsInAir() > 0; }, 60));
    UIFightItem* w = s.WidgetOf(card);
    ASSERT_NE(w, nullptr);
    engine::Destroy(w->gameObject());
    // 30 frames are enough only if the pipeline notices the missing widget itself.
    EXPECT_TRUE(s.harness->RunUntil([&] { return s.QueueIdle(); }, 30))
        << "the group waited for a widget that is gone";
    EXPECT_EQ(s.moves->FlightsInAir(), 0);
    EXPECT_TRUE(s.WaitSettled());
}

TEST_F(CardMoveTest, TheBattlesEndInMidFlightReportsWhatWasOwedAndClearsTheAir) {
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    // A copy on purpose: the move empties the manager's hand list, and the cards are still needed
    // below.
    const ItemList hand = s.harness->cards->handCards;
    s.harness->cards->MoveCard(hand, UT::HandCard, AT::ToDiscard, CardInsertOption::ToTheTop, true);
    ASSERT_TRUE(s.harness->RunUntil([&] { return s.moves->FlightsInAir() > 0; }, 60));
    engine::Ref<UIFightItem> flying(s.WidgetOf(hand.back()));
    s.moves->BattleEnd();
    // Checked without a step in between: BattleEnd has to settle its debts and clear the air
    // before it returns.
    EXPECT_EQ(s.moves->OwedEnds(), 0);
    EXPECT_EQ(s.moves->FlightsInAir(), 0);
    EXPECT_EQ(s.ui()->pauseActionCount, 0) << "the queue still waits for the stopped flights";
    s.harness->Step(1);
    EXPECT_FALSE(flying) << "a widget caught in the air stays behind";
}

TEST_F(CardMoveTest, CountersNeverGoNegativeAndNoMoreEndsThanMovesArePassedOn) {
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    // With no move under way the count is 0, and taking 5 away must leave it there rather than at
    // -5. A negative count would hide the next five moves from HaveCardMove.
    s.panel->ChangeMoveCount(-5);
    EXPECT_EQ(s.panel->moveCount, 0);
    EXPECT_FALSE(s.panel->HaveCardMove());
    // Someone else's pause stands while stray move ends are reported.
    s.ui()->AddUIAction(std::make_shared<UIActionInfo>(ActionDelayPayload{}, 5.0f));
    ASSERT_TRUE(s.harness->RunUntil([&] { return s.ui()->pauseActionCount == 1; }, 5));
    // Three ends are reported although no move is owed one. They must be dropped, so the
    // five-second delay started above keeps its pause.
    s.panel->MoveCardEnd(3);
    EXPECT_EQ(s.ui()->pauseActionCount, 1) << "a stray end released another action's pause";
    EXPECT_EQ(s.moves->OwedEnds(), 0);
}

TEST_F(CardMoveTest, PileCountersFollowAMoveMadeWithoutAnnouncement) {
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    const ItemPtr card = s.harness->cards->handCards.front();
    // The last argument is false, so the move is not announced. The panel has to pick up the new
    // pile sizes on its own within two frames.
    s.harness->cards->MoveCard({card}, UT::HandCard, AT::ToDiscard, CardInsertOption::ToTheTop,
                               false);
    s.harness->Step(2);
    EXPECT_EQ(s.Counter(false), std::to_string(s.harness->cards->discardCards.size()));
    EXPECT_EQ(s.Counter(true), std::to_string(s.harness->cards->libraryCards.size()));
    EXPECT_TRUE(s.WaitSettled());
    // The hand must follow as well: the widget of the card that left may not stay in the panel's
    // list.
    EXPECT_EQ(s.panel->handUIItems.size(), s.harness->cards->handCards.size());
}

TEST_F(CardMoveTest, AGroupMixingSummonAndOrdinaryCardsReportsEveryCard) {
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    ItemList both{
        s.harness->MakeCard(test::BattleHarness::kSummonCard, CardAbilityType::Skill, 1, {}),
        s.harness->cards->libraryCards.front()};
    both[0]->SetBasicAttribute(AT::Summon, 1);
    // The status is updated after the attribute is set, so that the card counts as a summon card
    // when the move is announced.
    both[0]->UpdateStatus();
    // Raised as an event, past the card manager: the screen sees one group of two cards while the
    // piles stay as they are. The queue goes idle only if both cards, one of each kind, report
    // their end.
    EventManager::MoveCard(both, UT::LibraryCard, AT::ToDestroy, nullptr, nullptr);
    EXPECT_TRUE(s.harness->RunUntil([&] { return s.QueueIdle(); }, 300));
}

TEST_F(CardMoveTest, AMoveOfAKindAlreadyDispatchedStartsItsOwnGroup) {
    // Two one-card moves to the middle choice: the first ends at once, which
    // hands the second to the pipeline while its gathering is still being
    // dispatched. Joining the group already dispatched would lose it.
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    const ItemPtr a = s.harness->cards->libraryCards[0];
    const ItemPtr b = s.harness->cards->libraryCards[1];
    EventManager::MoveCard({a}, UT::CurrentCard, AT::ToMiddleChoose, nullptr, nullptr);
    EventManager::MoveCard({b}, UT::CurrentCard, AT::ToMiddleChoose, nullptr, nullptr);
    EXPECT_TRUE(s.harness->RunUntil([&] { return s.QueueIdle(); }, 120));
    // No group may be left waiting in the list, even with the queue already idle.
    EXPECT_TRUE(s.moves->cardMoveInfos.empty());
}

// ---- Timing ----------------------------------------------------------------------

struct TimingCase {
    bool speedUp;
    int fps;
};

class CardMoveTimingTest : public CardMoveTest, public testing::WithParamInterface<TimingCase> {};

// The length of the curve the flight follows, cut in `steps` straight pieces.
float CurveLength(Vec3 s, Vec3 e, Vec3 c, int steps) {
    float length = 0;
    // The walk starts at the curve's first point, so the loop begins at k = 1, and k = steps gives
    // t = 1, the end point exactly.
    Vec3 last = s;
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        // A quadratic Bezier curve with `c` as control point. At t = 0.5 the weights are 0.25, 0.5
        // and 0.25. Straight pieces cut the corners, so fewer steps give a shorter length, and the
        // count must match the one the flight uses.
        const Vec3 p = s * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + e * (t * t);
        length += Vec3::Distance(last, p);
        last = p;
    }
    return length;
}

TEST_P(CardMoveTimingTest, FlightsTakeTheTimeTheirCardSpeedGives) {
    const TimingCase c = GetParam();
    const float dt = 1.0f / static_cast<float>(c.fps);
    MoveScreen s;
    ASSERT_TRUE(s.WaitSettled());
    EventManager::CardSpeedSelected(c.speedUp);
    // The expected values are written out instead of being read from the pipeline, so a wrong
    // speed there cannot make the test agree with itself.
    const float timeScale = c.speedUp ? 0.65f : 0.9f;
    const float speed = c.speedUp ? 10000 : 5000;
    const int steps = c.speedUp ? 13 : 18;
    const float dissolve =
        c.speedUp ? s.moves->tuning->fastDestroyTime : s.moves->tuning->destroyTime;

    // A hand card to the armour pile: a curve to the pile.
    const ItemPtr card = s.harness->cards->handCards.back();
    const int before = std::stoi(s.Counter(false));
    s.harness->cards->MoveCard({card}, UT::HandCard, AT::ToDiscard, CardInsertOption::ToTheTop,
                               true);
    Vec3 start{};
    for (int i = 0; i < 120 && s.moves->FlightsInAir() == 0; ++i) {
        // Sampled before each step, so when the loop stops on the first flight, `start` holds the
        // place the card left from.
        if (UIFightItem* w = s.WidgetOf(card)) start = w->transform()->position();
        s.StepAt(dt);
    }
    ASSERT_GT(s.moves->FlightsInAir(), 0);
    // It set off in the frame just stepped.
    const float began = engine::Time::time;
    // A later change of the card speed leaves the flight in the air as it was.
    EventManager::CardSpeedSelected(!c.speedUp);
    while (std::stoi(s.Counter(false)) == before && engine::Time::time - began < 5) s.StepAt(dt);
    // The landing is recognised by the pile counter changing. The five-second limit in the loop
    // keeps a lost card from hanging the test.
    const float took = engine::Time::time - began;
    EventManager::CardSpeedSelected(c.speedUp);
    const Vec3 end = s.PilePosition(false);
    const engine::Vec2 bend = s.moves->tuning->discardControl;
    // The control point is the pile's position shifted by the tuning's bend. A curve 1000 long
    // takes 0.2 s at 5000 and 0.1 s at 10000.
    const float expected = CurveLength(start, end, end + Vec3{bend.x, bend.y, 0}, steps) / speed;
    // One frame of tolerance, because a landing can only be observed at the end of a step: about
    // 0.033 s at 30 frames per second.
    EXPECT_NEAR(took, expected, dt + 1e-3f) << "curve of " << steps << " steps at " << speed;
    // The first move has to be finished completely, or its action would delay the start of the
    // second.
    ASSERT_TRUE(s.harness->RunUntil([&] { return s.QueueIdle(); }, 300));

    // A life-pile card destroyed: it rises to its row, rests, then dissolves.
    const ItemPtr doomed = s.harness->cards->libraryCards.front();
    s.harness->cards->MoveCard({doomed}, UT::LibraryCard, AT::ToDestroy, CardInsertOption::ToTheTop,
                               true);
    // Held as a Ref, because the widget is destroyed at the end of this move and the loops below
    // use exactly that as their signal.
    engine::Ref<UIFightItem> widget;
    for (int i = 0; i < 120 && !widget; ++i) {
        s.StepAt(dt);
        widget.Reset(s.WidgetOf(doomed));
    }
    ASSERT_TRUE(widget);
    const Vec3 from = widget->transform()->position();
    const float rose = engine::Time::time;
    Vec3 last = from;
    float landed = -1;
    while (widget && engine::Time::time - rose < 5) {
        s.StepAt(dt);
        if (!widget) break;
        const Vec3 now = widget->transform()->position();
        // Standing still for a whole step means that the card had already arrived at the end of
        // the step before, so one `dt` is taken off.
        if (landed < 0 && Vec3::Distance(now, last) < 1e-4f) landed = engine::Time::time - dt;
        last = now;
    }
    const float gone = engine::Time::time;
    // `landed` starts at -1, so this fails if the card dissolved or the time ran out without it
    // ever coming to rest.
    ASSERT_GT(landed, 0);
    // The rise is a straight line, so plain distance over speed gives its time, without the curve
    // used above.
    EXPECT_NEAR(landed - rose, Vec3::Distance(from, last) / speed, dt + 1e-3f);
    // The rest scales with the card speed, 0.2 x 0.9 = 0.18 s or 0.2 x 0.65 = 0.13 s, and the
    // dissolve time is added as it is. Both ends of the span are observed by frame, hence the
    // tolerance of two frames.
    EXPECT_NEAR(gone - landed, 0.2f * timeScale + dissolve, 2 * dt + 1e-3f)
        << "rest and " << (c.speedUp ? "fastdestory" : "destroy");
    EXPECT_TRUE(s.harness->RunUntil([&] { return s.QueueIdle(); }, 300));
}

INSTANTIATE_TEST_SUITE_P(Speeds, CardMoveTimingTest,
                         testing::Values(TimingCase{false, 60}, TimingCase{false, 30},
                                         TimingCase{true, 60}, TimingCase{true, 30}),
                         [](const testing::TestParamInfo<TimingCase>& info) {
                             // Gives names such as "Normal30fps" and "Fast60fps", unique for each
                             // pair of speed and frame rate.
                             return std::string(info.param.speedUp ? "Fast" : "Normal") +
                                    std::to_string(info.param.fps) + "fps";
                         });

}  // namespace
}  // namespace tovran
