#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "RecordWorld.h"
#include "data/Utility.h"

namespace tovran {
namespace {

using test::RecordWorld;
using AT = AttributeType;
using VO = ValueOperation;

class ItemTest : public RecordWorld {
protected:
    // A skill of the table that deals `damage` as a standing effect.
    SkillPtr DamageSkill(int id, float damage) {
        auto s = std::make_shared<Skill>();
        s->ID = id;
        s->name = "Skill" + std::to_string(id);
        s->effects.push_back(MakeEffect({Attr(AT::Damage, damage)}));
        skillTable[id] = s;
        return s;
    }
    static void GiveSkill(const ItemPtr& card, int skillID, float repeat = 1) {
        card->itemSkills->AddData(DataType::Skill, skillID, repeat);
    }
    // A battle with a player dealing 2 and two cards in hand, and an attack
    // card costing 1, rebuilt once.
    ItemPtr StartWithAnAttackCard() {
        StartBattle();
        MakePlayer()->SetBasicAttribute(AT::Damage, 2);
        cards->handCards = {MakeCard(4), MakeCard(5)};
        cards->NotePileChange();
        ItemPtr card = MakeCard(1, CardAbilityType::Attack);
        card->SetBasicAttribute(AT::CostEnergy, 1);
        return card;
    }
    UIFightItem* GiveWidget(const ItemPtr& card) {
        auto* w = engine::GameObject::Create("Card")->AddComponent<UIFightItem>();
        w->item = card;
        card->uiFightItem = w;
        return w;
    }
    // The status's entries in list order, as kind, number, value and value type.
    static std::vector<std::tuple<DataType, int, float, ValueType>> EntriesOf(const StatusPtr& s) {
        std::vector<std::tuple<DataType, int, float, ValueType>> out;
        for (const DataPtr& d : s->GetDataList())
            if (d) out.emplace_back(d->dataType, d->ID, d->value, d->valueType);
        return out;
    }
    // An attack card costing 2 whose damage is three times the hand's size.
    static ItemPtr MakeHandCountingCard() {
        ItemPtr card = MakeCard(1, CardAbilityType::Attack);
        card->SetBasicAttribute(AT::CostEnergy, 2);
        card->basicStatus->AddData(
            Attr(AT::Damage, static_cast<float>(AT::CurHandCardCount), ValueType::SpecialValue));
        card->basicStatus->list.back()->multiple = 3;
        return card;
    }
    // A battle with two cards in hand and two in the library, the last a
    // curse, in which the player's first gathering is over: it adds to the
    // player's own values, and a first card takes that, so that two counting
    // cards made afterwards see the same. `ready` is run on the player first.
    template <class Ready>
    void StartCountingBattle(const Ready& ready) {
        StartBattle();
        ready(MakePlayer());
        cards->libraryCards = {MakeCard(7), MakeCard(8, CardAbilityType::Curse)};
        cards->handCards = {MakeCard(4), MakeCard(5)};
        MakeHandCountingCard()->UpdateStatus();
    }
};

TEST_F(ItemTest, CloneCopiesContentAndLeavesTheOriginalAlone) {
    ItemPtr card = MakeCard(12);
    card->cardRareType = CardRareType::Rarely;
    card->SetBasicAttribute(AT::CostEnergy, 2);
    card->effects.push_back(MakeEffect({Attr(AT::Damage, 3)}));
    card->effectsSummonCard.push_back(MakeEffect({Attr(AT::Damage, 3)}));
    card->useConditions->AddCondition(Cond(AT::Energy, VO::GreaterThan, 0));
    card->buffs.push_back(MakeBuff(10, 2));
    card->canPlay = false;
    ItemPtr replacement = MakeCard(13);
    card->replaceItem = replacement;

    ItemPtr c = card->Clone();
    EXPECT_EQ(c->ID, 12);
    EXPECT_EQ(c->cardRareType, CardRareType::Rarely);
    EXPECT_EQ(c->GetBasicAttribute(AT::CostEnergy), 2);
    EXPECT_EQ(c->replaceItem, replacement);  // a reference, shared
    EXPECT_TRUE(c->GetDamageStr().empty());
    EXPECT_TRUE(c->canPlay);
    EXPECT_EQ(c->curStatus->Count(), 0u);

    c->SetBasicAttribute(AT::CostEnergy, 5);
    c->effects[0]->status->list[0]->value = 9;
    c->effectsSummonCard[0]->status->list[0]->value = 9;
    c->useConditions->list.clear();
    c->buffs[0]->times = 1;
    EXPECT_EQ(card->GetBasicAttribute(AT::CostEnergy), 2);
    EXPECT_EQ(card->effects[0]->status->list[0]->value, 3);
    EXPECT_EQ(card->effectsSummonCard[0]->status->list[0]->value, 3);
    EXPECT_EQ(card->useConditions->list.size(), 1u);
    EXPECT_EQ(card->buffs[0]->times, 2);
}

TEST_F(ItemTest, AReplacementAnswersForTheCardUntilItsBuffGoes) {
    ItemPtr card = MakeCard(12, CardAbilityType::Attack);
    ItemPtr stand = MakeCard(30, CardAbilityType::Curse);
    card->SetReplaceItem(stand);
    EXPECT_EQ(card->GetID(), 30);
    EXPECT_EQ(card->GetName(), "CardName30");
    EXPECT_EQ(card->GetCardAbilityType(), CardAbilityType::Curse);

    BuffPtr b = MakeBuff(5, 1);
    b->effects.push_back(MakeEffect({Attr(AT::ReplaceCard, 30)}));
    card->buffs.push_back(b);
    card->TriggerBuff(TriggerTime::When(UnitType::Self, TriggerState::TurnEnd));
    EXPECT_TRUE(card->buffs.empty());
    EXPECT_EQ(card->GetID(), 12);
    EXPECT_EQ(card->GetCardAbilityType(), CardAbilityType::Attack);
}

TEST_F(ItemTest, ALoopOfReplacementsIsCut) {
    engine::LogCapture log;
    ItemPtr a = MakeCard(1), b = MakeCard(2);
    a->replaceItem = b;
    b->replaceItem = a;
    // The walk stops after a fixed, even number of steps: each card of a
    // two-card loop ends on itself.
    EXPECT_EQ(a->GetID(), 1);
    EXPECT_EQ(b->GetID(), 2);
    EXPECT_TRUE(log.Contains("Item 1: replacement cards form a loop"));
    b->replaceItem.reset();
}

TEST_F(ItemTest, NamesShowTheLevel) {
    struct Row {
        float level, maxLevel;
        const char* expected;
    };
    const Row rows[] = {{0, 0, "CardName1"},
                        {-1, 3, "CardName1"},
                        {1, 1, "CardName1 +"},
                        {3, 2, "CardName1 +3"},
                        {3, 1, "CardName1 +"}};
    for (const Row& r : rows) {
        ItemPtr card = MakeCard(1);
        card->SetBasicAttribute(AT::CardLevel, r.level);
        card->SetBasicAttribute(AT::MaxCardLevel, r.maxLevel);
        card->UpdateStatus();
        EXPECT_EQ(card->GetName(), r.expected) << r.level << " " << r.maxLevel;
        EXPECT_EQ(card->GetNameColor(),
                  r.level < 1 ? Utility::colorCardNameNormal : Utility::colorCardNameUpgrade);
    }
}

TEST_F(ItemTest, EnergyAndUseConditions) {
    UnitPtr player = MakePlayer();
    player->SetBasicAttribute(AT::Energy, 1);
    ItemPtr card = MakeCard(1);
    card->SetBasicAttribute(AT::CostEnergy, 2);
    card->UpdateStatus();
    EXPECT_FALSE(card->IsEnergySatisfied());
    EXPECT_FALSE(card->IsUseConditionsSatisfied());
    energyRestriction = false;
    EXPECT_TRUE(card->IsEnergySatisfied());
    EXPECT_TRUE(card->IsUseConditionsSatisfied());
    card->useConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    EXPECT_FALSE(card->IsUseConditionsSatisfied());
    // Trigger conditions: none means never.
    EXPECT_FALSE(card->isTriggerConditionsSatisfied(nullptr));
    card->triggerConditions->AddCondition(Cond(AT::CostEnergy, VO::EqualTo, 2));
    EXPECT_TRUE(card->isTriggerConditionsSatisfied(nullptr));
}

TEST_F(ItemTest, StatusBuildsFromTheCardThePlayerAndTheirStandingEffects) {
    StartBattle();
    UnitPtr player = MakePlayer();
    player->SetBasicAttribute(AT::EquipmentDisable, 1);
    player->effects.push_back(MakeEffect({Attr(AT::Damage, 2)}));
    ItemPtr card = MakeCard(1, CardAbilityType::Skill);
    card->SetBasicAttribute(AT::Damage, 3);
    card->effects.push_back(MakeEffect({Attr(AT::Defense, 1)}));
    card->effects.push_back(
        MakeEffect({Attr(AT::Dodge, 1)}, TriggerTime::When(UnitType::Self, TriggerState::UseCard)));
    card->UpdateStatus();
    EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Damage), 5);
    EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Defense), 1);
    EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Dodge), 0);
    EXPECT_EQ(card->GetDisplayStatus()->GetAttribute(AT::Damage), 3);
    EXPECT_EQ(card->GetDisplayStatus()->GetAttribute(AT::Defense), 1);

    // A summon card takes the player's EquipmentDisable instead of their effects.
    ItemPtr summon = MakeCard(2);
    summon->SetBasicAttribute(AT::Summon, 1);
    summon->UpdateStatus();
    EXPECT_EQ(summon->GetStatus()->GetAttribute(AT::Damage), 0);
    EXPECT_EQ(summon->GetStatus()->GetAttribute(AT::EquipmentDisable), 1);
}

