// The skill queue: newest first, multi-fire entries, appended chains, the hold
// around a card choice on screen, and the guards that keep it from looping or
// staying marked busy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Buff.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "gm_kit.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AT = AttributeType;

constexpr int kA = 9101, kB = 9102, kC = 9103;

class GmSkillQueue : public ::testing::Test {
protected:
    void SetUp() override {
        StartAtPlayerTurn(h);
        AddMarkerSkill(h, kA, 1);
        AddMarkerSkill(h, kB, 2);
        AddMarkerSkill(h, kC, 3);
        h.uiLog.clear();
    }
    BattleHarness h;
};

TEST_F(GmSkillQueue, ABatchResolvesInReverseListOrder) {
    h.game->FireSkills(h.player, {SkillData(kA), SkillData(kB), SkillData(kC)}, nullptr, nullptr);
    h.game->CheckSkillPool();
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(3, 2, 1));
    EXPECT_THAT(h.game->skillInfos, IsEmpty());
    EXPECT_FALSE(h.game->isSkillRunning);
}

TEST_F(GmSkillQueue, MultiFireEntrySplitsAtHeadWithoutTouchingTheSharedEntry) {
    // The entry stands for a unit's own skill list: splitting must not write it.
    DataPtr shared = SkillData(kA, 3);
    h.player->skillStatus->AddData(shared);
    h.game->FireSkill(h.player, SkillData(kB), nullptr, nullptr, true);
    h.game->FireSkill(h.player, shared, nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(1, 1, 1, 2));
    EXPECT_EQ(shared->value, 3);
    EXPECT_EQ(h.player->skillStatus->GetDataByType(DataType::Skill).back()->value, 3);
}

// A firing resolves the skill its entry names as the table has it when the
// firing resolves: a skill put in the table or replaced there after the
// firing was queued, or an entry renumbered while it waited.
TEST_F(GmSkillQueue, AQueuedFiringResolvesTheSkillItsEntryNamesWhenItResolves) {
    constexpr int kReplaced = 9104;  // the fixture table has a skill of this number
    constexpr int kNew = 9201, kAbsent = 9202;
    struct Case {
        const char* name;
        int queued;
        int resolvedAs;
        int addedLate;  // 0: none
        std::vector<int> effects;
    };
    const std::vector<Case> cases = {
        {"as queued", kA, kA, 0, {1}},
        {"renumbered while queued", kA, kB, 0, {2}},
        {"skill replaced after queueing", kReplaced, kReplaced, kReplaced, {4}},
        {"skill added after queueing", kNew, kNew, kNew, {5}},
        {"no such skill", kAbsent, kAbsent, 0, {}},
    };
    for (const Case& c : cases) {
        h.uiLog.clear();
        DataPtr entry = SkillData(c.queued);
        h.game->FireSkill(h.player, entry, nullptr, nullptr, true);
        entry->ID = c.resolvedAs;
        if (c.addedLate != 0) AddMarkerSkill(h, c.addedLate, c.addedLate == kNew ? 5 : 4);
        h.game->CheckSkillPool();
        EXPECT_EQ(ResolvedEffects(h), c.effects) << c.name;
        EXPECT_THAT(h.game->skillInfos, IsEmpty()) << c.name;
    }
}

TEST_F(GmSkillQueue, NegativeChainedCountAppendsPositiveGoesToTheHead) {
    h.game->FireSkill(h.player, SkillData(kC), nullptr, nullptr, true);
    auto status = std::make_shared<Status>();
    status->AddData(SkillData(kA, -2));
    status->AddData(SkillData(kB, 2));
    h.game->FollowUpEffect(h.player, status, nullptr, nullptr);
    h.game->CheckSkillPool();
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(2, 2, 3, 1, 1));
}

