// Camps and turn order: making and numbering units, removing them with their
// summoned children, the round's turn order and the speed order of triggers.
#include <algorithm>
#include <limits>

#include "battle/BattleWorld.h"
#include "data/Buff.h"
#include "data/Effect.h"
#include "engine/core/Log.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An effect with nothing in it, of the moment. The moment is set before the
// effect goes into a list, which notes its effects' moments as they come.
EffectPtr EmptyEffectAt(const TriggerTime& moment) {
    auto e = std::make_shared<Effect>();
    e->triggerTime = moment;
    return e;
}

class CampTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        Board(3, 4);
    }
    static void Act(const UnitPtr& u) { u->SetBasicAttribute(AttributeType::Acted, 1); }
    // The units in the order GetNextUnit gives them, each marked acted in turn.
    std::vector<int> TurnOrder() {
        std::vector<int> order;
        for (int guard = 0; guard < 50; ++guard) {
            UnitPtr u = camp->GetNextUnit();
            if (!u) break;
            order.push_back(u->objectID);
            Act(u);
        }
        return order;
    }
};

TEST_F(CampTest, ObjectIdentifiersCountFromOneAndAreNeverReused) {
    UnitPtr a = camp->SummonUnit(kEnemy, nullptr, nullptr);
    UnitPtr b = camp->SummonUnit(kEnemy, nullptr, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->objectID, 1);
    EXPECT_EQ(b->objectID, 2);
    camp->RemoveUnit(b, UnitState::Dead);
    UnitPtr c = camp->SummonUnit(kWeakEnemy, nullptr, nullptr);
    EXPECT_EQ(c->objectID, 3);
    EXPECT_EQ(camp->GetUnitByObjectID(2), nullptr);
    EXPECT_EQ(camp->GetUnitByObjectID(3), c);
    EXPECT_EQ(c->GetBasicAttribute(AttributeType::UnitID), kWeakEnemy);
}

TEST_F(CampTest, AnUnknownUnitIsLoggedAndNotMade) {
    engine::LogCapture log;
    EXPECT_EQ(camp->SummonUnit(987654, nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("SummonUnit: no unit 987654"));
    EXPECT_TRUE(camp->allUnits.empty());
    EXPECT_EQ(camp->GetObjectID(), 0);
}

TEST_F(CampTest, AnEnemysRunEffectsAndOneTimeStatusEffectsApplyAtItsMaking) {
    auto once = std::make_shared<Effect>();
    once->triggerTime = TriggerTime::When(UnitType::Self, TriggerState::ChangeBasicStatus);
    once->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::Speed), 7);
    auto standing = std::make_shared<Effect>();
    standing->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::Damage), 2);
    BattleServices::Hooks h;
    h.getRun = [&] {
        BattleServices::RunRecord run;
        run.hardLevel = 3;
        run.endlessIndex = 2;
        run.enemyEffects = {once, standing};
        return run;
    };
    BattleServices::Install(h);

    UnitPtr u = camp->SummonUnit(kEnemy, nullptr, nullptr);
    EXPECT_EQ(u->GetBasicAttribute(AttributeType::Speed), 7);
    EXPECT_EQ(u->GetBasicAttribute(AttributeType::Difficulty), 3);
    EXPECT_EQ(u->GetBasicAttribute(AttributeType::C_EndLessModeIndex), 2);
    // The one-time effect is gone; the standing one stays behind the unit's own.
    for (const EffectPtr& e : u->effects)
        EXPECT_FALSE(e->triggerTime.Equals(UnitType::Self, TriggerState::ChangeBasicStatus));
    ASSERT_FALSE(u->effects.empty());
    EXPECT_TRUE(u->effects.back()->triggerTime.IsStanding());
    EXPECT_EQ(u->effects.back()->status->GetAttribute(AttributeType::Damage), 2);
    EXPECT_NE(u->effects.back(), standing);
    // The run's own records are copied, not taken.
    EXPECT_EQ(once->status->Count(), 1u);
}