// A rebuilt status lists the card's basic entries, empty slots included, then
// the player's. With a player, a value the card's basic status holds only as
// what it combines to is not carried over; with none, it is.
TEST_F(ItemTest, TheStatusListsTheCardsEntriesThenThePlayersAndTheirValues) {
    struct Case {
        const char* name;
        bool player;
        bool emptySlot;
        float damage, dodge;
    };
    const Case cases[] = {
        {"with a player", true, false, 5, 0},
        {"with a player and an empty slot", true, true, 5, 0},
        {"without a player", false, false, 3, 9},
        {"without a player, with an empty slot", false, true, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitPtr player = c.player ? MakePlayer() : nullptr;
        if (player) player->SetBasicAttribute(AT::Damage, 2);
        ItemPtr card = MakeCard(1);
        card->SetBasicAttribute(AT::Damage, 3);
        if (c.emptySlot) card->basicStatus->list.push_back(nullptr);
        card->SetBasicAttribute(AT::Defense, 1);
        card->basicStatus->SetAttributeTempValue(AT::Dodge, 9);
        card->UpdateStatus();

        std::vector<DataPtr> expected = card->basicStatus->list;
        if (player)
            expected.insert(expected.end(), player->basicStatus->list.begin(),
                            player->basicStatus->list.end());
        EXPECT_EQ(card->curStatus->list, expected);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Damage), c.damage);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Defense), 1);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Dodge), c.dodge);

        // Rebuilt again, the card ends the same.
        card->UpdateStatus();
        EXPECT_EQ(card->curStatus->list, expected);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Dodge), c.dodge);
        if (game) game->player.reset();
    }
}