// The chained entries are read as the status holds them after the unit's
// rebuild and are never written: a count worked out from the unit or turned
// round goes on the queued copy. Every case chains B (counted from the
// unit), A twice at the head and C once at the back.
TEST_F(GmSkillQueue, ChainedSkillsAreReadAfterTheRebuildAndLeftAsTheyStand) {
    auto counted = SkillData(kB, static_cast<float>(AT::LastSkillTargetCount));
    counted->valueType = ValueType::SpecialValue;
    const std::vector<DataPtr> entries = {SkillData(kA, 2), counted, SkillData(kC, -1)};
    enum class Held { Fresh, UnitCurrent };
    struct Case {
        const char* name;
        Held held;
        std::vector<int> resolved;
    };
    const Case cases[] = {
        {"a status of its own", Held::Fresh, {2, 2, 1, 1, 3}},
        // The rebuild makes the current status again from the basic one.
        {"the unit's current status only", Held::UnitCurrent, {}},
    };
    for (const Case& c : cases) {
        StatusPtr status = c.held == Held::Fresh ? std::make_shared<Status>() : h.player->curStatus;
        // Each firing writes the count again.
        h.player->SetBasicAttribute(AT::LastSkillTargetCount, 2);
        for (const DataPtr& d : entries) status->AddData(d);
        h.uiLog.clear();
        h.game->FollowUpEffect(h.player, status, nullptr, nullptr);
        h.game->CheckSkillPool();
        EXPECT_EQ(ResolvedEffects(h), c.resolved) << c.name;
        EXPECT_EQ(entries[0]->value, 2) << c.name;
        EXPECT_EQ(entries[1]->value, static_cast<float>(AT::LastSkillTargetCount)) << c.name;
        EXPECT_EQ(entries[1]->valueType, ValueType::SpecialValue) << c.name;
        EXPECT_EQ(entries[2]->value, -1) << c.name;
        for (const DataPtr& d : entries) status->Remove(d);
    }
}

TEST_F(GmSkillQueue, HoldsWhileACardChoiceIsOpenAndResumesAfterTheAnswer) {
    constexpr int kPick = 9104;
    auto pick = h.AddSkill(kPick, UnitType::LibraryCard, SkillSelectType::Select,
                           {{AT::ToHand, 1}, {AT::TargetCount, 1}});
    pick->selfEffectID = 4;
    const size_t hand = h.cards->handCards.size();
    const ItemPtr wanted = h.cards->libraryCards.at(1);
    h.chooser = [&](const ItemList& offered, int count) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(offered.size(), h.cards->libraryCards.size());
        return ItemList{wanted};
    };
    // The choice resolves first; A waits behind it.
    h.game->FireSkills(h.player, {SkillData(kA), SkillData(kPick)}, nullptr, nullptr);
    h.game->CheckSkillPool();
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(4));
    ASSERT_EQ(h.game->skillInfos.size(), 1u);
    h.Step(1);
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(4)) << "nothing resolves while the choice is open";

    ASSERT_TRUE(h.RunUntil([&] { return h.game->skillInfos.empty(); }, 120));
    EXPECT_EQ(h.choicesAnswered, 1);
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(4, 1));
    EXPECT_EQ(h.cards->handCards.size(), hand + 1);
    EXPECT_EQ(h.cards->handCards.back(), wanted);
    EXPECT_THAT(h.violations, IsEmpty());
}