// Fault: unit 28 reads its first buff without checking there is one.
TEST_F(CampTest, UnitTwentyEightRaisesItsFirstBuffAndCopesWithNone) {
    auto once = std::make_shared<Effect>();
    once->triggerTime = TriggerTime::When(UnitType::Self, TriggerState::ChangeBasicStatus);
    once->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::Damage), 4);
    BattleServices::Hooks h;
    h.getRun = [&] {
        BattleServices::RunRecord run;
        run.enemyEffects = {once};
        return run;
    };
    BattleServices::Install(h);

    UnitPtr withBuff = EnemyTemplate(28);
    auto buff = std::make_shared<Buff>();
    buff->times = 1;
    withBuff->buffs.push_back(buff);
    UnitPtr a = camp->SummonUnit(28, nullptr, withBuff);
    EXPECT_EQ(a->buffs[0]->times, 5);
    EXPECT_EQ(a->GetBasicAttribute(AttributeType::Damage), 0);

    engine::LogCapture log;
    UnitPtr b = camp->SummonUnit(28, nullptr, EnemyTemplate(28));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(log.Contains("unit 28 has no buff"));
}

// Fault: the parent was always cleared, so children that die with their
// parent never did.
TEST_F(CampTest, RemovingASummonerKillsOnlyTheChildrenThatDieWithIt) {
    UnitPtr summoner = Enemy(0, 0);
    UnitPtr bound = camp->SummonUnit(kEnemy, summoner, nullptr);
    SlotManager::PlaceUnit(slots->GetSlot(1, 0), bound);
    UnitPtr freeTemplate = EnemyTemplate(600);
    freeTemplate->isDieWithParent = false;
    UnitPtr independent = camp->SummonUnit(600, summoner, freeTemplate);
    SlotManager::PlaceUnit(slots->GetSlot(2, 0), independent);
    EXPECT_EQ(bound->parent, summoner);

    camp->RemoveUnit(summoner, UnitState::Dead);

    EXPECT_EQ(bound->GetUnitState(), UnitState::Dead);
    EXPECT_NE(independent->GetUnitState(), UnitState::Dead);
    EXPECT_EQ(camp->GetUnitByObjectID(summoner->objectID), nullptr);
    EXPECT_EQ(camp->GetUnitByObjectID(bound->objectID), bound);
    // Fault: the removed unit went on standing in its slot.
    EXPECT_EQ(slots->GetSlot(0, 0)->unit, nullptr);
    EXPECT_FALSE(summoner->slot);
    EXPECT_THAT(camp->GetAllAliveUnits(), ElementsAre(independent));
}

// Whether anyone but one unit is still alive decides whether a battle goes
// on: the dead, the removed and the unit itself never count.
TEST_F(CampTest, AnyAliveBesidesCountsOnlyOtherLivingUnits) {
    struct Case {
        const char* name;
        bool otherAlive;  // an enemy besides the asked-about unit that lives
        bool otherDead;   // one that has died
        bool otherGone;   // one that was removed from the camp
        bool askForNone;  // asked about no unit at all
        bool expected;
    };
    const Case cases[] = {
        {"nobody else", false, false, false, false, false},
        {"a dead other", false, true, false, false, false},
        {"a removed other", false, false, true, false, false},
        {"a living other", true, false, false, false, true},
        {"a living other among the dead", true, true, true, false, true},
        {"no unit asked about, itself alive", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camp->allUnits.clear();
        UnitPtr self = Enemy(0, 0);
        if (c.otherAlive) Enemy(1, 0);
        if (c.otherDead) Kill(Enemy(2, 0));
        if (c.otherGone) camp->RemoveUnit(Enemy(0, 1), UnitState::Dead);
        EXPECT_EQ(camp->AnyAliveBesides(c.askForNone ? nullptr : self.get()), c.expected);
        // The same answer as the list of the living gives.
        const UnitList alive = camp->GetAllAliveUnits();
        const bool listed = std::any_of(alive.begin(), alive.end(), [&](const UnitPtr& u) {
            return c.askForNone || u != self;
        });
        EXPECT_EQ(listed, c.expected);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row) slots->GetSlot(col, row)->unit = nullptr;
    }
}

// A new round clears the mark of every living unit and leaves the dead as
// they were.
TEST_F(CampTest, ClearingActedReachesTheLivingOnly) {
    UnitPtr a = Enemy(0, 0), b = Enemy(1, 0), dead = Enemy(2, 0);
    for (const UnitPtr& u : {a, b, dead}) Act(u);
    Kill(dead);
    camp->ClearActed();
    EXPECT_EQ(a->GetBasicAttribute(AttributeType::Acted), 0);
    EXPECT_EQ(b->GetBasicAttribute(AttributeType::Acted), 0);
    EXPECT_EQ(dead->GetBasicAttribute(AttributeType::Acted), 1);
    EXPECT_THAT(camp->allUnits, ElementsAre(a, b, dead));
}