// A card marked stale shows the player's new values at its next use, its
// damage text too, however many times it was marked before; a card on screen
// is rebuilt at once.
TEST_F(ItemTest, AMarkedCardShowsThePlayersNewValuesHoweverOftenMarked) {
    struct Case {
        const char* name;
        bool onScreen;
        int marks;
    };
    const Case cases[] = {
        {"marked once", false, 1},
        {"marked twice", false, 2},
        {"marked three times", false, 3},
        {"on screen, marked twice", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle();
        UnitPtr player = MakePlayer();
        player->SetBasicAttribute(AT::Damage, 2);
        DamageSkill(100, 6);
        auto makeCard = [] {
            ItemPtr card = MakeCard(1, CardAbilityType::Attack);
            card->SetBasicAttribute(AT::Damage, 3);
            GiveSkill(card, 100);
            return card;
        };
        ItemPtr card = makeCard();
        if (c.onScreen) GiveWidget(card);
        card->UpdateStatus();
        ASSERT_EQ(card->GetStatus()->GetAttribute(AT::Damage), 5);
        const std::string before = card->GetDamageStr();

        player->SetBasicAttribute(AT::Damage, 4);
        player->effects.push_back(MakeEffect(
            {Attr(AT::Damage, 3)}, TriggerTime::When(UnitType::Self, TriggerState::Attack)));
        // Not marked, the card keeps what it was built from.
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Damage), 5);
        for (int i = 0; i < c.marks; ++i) card->MarkStatusStale();
        EXPECT_EQ(card->curStatus->IsStale(), !c.onScreen);

        ItemPtr fresh = makeCard();
        fresh->UpdateStatus();
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Damage), 7);
        EXPECT_FALSE(card->curStatus->IsStale());
        EXPECT_EQ(card->GetDamageStr(), fresh->GetDamageStr());
        EXPECT_NE(card->GetDamageStr(), before);
    }
}