TEST_F(GmSkillQueue, SelfRepeatingSkillChainIsCut) {
    constexpr int kLoop = 9105;
    AddMarkerSkill(h, kLoop, 5, {{AT::SkillFireAgain, 1}});
    engine::LogCapture log;
    h.game->FireSkill(h.player, SkillData(kLoop), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    h.Step(2);
    EXPECT_THAT(h.game->skillInfos, IsEmpty());
    const size_t fired = ResolvedEffects(h).size();
    EXPECT_GT(fired, 1u);
    EXPECT_LE(fired, static_cast<size_t>(GameManager::kMaxFireAgainDepth) + 1);
    EXPECT_TRUE(log.Contains("SkillFireAgain chain of skill 9105 cut after " +
                             std::to_string(GameManager::kMaxFireAgainDepth)));
    EXPECT_FALSE(h.game->isSkillRunning);
}

TEST_F(GmSkillQueue, SkillFireAgainQueuesRepeatsBeforeOlderEntries) {
    constexpr int kTwice = 9106;
    AddMarkerSkill(h, kTwice, 6, {{AT::SkillFireAgain, 2}});
    h.game->FireSkill(h.player, SkillData(kA), nullptr, nullptr, true);
    h.game->FireSkill(h.player, SkillData(kTwice), nullptr, nullptr, true);
    // Only the first firing asks for repeats: the repeats carry the same
    // entry, so each asks again; the chain guard stops it. The older A still
    // comes last.
    h.game->CheckSkillPool();
    const std::vector<int> order = ResolvedEffects(h);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.back(), 1);
    EXPECT_EQ(order[0], 6);
    EXPECT_EQ(order[1], 6);
}

TEST_F(GmSkillQueue, RunningFlagIsClearedOnEveryWayOut) {
    // A skill that is not in the table, and one whose resolution throws.
    constexpr int kThrows = 9107;
    h.AddSkill(kThrows, UnitType::LibraryCard, SkillSelectType::Select,
               {{AT::ToHand, 1}, {AT::TargetCount, 1}});
    int tag = 0;
    EventManager::OnSelectCardEvent.Join(
        &tag, 1, [](const SelectCardEventInfo&) { throw std::runtime_error("screen failed"); });
    h.game->FireSkills(h.player, {SkillData(kA), SkillData(kThrows), SkillData(123456)}, nullptr,
                       nullptr);
    h.game->CheckSkillPool();
    EventManager::OnSelectCardEvent.Leave(&tag, 1);
    EXPECT_FALSE(h.game->isSkillRunning);
    ASSERT_TRUE(h.RunUntil([&] { return h.game->skillInfos.empty(); }, 120));
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(1));
    EXPECT_THAT(h.violations, IsEmpty());
}