TEST_F(CampTest, ThePlayerActsFirstThenTheBoardRowByRowAndColumnByColumn) {
    UnitPtr player = MakePlayer();
    UnitPtr r0c2 = Enemy(2, 0), r1c0 = Enemy(0, 1), r0c0 = Enemy(0, 0), r2c1 = Enemy(1, 2);
    UnitPtr r3 = Enemy(2, 3);
    UnitPtr deadOne = Enemy(1, 0);
    Kill(deadOne);
    EXPECT_THAT(TurnOrder(), ElementsAre(player->objectID, r0c0->objectID, r0c2->objectID,
                                         r1c0->objectID, r2c1->objectID));
    // Row 3 never gets a turn; a new round starts with the player again.
    EXPECT_EQ(r3->GetBasicAttribute(AttributeType::Acted), 0);
    EXPECT_EQ(camp->NewRound(), player);
    EXPECT_EQ(r0c0->GetBasicAttribute(AttributeType::Acted), 0);
}

struct RowCase {
    int row;
    bool ranged;
    bool acts;  // takes a turn, rather than only firing its turn-start moment
};

class TurnByRowTest : public CampTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TurnByRowTest, DeeperRowsOnlyFireTurnStartUnlessTheyHaveRangedDamage) {
    const RowCase& c = GetParam();
    MakePlayer();
    UnitPtr unit = Enemy(0, c.row);
    unit->SetBasicAttribute(AttributeType::RangedDamage, c.ranged ? 1.0f : 0.0f);
    unit->UpdateStatus();
    int turnEnds = 0;
    EventManager::OnTurnEndEvent.Join(this, 9, [&](UnitPtr u) { turnEnds += u == unit; });

    game->SetState(GameState::TurnEnd);  // a battle in progress
    EventManager::TurnStart(unit);

    const auto moments = game->SelfUnitMoments();
    ASSERT_FALSE(moments.empty());
    EXPECT_EQ(moments.front(), std::make_pair(unit->objectID, TriggerState::TurnStart));
    EXPECT_EQ(game->selectedUnit == unit, c.acts);
    EXPECT_EQ(turnEnds, c.acts ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, TurnByRowTest,
                         ::testing::Values(RowCase{0, false, true}, RowCase{1, false, false},
                                           RowCase{1, true, true}, RowCase{2, true, false},
                                           RowCase{3, true, false}));

TEST_F(CampTest, WithNoEnemyLeftTheRoundEndsAndANewOneGivesThePlayer) {
    UnitPtr player = MakePlayer();
    Act(player);
    EXPECT_EQ(camp->GetNextUnit(), nullptr);
    EXPECT_EQ(camp->NewRound(), player);
}

// The player's life is its card count unless the health modifier is on: a basic HealthPoint worn
// to 0 by hits left it out of every new round, and the enemies took turns forever.
TEST_F(CampTest, APlayerWithCardsLeftActsEachRoundWhateverItsHealthAttributeSays) {
    for (bool healthModifier : {false, true}) {
        SCOPED_TRACE(healthModifier);
        UnitPtr player = MakePlayer();
        player->SetBasicAttribute(AttributeType::C_PlayHaveHP, healthModifier ? 1.0f : 0.0f);
        player->SetBasicAttribute(AttributeType::HealthPoint, 0);
        player->UpdateStatus();
        Act(player);
        EXPECT_EQ(camp->NewRound(), healthModifier ? nullptr : player);
        camp->RemoveUnit(player, UnitState::Dead);
    }
}

TEST_F(CampTest, AUnitSummonedDuringTheRoundActsWhenItsPlaceComes) {
    UnitPtr player = MakePlayer();
    UnitPtr front = Enemy(1, 0);
    Act(player);
    Act(front);
    EXPECT_EQ(camp->GetNextUnit(), nullptr);
    UnitPtr late = Enemy(0, 0);
    EXPECT_EQ(camp->GetNextUnit(), late);
}

TEST_F(CampTest, TurnsFollowTheUnitsOwnPlacesAndTiesGoByMaking) {
    UnitPtr player = MakePlayer();
    struct Placed {
        int col, row;     // the slot it stands in
        float toCol = 0;  // the place it is told it has, when told
        float toRow = 0;
        bool told = false;
    };
    // Made in this order; told places disagree with the slots, and two pairs
    // of units end up sharing a place.
    const std::vector<Placed> cases = {
        {2, 1}, {0, 0}, {2, 0, 0, 0, true}, {1, 1, 2, 0, true}, {0, 2}, {1, 0, 2, 1, true},
    };
    struct Made {
        UnitPtr unit;
        float place;
    };
    std::vector<Made> made;
    for (const Placed& c : cases) {
        UnitPtr u = Enemy(c.col, c.row);
        if (c.told) {
            u->SetBasicAttribute(AttributeType::PosCol, c.toCol);
            u->SetBasicAttribute(AttributeType::PosRow, c.toRow);
        }
        made.push_back({u, c.told ? c.toCol + 10 * c.toRow : c.col + 10.0f * c.row});
    }
    made.push_back({player, -11});
    std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) {
        if (a.place != b.place) return a.place < b.place;
        return a.unit->objectID < b.unit->objectID;
    });
    std::vector<int> expected;
    for (const Made& m : made) expected.push_back(m.unit->objectID);
    EXPECT_EQ(TurnOrder(), expected);

    // A place that is no number still leaves every unit one turn a round.
    made[2].unit->SetBasicAttribute(AttributeType::PosCol, std::numeric_limits<float>::quiet_NaN());
    camp->ClearActed();
    std::vector<int> everyone = expected;
    std::vector<int> order = TurnOrder();
    std::sort(everyone.begin(), everyone.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, everyone);
}