// One value read from a card that is due a rebuild, or was just rebuilt, or
// its status handed on as built, leaves the card's status as a full read at
// that moment would have: the same value, and once anything reads the
// status, the same entries in the same order, with the battle's counts as
// they were then, even after the piles have changed. The value itself may be
// a count, refer to one, or have no entry at all.
TEST_F(ItemTest, AValueReadAloneLeavesTheStatusAFullReadWouldHaveLeft) {
    struct Case {
        const char* name;
        bool rebuiltJustBefore;
        bool handedOn;
        AT read;
        float expected;
    };
    const Case cases[] = {
        {"a plain value of a stale card", false, false, AT::CostEnergy, 2},
        {"a plain value of a card just rebuilt", true, false, AT::CostEnergy, 2},
        {"a count of a stale card", false, false, AT::CurHandCardCount, 2},
        {"a count of a card just rebuilt", true, false, AT::CurHandCardCount, 2},
        {"a value made of a count", false, false, AT::Damage, 6},
        {"a value made of a count, just rebuilt", true, false, AT::Damage, 6},
        {"a value with no entry of a card just rebuilt", true, false, AT::KeyWordVanish, 0},
        {"a stale card's status handed on", false, true, AT::CurHandCardCount, 2},
        {"a rebuilt card's status handed on", true, true, AT::CostEnergy, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCountingBattle([](const UnitPtr&) {});
        ItemPtr alone = MakeHandCountingCard();
        ItemPtr full = MakeHandCountingCard();
        for (const ItemPtr& card : {alone, full}) {
            card->UpdateStatus();
            if (!c.rebuiltJustBefore) card->MarkStatusStale();
        }
        StatusPtr handed;
        if (c.handedOn) {
            handed = alone->BuiltStatus();
            EXPECT_EQ(handed, alone->curStatus);
        } else {
            EXPECT_EQ(alone->CurrentValue(c.read), c.expected);
        }
        EXPECT_EQ(full->GetStatus()->GetAttribute(c.read), c.expected);

        // The piles change with neither card marked: both keep the counts
        // they were built with.
        cards->handCards.push_back(MakeCard(6));
        cards->libraryCards.pop_back();
        EXPECT_EQ(EntriesOf(alone->GetStatus()), EntriesOf(full->GetStatus()));
        for (const AT count : {AT::CurHandCardCount, AT::CurLibraryCardCount,
                               AT::CurLibraryCurseCardCount, AT::Damage, AT::CostEnergy}) {
            EXPECT_EQ(alone->GetStatus()->GetAttribute(count),
                      full->GetStatus()->GetAttribute(count));
        }
        EXPECT_EQ(alone->GetStatus()->GetAttribute(AT::CurHandCardCount), 2);
        if (handed) {
            EXPECT_EQ(handed->GetAttribute(c.read), c.expected);
        }
        EXPECT_FALSE(alone->curStatus->IsStale());
        if (game) game->player.reset();
    }
}

// A basic value set on a card that is due a rebuild, or whose battle-wide
// values are still held, leaves the card's status as a full read after the
// setting would have, with the value noted over it: the value set is read
// over what the entries combine to, and once anything reads the status, the
// entries, their order and the battle's counts are as they were at the
// setting, even after the piles have changed.
TEST_F(ItemTest, ABasicValueSetOnAStaleCardLeavesWhatSettingItAfterAFullReadWould) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked stale" : "its battle-wide values held");
        StartCountingBattle(
            [](const UnitPtr& player) { player->SetBasicAttribute(AT::Defense, 2); });
        ItemPtr alone = MakeHandCountingCard();
        ItemPtr full = MakeHandCountingCard();
        for (const ItemPtr& card : {alone, full}) {
            card->UpdateStatus();
            if (marked) card->MarkStatusStale();
        }
        alone->SetBasicAttribute(AT::Defense, 1);
        full->basicStatus->SetAttribute(AT::Defense, 1);
        full->GetStatus()->SetAttributeTempValue(AT::Defense, 1);
        EXPECT_EQ(alone->CurrentValue(AT::Defense), 1);
        EXPECT_EQ(full->CurrentValue(AT::Defense), 1);

        cards->handCards.push_back(MakeCard(6));
        cards->libraryCards.pop_back();
        EXPECT_EQ(EntriesOf(alone->GetStatus()), EntriesOf(full->GetStatus()));
        for (const AT value : {AT::Defense, AT::CurHandCardCount, AT::CurLibraryCardCount,
                               AT::CurLibraryCurseCardCount, AT::Damage, AT::CostEnergy}) {
            EXPECT_EQ(alone->GetStatus()->GetAttribute(value),
                      full->GetStatus()->GetAttribute(value));
        }
        EXPECT_EQ(alone->GetStatus()->GetAttribute(AT::Defense), 1);
        EXPECT_EQ(alone->GetStatus()->GetAttribute(AT::Damage), 6);
        if (game) game->player.reset();
    }
}