TEST_F(GmSkillQueue, ReplacementDrawWithOnlyTheCardItselfEnds) {
    // Skill 935 draws a replacement from its second effect until it differs
    // from the card; here every entry names the card.
    auto s = h.AddSkill(935, UnitType::HandCard, SkillSelectType::AutoTarget,
                        {{AT::ReplaceCard, 1}, {AT::TargetCount, 1}});
    auto second = std::make_shared<Effect>();
    const ItemPtr card = h.cards->handCards.front();
    for (int i = 0; i < 3; ++i)
        second->status->AddData(
            MakeData(DataType::Attribute, 1, static_cast<float>(card->GetID())));
    s->effects.push_back(second);
    const ItemPtr summon = h.cards->librarySummonCard;
    h.game->FireSkill(h.player, SkillData(935), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_THAT(h.game->skillInfos, IsEmpty());
    EXPECT_EQ(h.cards->handCards.front(), card);
    EXPECT_EQ(h.cards->librarySummonCard, summon);
}

TEST_F(GmSkillQueue, TriggeredUnitTargetIsTheRecordedUnitWhenOneStandsThere) {
    constexpr int kAtTriggered = 9108;
    h.AddSkill(kAtTriggered, UnitType::TriggeredUnit, SkillSelectType::AutoTarget, {});
    const UnitPtr given = h.enemies[1];
    struct Case {
        float recorded;
        UnitPtr expected;
    };
    for (const Case& c : {Case{0, given}, Case{9999, given},
                          Case{static_cast<float>(h.enemies[0]->objectID), h.enemies[0]}}) {
        h.player->SetBasicAttribute(AT::TriggerUnitObjectID, c.recorded);
        h.game->FireSkill(h.player, SkillData(kAtTriggered), given, nullptr, true);
        ASSERT_FALSE(h.game->skillInfos.empty());
        EXPECT_EQ(h.game->skillInfos.front()->target, c.expected) << c.recorded;
        h.game->skillInfos.clear();
    }
}

// A trigger whose status names a unit records that unit on the unit or card
// that owns the firing effect; a trigger naming none records -1.
TEST_F(GmSkillQueue, TriggerRecordsTheUnitItsStatusNames) {
    const TriggerTime when = TriggerTime::When(UnitType::Self, TriggerState::LevelUp);
    const UnitPtr named = h.enemies[0];
    ASSERT_GT(named->GetStatus()->GetAttribute(AT::UnitID), 0);
    const ItemPtr card = h.cards->handCards.front();
    h.player->effects.push_back(EffectWith(when, {}));
    card->effects.push_back(EffectWith(when, {}));
    struct Case {
        StatusPtr targetStatus;
        float recorded;
    };
    for (const Case& c :
         {Case{named->GetStatus(), static_cast<float>(named->objectID)}, Case{nullptr, -1}}) {
        h.player->SetBasicAttribute(AT::TriggerUnitObjectID, 0);
        card->SetBasicAttribute(AT::TriggerUnitObjectID, 0);
        h.game->TriggerUnit(h.player, when, c.targetStatus);
        h.game->TriggerItem(card, when, c.targetStatus);
        EXPECT_EQ(h.player->GetBasicAttribute(AT::TriggerUnitObjectID), c.recorded);
        EXPECT_EQ(card->GetBasicAttribute(AT::TriggerUnitObjectID), c.recorded);
    }
    EXPECT_THAT(h.violations, IsEmpty());
}

// A moment walks every card of the piles; a card's trigger that adds cards
// to the pile it lies in (here more than the pile has room for) is still
// worked to its end on that card: its buff counts down once, and the cards
// it made, idle at the moment, are walked after it and add none of their own.
TEST_F(GmSkillQueue, ACardsTriggerThatGrowsItsOwnPileIsWorkedToItsEnd) {
    constexpr int kMade = 8902;
    auto db = DataManager::GetInstance()->GetDB<ItemDB>();
    db->items.push_back(h.MakeCard(kMade, CardAbilityType::Skill, 0, {}));
    db->Index();
    const TriggerTime when =
        TriggerTime::When(UnitType::Anyone, TriggerState::KeyWordBiteTriggered);
    ItemList& library = h.cards->libraryCards;
    ASSERT_FALSE(library.empty());
    struct Case {
        bool last;  // the triggering card lies last in the life pile, else first
        int made;
    };
    for (const Case& c : {Case{false, 1}, Case{false, 40}, Case{true, 40}}) {
        const size_t at = c.last ? library.size() - 1 : 0;
        const ItemPtr card = library[at];
        auto toBottom = MakeData(DataType::Attribute, static_cast<int>(AT::ToTheBottom), 1.0f);
        toBottom->affectType = AffectType::Self;
        auto made = MakeData(DataType::Item, kMade, static_cast<float>(c.made));
        made->affectType = AffectType::Self;
        card->effects = {EffectWith(when, {toBottom, made})};
        auto buff = std::make_shared<Buff>();
        buff->ID = 8903;
        buff->times = 3;
        buff->releaseTime = when;
        card->buffs = {buff};
        library.shrink_to_fit();
        const size_t before = library.size();

        h.cards->TriggerAllCards(nullptr, when);

        EXPECT_EQ(library.size(), before + static_cast<size_t>(c.made)) << c.made;
        EXPECT_EQ(buff->times, 2) << c.made;
        EXPECT_EQ(library[at], card) << c.made;
        for (size_t i = before; i < library.size(); ++i) EXPECT_EQ(library[i]->ID, kMade);
        card->effects.clear();
        card->buffs.clear();
    }
    EXPECT_THAT(h.violations, IsEmpty());
}

// A trigger's effects are worked on statuses of the trigger's own: of the
// owner's values only what the follow-up carries out (its defence here)
// reaches the owner, and the unit the trigger names keeps its values.
TEST_F(GmSkillQueue, ATriggersEffectsReachTheUnitsOnlyThroughTheFollowUp) {
    const TriggerTime when = TriggerTime::When(UnitType::Self, TriggerState::LevelUp);
    const UnitPtr named = h.enemies[0];
    auto attribute = [](AT a, float v, AffectType on) {
        auto d = MakeData(DataType::Attribute, static_cast<int>(a), v);
        d->affectType = on;
        return d;
    };
    for (const UnitPtr& owner : {h.player, h.enemies[1]}) {
        owner->effects.push_back(EffectWith(when, {attribute(AT::Damage, 5, AffectType::Self),
                                                   attribute(AT::Defense, 3, AffectType::Self),
                                                   attribute(AT::Damage, 4, AffectType::Target)}));
        const float damage = owner->GetBasicAttribute(AT::Damage);
        const float defense = owner->GetBasicAttribute(AT::Defense);
        const float namedDamage = named->GetBasicAttribute(AT::Damage);
        h.game->TriggerUnit(owner, when, named->GetStatus());
        EXPECT_EQ(owner->basicStatus->Clone()->GetAttribute(AT::Defense), defense + 3)
            << owner->objectID;
        EXPECT_EQ(owner->basicStatus->Clone()->GetAttribute(AT::Damage), damage) << owner->objectID;
        EXPECT_EQ(named->basicStatus->Clone()->GetAttribute(AT::Damage), namedDamage)
            << owner->objectID;
    }
    EXPECT_THAT(h.violations, IsEmpty());
}

// A moment fired on a unit counts down the buffs it carries and, on the
// player, those of the equipment too; a buff counted down to nothing goes.
// A unit that carries none is left as it was, and so is a buff of another
// moment, unless it was released before.
TEST_F(GmSkillQueue, AMomentCountsDownTheBuffsOfTheUnitAndOfThePlayersEquipment) {
    const TriggerTime when = TriggerTime::When(UnitType::Anyone, TriggerState::DrawCard);
    const ItemPtr equipment = h.cards->handCards.front();
    h.cards->handCards.erase(h.cards->handCards.begin());
    h.cards->equippedCards.push_back(equipment);
    h.cards->NotePileChange();
    equipment->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(TargetPileType::Equip));
    auto buffFor = [&](int times) {
        auto b = std::make_shared<Buff>();
        b->ID = 8910;
        b->times = times;
        b->type = BuffType::Buff;
        b->releaseTime = when;
        return b;
    };
    struct Case {
        const char* name;
        UnitPtr unit;
        int ownTimes;                // 0: no buff of its own
        int equipmentTimes;          // 0: no buff on the equipment
        int ownLeft, equipmentLeft;  // -1: the buff went
        // The player's equipment disabled; the equipment's buff marked
        // released before the moment.
        bool disabled = false, released = false;
        // The unit's own buff answers another moment; it was marked released
        // before the moment.
        bool ownOtherMoment = false, ownReleased = false;
    };
    const Case cases[] = {
        {"enemy with a buff", h.enemies[0], 3, 0, 2, 0},
        {"enemy with a last count", h.enemies[0], 1, 0, -1, 0},
        {"enemy with none, the equipment counting", h.enemies[1], 0, 3, 0, 3},
        {"player with none, the equipment counting", h.player, 0, 3, 0, 2},
        {"player with none, the equipment's last count", h.player, 0, 1, 0, -1},
        {"player with a buff, the equipment with none", h.player, 3, 0, 2, 0},
        {"player with none, the equipment disabled", h.player, 0, 3, 0, 3, true},
        {"player with none, the disabled equipment's buff released", h.player, 0, 3, 0, -1, true,
         true},
        {"enemy with none, the equipment's buff released", h.enemies[1], 0, 3, 0, 3, false, true},
        {"enemy with a buff of another moment", h.enemies[0], 3, 0, 3, 0, false, false, true},
        {"player with a buff of another moment", h.player, 3, 0, 3, 0, false, false, true},
        {"enemy with a released buff of another moment", h.enemies[0], 3, 0, -1, 0, false, false,
         true, true},
    };
    for (const Case& c : cases) {
        BuffPtr own = c.ownTimes ? buffFor(c.ownTimes) : nullptr;
        BuffPtr worn = c.equipmentTimes ? buffFor(c.equipmentTimes) : nullptr;
        c.unit->buffs = own ? BuffList{own} : BuffList{};
        equipment->buffs = worn ? BuffList{worn} : BuffList{};
        if (worn) worn->isRelease = c.released;
        if (own && c.ownOtherMoment)
            own->releaseTime = TriggerTime::When(UnitType::Anyone, TriggerState::DiscardCard);
        if (own) own->isRelease = c.ownReleased;
        h.player->SetBasicAttribute(AT::EquipmentDisable, c.disabled ? 1.0f : 0.0f);

        h.game->TriggerUnit(c.unit, when, nullptr);

        if (own) {
            const int ownGone = c.ownReleased ? c.ownTimes : 0;
            EXPECT_EQ(c.ownLeft < 0 ? ownGone : c.ownLeft, own->times) << c.name;
            EXPECT_EQ(c.unit->buffs.size(), c.ownLeft < 0 ? 0u : 1u) << c.name;
        } else {
            EXPECT_TRUE(c.unit->buffs.empty()) << c.name;
        }
        if (worn) {
            // A released buff goes with the count it had.
            const int gone = c.released ? c.equipmentTimes : 0;
            EXPECT_EQ(c.equipmentLeft < 0 ? gone : c.equipmentLeft, worn->times) << c.name;
            EXPECT_EQ(equipment->buffs.size(), c.equipmentLeft < 0 ? 0u : 1u) << c.name;
        } else {
            EXPECT_TRUE(equipment->buffs.empty()) << c.name;
        }
    }
    for (const UnitPtr& u : {h.player, h.enemies[0], h.enemies[1]}) u->buffs.clear();
    equipment->buffs.clear();
    h.player->SetBasicAttribute(AT::EquipmentDisable, 0);
    EXPECT_THAT(h.violations, IsEmpty());
}