TEST_F(CampTest, TriggerAllUnitGoesFastestFirstWithTiesInTurnOrder) {
    UnitPtr player = MakePlayer();
    UnitPtr slowFront = Enemy(0, 0), fastBack = Enemy(0, 2), tieA = Enemy(2, 0), tieB = Enemy(1, 1);
    UnitPtr tooFar = Enemy(1, 3);
    auto speed = [](const UnitPtr& u, float s) {
        u->SetBasicAttribute(AttributeType::Speed, s);
        u->UpdateStatus();
    };
    speed(slowFront, 1);
    speed(fastBack, 9);
    speed(tieA, 5);
    speed(tieB, 5);
    speed(player, 5);
    const TriggerTime t = TriggerTime::When(UnitType::Self, TriggerState::BattleStart);
    // The card has an effect for the moment, so that the walk of the piles
    // hands it over.
    ItemPtr card = Card(1);
    card->effects.push_back(EmptyEffectAt(t));
    Put(cards->handCards, {card}, TargetPileType::Hand);

    camp->TriggerAllUnit(nullptr, t);

    std::vector<int> units;
    for (const auto& m : game->UnitMoments()) units.push_back(m.first);
    EXPECT_THAT(units, ElementsAre(fastBack->objectID, player->objectID, tieA->objectID,
                                   tieB->objectID, slowFront->objectID));
    // Then the cards, then the skill queue.
    ASSERT_FALSE(game->fired.empty());
    EXPECT_EQ(game->fired.back().what, "card");
    EXPECT_EQ(game->skillPoolRuns, 1);
    (void)tooFar;
}

TEST_F(CampTest, TriggerAllUnitOrdersAFullWideBoardBySpeedThenPlaceThenMaking) {
    Board(6, 3);
    UnitPtr player = MakePlayer();
    player->SetBasicAttribute(AttributeType::Speed, 4);
    // Made column by column from the back, so that the order of making is
    // not the turn order; speeds repeat so that most units tie.
    struct Made {
        UnitPtr unit;
        float speed, place;
    };
    std::vector<Made> board;
    for (int col = 5; col >= 0; --col)
        for (int row = 2; row >= 0; --row) {
            UnitPtr u = Enemy(col, row);
            const float speed = static_cast<float>((col * 3 + row) % 4);
            u->SetBasicAttribute(AttributeType::Speed, speed);
            board.push_back({u, speed, static_cast<float>(col + 10 * row)});
        }
    // Two units told to stand at one place tie on it too: the one made first goes first.
    for (int k : {0, 5}) {
        board[k].unit->SetBasicAttribute(AttributeType::Speed, 7);
        board[k].unit->SetBasicAttribute(AttributeType::PosCol, 0);
        board[k].unit->SetBasicAttribute(AttributeType::PosRow, 0);
        board[k].speed = 7;
        board[k].place = 0;
    }
    board.push_back({player, 4, -11});
    std::stable_sort(board.begin(), board.end(), [](const Made& a, const Made& b) {
        if (a.speed != b.speed) return a.speed > b.speed;
        if (a.place != b.place) return a.place < b.place;
        return a.unit->objectID < b.unit->objectID;
    });
    std::vector<int> expected;
    for (const Made& m : board) expected.push_back(m.unit->objectID);
    ASSERT_EQ(expected.size(), 19u);

    const TriggerTime t = TriggerTime::When(UnitType::Anyone, TriggerState::DrawCard);
    camp->TriggerAllUnit(nullptr, t);
    std::vector<int> units;
    for (const auto& m : game->UnitMoments()) units.push_back(m.first);
    EXPECT_EQ(units, expected);
}