// A card rebuilt and then marked stale again before anything read it is
// rebuilt in full at its next use, with the battle's counts of that moment
// and the player's new values.
TEST_F(ItemTest, ACardMarkedAgainAfterARebuildIsRebuiltInFull) {
    for (const bool readAlone : {false, true}) {
        SCOPED_TRACE(readAlone ? "one value read" : "nothing read");
        ItemPtr card = StartWithAnAttackCard();
        UnitPtr player = game->player;
        card->UpdateStatus();
        if (readAlone) {
            EXPECT_EQ(card->CurrentValue(AT::CostEnergy), 1);
        }
        card->MarkStatusStale();
        cards->handCards.push_back(MakeCard(6));
        cards->NotePileChange();
        player->SetBasicAttribute(AT::Damage, 4);
        EXPECT_EQ(card->CurrentValue(AT::CostEnergy), 1);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::CurHandCardCount), 3);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Damage), 4);
        ItemPtr fresh = MakeCard(1, CardAbilityType::Attack);
        fresh->SetBasicAttribute(AT::CostEnergy, 1);
        fresh->UpdateStatus();
        EXPECT_EQ(card->GetStatus()->Count(), fresh->GetStatus()->Count());
        if (game) game->player.reset();
    }
}

// A card marked stale twice, then used in any way, is marked in full by the
// next mark: its next use shows the player's, the battle's and its own new
// values, its description too.
TEST_F(ItemTest, AUseBetweenMarksLeavesTheNextMarkToTakeEffect) {
    struct Case {
        const char* name;
        void (*use)(const ItemPtr&);
    };
    const Case cases[] = {
        {"its status read", [](const ItemPtr& c) { c->GetStatus(); }},
        {"one value read", [](const ItemPtr& c) { c->CurrentValue(AT::CostEnergy); }},
        {"its status handed on", [](const ItemPtr& c) { c->BuiltStatus(); }},
        {"its damage text shown", [](const ItemPtr& c) { c->GetDamageStr(); }},
        {"its description shown", [](const ItemPtr& c) { c->GetDisplayStatus(); }},
        {"rebuilt", [](const ItemPtr& c) { c->UpdateStatus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPtr card = StartWithAnAttackCard();
        UnitPtr player = game->player;
        card->SetBasicAttribute(AT::Defense, 1);
        card->UpdateStatus();
        card->MarkStatusStale();
        card->MarkStatusStale();
        c.use(card);

        player->SetBasicAttribute(AT::Damage, 4);
        cards->handCards.push_back(MakeCard(6));
        cards->NotePileChange();
        card->basicStatus->SetAttribute(AT::Defense, 3);
        card->MarkStatusStale();
        EXPECT_TRUE(card->curStatus->IsStale());
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Damage), 4);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::CurHandCardCount), 3);
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Defense), 3);
        EXPECT_EQ(card->GetDisplayStatus()->GetAttribute(AT::Defense), 3);
        if (game) game->player.reset();
    }
}