// Chained card entries of one card identifier merge before the cards are
// made: fixed values replace, others add, and no more than 200 are made.
TEST_F(GmSkillQueue, ChainedCardEntriesMergeByIdentifier) {
    constexpr int kMade = 8901;
    auto db = DataManager::GetInstance()->GetDB<ItemDB>();
    db->items.push_back(h.MakeCard(kMade, CardAbilityType::Skill, 0, {}));
    db->Index();
    struct Case {
        std::vector<std::pair<float, ValueType>> entries;
        size_t made;
    };
    const std::vector<Case> cases = {
        {{{2, ValueType::Value}, {1, ValueType::ValueFixed}}, 1},
        {{{2, ValueType::Value}, {3, ValueType::Value}}, 5},
        {{{500, ValueType::Value}}, 200},
    };
    for (const Case& c : cases) {
        const size_t before = h.cards->libraryCards.size();
        auto status = std::make_shared<Status>();
        for (const auto& [value, type] : c.entries) {
            auto d = MakeData(DataType::Item, kMade, value);
            d->valueType = type;
            status->AddData(d);
        }
        h.game->FollowUpEffect(h.player, status, nullptr, nullptr);
        EXPECT_EQ(h.cards->libraryCards.size() - before, c.made);
    }
}

// Skill and card entries standing among each other and among attributes and
// states are each taken in their order, and only as the kind they are: every
// skill is queued (the later at the head) and every card made. The card has
// the number of one of the skills, so that an entry taken as the other kind
// would fire or make one more.
TEST_F(GmSkillQueue, MixedSkillAndCardEntriesAreEachTakenAsTheirKind) {
    constexpr int kMade = kC;
    auto db = DataManager::GetInstance()->GetDB<ItemDB>();
    db->items.push_back(h.MakeCard(kMade, CardAbilityType::Skill, 0, {}));
    db->Index();
    const size_t before = h.cards->libraryCards.size();
    auto status = std::make_shared<Status>();
    status->AddAttribute(AT::Damage, 3);
    status->AddData(SkillData(kA, 2));
    status->AddData(MakeData(DataType::Item, kMade, 1.0f));
    status->AddAttribute(AT::Defense, 2);
    status->AddData(SkillData(kB));
    status->AddData(MakeData(DataType::State, 1, 1.0f));
    status->AddData(MakeData(DataType::Item, kMade, 2.0f));
    status->AddData(SkillData(kC, -1));
    status->AddAttribute(AT::HealthPoint, 5);
    h.game->FollowUpEffect(h.player, status, nullptr, nullptr);
    EXPECT_EQ(h.cards->libraryCards.size() - before, 3u);
    h.game->CheckSkillPool();
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(2, 1, 1, 3));
    EXPECT_EQ(status->Count(), 9u);
}