TEST_F(CampTest, ASpeedThatIsNoNumberStillFiresEveryUnitOnce) {
    UnitPtr player = MakePlayer();
    UnitPtr a = Enemy(0, 0), b = Enemy(1, 0), c = Enemy(2, 1);
    b->SetBasicAttribute(AttributeType::Speed, std::numeric_limits<float>::quiet_NaN());
    c->SetBasicAttribute(AttributeType::Speed, 3);
    camp->TriggerAllUnit(nullptr, TriggerTime::When(UnitType::Anyone, TriggerState::DrawCard));
    std::vector<int> units;
    for (const auto& m : game->UnitMoments()) units.push_back(m.first);
    EXPECT_THAT(units, ::testing::UnorderedElementsAre(player->objectID, a->objectID, b->objectID,
                                                       c->objectID));
}

TEST_F(CampTest, UnitsAlikeInSpeedPlaceAndIdentifierFireAsTheBoardListsThem) {
    UnitPtr player = MakePlayer();
    // Two units of row 0 told to stand at one place under one identifier:
    // nothing tells them apart, and the board lists the last column first.
    UnitPtr left = Enemy(0, 0), right = Enemy(2, 0), behind = Enemy(1, 1);
    right->SetBasicAttribute(AttributeType::PosCol, 0);
    right->objectID = left->objectID;
    for (const bool turns : {false, true}) {
        game->fired.clear();
        std::vector<UnitPtr> order;
        if (turns) {
            for (int guard = 0; guard < 10; ++guard) {
                UnitPtr u = camp->GetNextUnit();
                if (!u) break;
                order.push_back(u);
                Act(u);
            }
        } else {
            camp->TriggerAllUnit(nullptr,
                                 TriggerTime::When(UnitType::Anyone, TriggerState::DrawCard));
            for (const Fired& f : game->fired)
                if (f.what == "unit") order.push_back(f.unit);
        }
        EXPECT_THAT(order, ElementsAre(player, right, left, behind))
            << (turns ? "turns" : "a moment");
    }
}

TEST_F(CampTest, AMomentFiredWhileAnotherFiresAndTheNextMomentSeeTheBoardAsItStands) {
    UnitPtr player = MakePlayer();
    UnitPtr front = Enemy(0, 0), back = Enemy(0, 1);
    front->SetBasicAttribute(AttributeType::Speed, 2);
    const TriggerTime outer = TriggerTime::When(UnitType::Anyone, TriggerState::DrawCard);
    const TriggerTime inner = TriggerTime::When(UnitType::Anyone, TriggerState::DiscardCard);
    const TriggerTime next = TriggerTime::When(UnitType::Anyone, TriggerState::UseSkillCard);
    // The card has an effect for each moment, so that the walks of the piles
    // hand it over.
    ItemPtr card = Card(1);
    for (const TriggerTime& moment : {outer, inner, next}) {
        card->effects.push_back(EmptyEffectAt(moment));
    }
    Put(cards->handCards, {card}, TargetPileType::Hand);
    // The card's trigger of the outer moment fires the inner one, once.
    bool nested = false;
    game->onTriggerItem = [&](const ItemPtr&, const TriggerTime& t) {
        if (t != outer || nested) return;
        nested = true;
        camp->TriggerAllUnit(nullptr, inner);
    };
    camp->TriggerAllUnit(nullptr, outer);
    game->onTriggerItem = nullptr;
    // A unit that leaves between moments is not fired by the next.
    camp->RemoveUnit(back, UnitState::Dead);
    camp->TriggerAllUnit(nullptr, next);

    using Moment = std::pair<int, TriggerState>;
    EXPECT_THAT(game->UnitMoments(),
                ElementsAre(Moment{front->objectID, TriggerState::DrawCard},
                            Moment{player->objectID, TriggerState::DrawCard},
                            Moment{back->objectID, TriggerState::DrawCard},
                            Moment{front->objectID, TriggerState::DiscardCard},
                            Moment{player->objectID, TriggerState::DiscardCard},
                            Moment{back->objectID, TriggerState::DiscardCard},
                            Moment{front->objectID, TriggerState::UseSkillCard},
                            Moment{player->objectID, TriggerState::UseSkillCard}));
    EXPECT_EQ(game->skillPoolRuns, 3);
}