TEST_F(ItemTest, TheWidgetRefreshesUnlessTheCardLiesInTheArmourPile) {
    UnitPtr player = MakePlayer();
    player->SetBasicAttribute(AT::Energy, 3);
    ItemPtr card = MakeCard(1);
    card->SetBasicAttribute(AT::CostEnergy, 2);
    card->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(ToInt(TargetPileType::Hand)));
    UIFightItem* w = GiveWidget(card);
    card->UpdateStatus();
    EXPECT_EQ(w->shownName, "CardName1");
    EXPECT_EQ(w->shownCost, "2");
    EXPECT_TRUE(w->costVisible);
    EXPECT_TRUE(w->highlight);
    w->SetInteractive(false);
    EXPECT_FALSE(w->highlight);

    card->SetName("Renamed");
    card->SetBasicAttribute(AT::CurCardPosition,
                            static_cast<float>(ToInt(TargetPileType::Discard)));
    card->UpdateStatus();
    EXPECT_EQ(w->shownName, "CardName1");
    discardButtonCard = w;
    card->UpdateStatus();
    EXPECT_EQ(w->shownName, "Renamed");
}

TEST_F(ItemTest, DamageTextComparesWithTheBaseDamage) {
    StartBattle();
    UnitPtr player = MakePlayer();
    player->effects.push_back(
        MakeEffect({Attr(AT::Damage, 2)}, TriggerTime::When(UnitType::Self, TriggerState::Attack)));
    DamageSkill(100, 6);
    DamageSkill(101, 4);
    DamageSkill(347, 9);  // left out of the text
    ItemPtr card = MakeCard(1, CardAbilityType::Attack);
    GiveSkill(card, 347);
    GiveSkill(card, 101, 3);
    GiveSkill(card, 100);
    card->UpdateStatus();
    // Skills last first: 100 (6 + 2 from the player, higher: green), then 101
    // three times (4 + 2).
    EXPECT_EQ(card->GetDamageStr(),
              "<color=#49D050>8</color><color=#FFFF00><size=18>|</size></color>"
              "<color=#49D050>6</color>x<size=24>3</size>");

    // Shown at base when asked; a skill card has no damage text.
    card->SetBasicAttribute(AT::ShowBasic, 1);
    card->UpdateStatus();
    EXPECT_EQ(card->GetDamageStr(), "6<color=#FFFF00><size=18>|</size></color>4x<size=24>3</size>");
    ItemPtr skillCard = MakeCard(2, CardAbilityType::Skill);
    GiveSkill(skillCard, 100);
    skillCard->UpdateStatus();
    EXPECT_TRUE(skillCard->GetDamageStr().empty());
}

TEST_F(ItemTest, ReadingTableSkillsLeavesThemUnchanged) {
    StartBattle();
    MakePlayer();
    SkillPtr table = DamageSkill(100, 6);
    // A gated standing effect whose AndRemove list would be consumed, and a
    // chance read from an attribute.
    EffectPtr gated = Gated(MakeEffect({Attr(AT::Damage, 1)}),
                            {Cond(AT::Damage, VO::GreaterThan, 0)}, ConditionOperation::AndRemove);
    table->effects.push_back(gated);
    EffectPtr chancy = MakeEffect({Attr(AT::Damage, 1)});
    chancy->chanceAttributeType = AT::CriticalChance;
    table->effects.push_back(chancy);
    ItemPtr card = MakeCard(1, CardAbilityType::Attack);
    card->SetBasicAttribute(AT::CriticalChance, 100);
    GiveSkill(card, 100);
    card->UpdateStatus();
    card->GetDamageStr();
    card->UpdateStatus();
    card->GetDamageStr();
    EXPECT_EQ(gated->triggerConditions->list.size(), 1u);
    EXPECT_EQ(chancy->chance, 100);
    // The chance read from the still-empty current status is 0: that effect stays out.
    EXPECT_EQ(card->GetDamageStr(), "7");
}