// The follow-up acts on each kind of entry it knows wherever the entry stands
// among the attribute and state entries of a status.
TEST_F(GmSkillQueue, AFollowUpActsOnEachKindOfEntryAmongAttributesAndStates) {
    constexpr int kMade = 8902, kWords = 4712;
    auto db = DataManager::GetInstance()->GetDB<ItemDB>();
    db->items.push_back(h.MakeCard(kMade, CardAbilityType::Skill, 0, {}));
    db->Index();
    std::vector<int> dialogs, results;
    EventManager::OnDialogEvent.Join(&dialogs, 0,
                                     [&](int id, DialogState) { dialogs.push_back(id); });
    EventManager::OnResultEvent.Join(&results, 0,
                                     [&](ResultEventType, int value) { results.push_back(value); });
    const UnitPtr enemy = h.enemies[0];
    const size_t firers = h.camp->GetAliveUnitsByID(enemy->ID).size();
    auto unitEntry = MakeData(DataType::Unit, enemy->ID, static_cast<float>(kB));
    unitEntry->valueType = ValueType::FireSkill;
    struct Case {
        const char* name;
        DataPtr entry;
        std::function<size_t()> seen;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"skill", SkillData(kC), [&] { return ResolvedEffects(h).size(); }, 1},
        {"card", MakeData(DataType::Item, kMade, 2.0f),
         [&] { return h.cards->libraryCards.size(); }, h.cards->libraryCards.size() + 2},
        {"dialogue", MakeData(DataType::Dialog, kWords, 0.0f), [&] { return dialogs.size(); }, 1},
        {"result event", MakeData(DataType::Event, 0, 7.0f), [&] { return results.size(); }, 1},
        {"unit", unitEntry, [&] { return ResolvedEffects(h).size(); }, firers},
    };
    for (const Case& c : cases) {
        h.uiLog.clear();
        auto status = std::make_shared<Status>();
        status->AddAttribute(AT::Damage, 3);
        status->AddData(MakeData(DataType::State, 1, 1.0f));
        status->AddData(c.entry);
        status->AddAttribute(AT::Defense, 2);
        h.game->FollowUpEffect(h.player, status, nullptr, nullptr);
        h.game->CheckSkillPool();
        EXPECT_EQ(c.seen(), c.expected) << c.name;
    }
    EXPECT_EQ(dialogs, std::vector<int>{kWords});
    EXPECT_EQ(results, std::vector<int>{7});
    EventManager::OnResultEvent.Leave(&results, 0);
    EventManager::OnDialogEvent.Leave(&dialogs, 0);
}

}  // namespace
}  // namespace tovran::test