TEST_F(CampTest, ACardsOwnWorkBetweenTheSweepsOfOneMoveIsSeenByTheNextCardsSweep) {
    UnitPtr player = MakePlayer();
    UnitPtr front = Enemy(0, 0), back = Enemy(0, 1);
    front->SetBasicAttribute(AttributeType::Speed, 2);
    const TriggerTime own = TriggerTime::When(UnitType::Self, TriggerState::ToDiscard);
    const TriggerTime sweep = TriggerTime::When(UnitType::Anyone, TriggerState::ToDiscard);
    // The last card moved is fired first and has work of its own at the
    // moment; the first has none, and nor has the card left in the hand yet.
    ItemPtr first = Card(1), last = Card(2), held = Card(3);
    last->effects.push_back(EmptyEffectAt(own));
    Put(cards->discardCards, {first, last}, TargetPileType::Discard);
    Put(cards->handCards, {held}, TargetPileType::Hand);
    // The last card's work takes a unit off the board and gives the held
    // card work at the sweeps' moment.
    game->onTriggerItem = [&](const ItemPtr& card, const TriggerTime& t) {
        if (card != last || t != own) return;
        camp->RemoveUnit(back, UnitState::Dead);
        held->effects.push_back(EmptyEffectAt(sweep));
    };
    game->GameManager::MoveCardTrigger({first, last}, own);
    game->onTriggerItem = nullptr;

    using Moment = std::pair<int, TriggerState>;
    EXPECT_THAT(game->UnitMoments(),
                ElementsAre(Moment{front->objectID, TriggerState::ToDiscard},
                            Moment{player->objectID, TriggerState::ToDiscard},
                            Moment{back->objectID, TriggerState::ToDiscard},
                            Moment{front->objectID, TriggerState::ToDiscard},
                            Moment{player->objectID, TriggerState::ToDiscard}));
    std::vector<ItemPtr> fired;
    for (const Fired& f : game->fired)
        if (f.what == "card") fired.push_back(f.cards[0]);
    EXPECT_THAT(fired, ElementsAre(last, held));
    EXPECT_EQ(game->skillPoolRuns, 2);
}

TEST_F(CampTest, CreatePlayerBuildsTheCharacterFromTheRun) {
    auto carried = std::make_shared<Status>();
    carried->AddData(DataType::Attribute, static_cast<int>(AttributeType::Coin), 40);
    carried->AddData(DataType::Attribute, static_cast<int>(AttributeType::SkillPoint), 2);
    auto effect = std::make_shared<Effect>();
    int shownPoints = -1;
    BattleServices::Hooks h;
    h.getRun = [&] {
        BattleServices::RunRecord run;
        run.unitID = kCharacter;
        run.playerStatus = carried;
        run.playerEffects = {effect};
        return run;
    };
    h.showSkillPointCount = [&](int p) { shownPoints = p; };
    BattleServices::Install(h);

    camp->CreatePlayer();

    ASSERT_NE(camp->player, nullptr);
    EXPECT_EQ(game->player, camp->player);
    EXPECT_EQ(camp->player->ID, kCharacter);
    EXPECT_EQ(camp->player->GetBasicAttribute(AttributeType::PosRow), -1);
    EXPECT_EQ(camp->player->GetBasicAttribute(AttributeType::Coin), 40);
    EXPECT_EQ(camp->player->GetBasicAttribute(AttributeType::EventRandomEquipCoin), 10);
    EXPECT_EQ(shownPoints, 2);
    ASSERT_FALSE(camp->player->effects.empty());
    EXPECT_EQ(camp->player->effects.back(), effect);
    EXPECT_FALSE(cards->allCards.empty());
    EXPECT_THAT(Violations(), IsEmpty());
}

}  // namespace
}  // namespace tovran::test