TEST_F(ItemTest, BaseAndCurrentDamageTestTheirConditionsApart) {
    StartBattle();
    UnitPtr player = MakePlayer();
    player->SetBasicAttribute(AT::Coin, 5);
    SkillPtr table = DamageSkill(100, 6);
    // +2 while the reader holds no coin: true of the card alone (base damage),
    // false once the player's values join (current damage). A consumable list
    // used up by the base must not pass the current damage.
    table->effects.push_back(Gated(MakeEffect({Attr(AT::Damage, 2)}),
                                   {Cond(AT::Coin, VO::LessThan, 1)},
                                   ConditionOperation::AndRemove));
    ItemPtr card = MakeCard(1, CardAbilityType::Attack);
    GiveSkill(card, 100);
    card->UpdateStatus();
    EXPECT_EQ(card->GetDamageStr(), "<color=#FB4E00>6</color>");
}

TEST_F(ItemTest, CardEffectsKeepTheirChanceWhenAtLeastTheDraw) {
    ItemPtr card = MakeCard(1);
    EffectPtr e = MakeEffect({Attr(AT::Damage, 1)});
    e->chance = 40;
    card->effects = {e};
    int kept = 0, dropped = 0;
    for (int i = 0; i < 40; ++i) {
        const int draw = NextDraw(SeedKey::None);
        EXPECT_EQ(card->GetEffects({}).size(), draw <= 40 ? 1u : 0u) << draw;
        (draw <= 40 ? kept : dropped)++;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
}

TEST_F(ItemTest, SummonCardsGatherTheirPilesAuras) {
    ItemPtr summon = MakeCard(1);
    ItemPtr otherSummon = MakeCard(2);
    otherSummon->effectsSummonCard.push_back(MakeEffect({Attr(AT::Damage, 1)}));
    ItemPtr inPile = MakeCard(3);
    inPile->effectsSummonCard.push_back(MakeEffect({Attr(AT::Defense, 1)}));
    ItemPtr gatedInPile = MakeCard(4);
    EffectPtr gated = MakeEffect({Attr(AT::Dodge, 1)});
    gated->auraConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    gatedInPile->effectsSummonCard.push_back(gated);
    cards->librarySummonCard = summon;
    cards->discardSummonCard = otherSummon;
    cards->libraryCards = {inPile, gatedInPile};
    EXPECT_EQ(summon->GetEffects({}).size(), 2u);
    EXPECT_EQ(otherSummon->GetEffects({}).size(),
              0u);  // its pile is empty, the other's auras are its own
}

TEST_F(ItemTest, CardBuffsCannotRemoveAndCopiesOfTableBuffs) {
    ItemPtr card = MakeCard(1);
    BuffPtr fixed = MakeBuff(10, 1, BuffType::CannotRemove);
    BuffPtr plain = MakeBuff(11, 1, BuffType::DeBuff);
    card->buffs = {fixed, plain};
    card->RemoveAllBuff();
    ASSERT_EQ(card->buffs.size(), 1u);
    EXPECT_FALSE(fixed->isRelease);
    fixed->isRelease = true;
    card->RemoveReleasedBuff();
    EXPECT_EQ(card->buffs.size(), 1u);

    // An AndRemove list keeps its progress on the caller's buff (a skill's
    // copy) from one try to the next; the table's record stays whole.
    auto record = std::make_shared<Skill>();
    BuffPtr tableBuff = MakeBuff(12, 2);
    tableBuff->applyConditions->conditionOperation = ConditionOperation::AndRemove;
    tableBuff->applyConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    tableBuff->applyConditions->AddCondition(Cond(AT::Coin, VO::EqualTo, 0));
    record->buffs.push_back(tableBuff);
    SkillPtr skill = record->Clone();
    const BuffPtr& given = skill->buffs.at(0);
    auto poor = std::make_shared<Status>();
    card->AddBuff(given, poor);  // only the last-listed holds: refused, one step made
    EXPECT_EQ(card->buffs.size(), 1u);
    EXPECT_EQ(given->applyConditions->list.size(), 1u);
    auto rich = std::make_shared<Status>();
    rich->SetAttribute(AT::Coin, 5);
    card->AddBuff(given, rich);  // the remaining condition holds now
    ASSERT_EQ(card->buffs.size(), 2u);
    EXPECT_NE(card->buffs[1], given);
    EXPECT_EQ(tableBuff->applyConditions->list.size(), 2u);

    // Apply conditions that fail keep the buff off.
    BuffPtr refused = MakeBuff(13, 1);
    refused->applyConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    card->AddBuff(refused, nullptr);
    EXPECT_EQ(card->buffs.size(), 2u);
}

}  // namespace
}  // namespace tovran
