#include "data/Utility.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/UIActionType.h"
#include "bridge/Views.h"
#include "data/Buff.h"
#include "data/DataHooks.h"
#include "data/Item.h"
#include "data/ListRandomUtility.h"
#include "data/Unit.h"

namespace tovran {

namespace {
// False while a status is built only to be read (a card's description, the
// marks of an aimed card): a buff's trigger is shown when it takes effect,
// never because a widget asked what a card would do.
bool gShowBuffTriggers = true;
}  // namespace

namespace {

// A payload that takes a few of its entries at random pours in only those.
// Out of line: most payloads pour in every entry.
[[gnu::noinline]] void AddChosenEntries(const Status& payload, const StatusPtr& selfStatus,
                                        const StatusPtr& targetStatus) {
    const std::vector<DataPtr> chosen =
        ListRandomUtility::GetRandom(payload.list, payload.randomCount, SeedKey::None, false);
    if (selfStatus) selfStatus->Add(chosen, AffectType::Self);
    if (targetStatus) targetStatus->Add(chosen, AffectType::Target);
}

}  // namespace

void Utility::AddStatusFromEffect(const EffectPtr& effect, const StatusPtr& selfStatus,
                                  const StatusPtr& targetStatus,
                                  std::vector<engine::Ref<EquipView>>& triggeredEquips) {
    if (!effect || !effect->status) return;
    const bool triggered = !effect->triggerTime.IsStanding();
    if (triggered) {
        if (ItemPtr owner = effect->ownerItem.lock(); owner && owner->uiEquip)
            triggeredEquips.push_back(owner->uiEquip);
        BuffPtr buff = effect->ownerBuff.lock();
        UnitPtr caster = effect->spellcaster.lock();
        if (buff && caster && gShowBuffTriggers)
            EventManager::UIAction(BuffTriggerPayload{caster->objectID, buff->ID});
    }

    const Status& payload = *effect->status;
    if (payload.effectiveType == EffectiveType::RandomEffective)
        return AddChosenEntries(payload, selfStatus, targetStatus);
    if (selfStatus) selfStatus->Add(payload.list, AffectType::Self);
    if (targetStatus) targetStatus->Add(payload.list, AffectType::Target);
}

namespace {

size_t ConditionCount(const EffectPtr& e) {
    return e && e->triggerConditions ? e->triggerConditions->list.size() : 0;
}

bool Holds(const EffectPtr& e, const StatusPtr& self, const StatusPtr& target) {
    return !e->triggerConditions ||
           e->triggerConditions->isTriggerConditionsSatisfied(self, target);
}

// Tests the list from its last effect to its first; applies and removes the
// first that holds. True when one applied.
bool ApplyFirstHolding(EffectList& list, const StatusPtr& self, const StatusPtr& target,
                       std::vector<engine::Ref<EquipView>>& triggeredEquips) {
    for (size_t i = list.size(); i-- > 0;) {
        EffectPtr e = list[i];
        if (!Holds(e, self, target)) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        Utility::AddStatusFromEffect(e, self, target, triggeredEquips);
        return true;
    }
    return false;
}

}  // namespace

namespace {

// Which of the library top's kinds is raised, as far as the order of the
// entries goes: the three kinds are first set to 0 and the top's own kind then
// to 1, so that kind's entry goes after the other two; a skill is last anyway.
enum class TopOrder { Plain, Curse, Attack };

// The battle-wide numbers, in the order their entries take; the target's
// values, when the status has a target, go last, as they are set after the
// others.
std::vector<AttributeType> BatchNumbers(bool library, bool top, TopOrder order, bool isTop,
                                        bool target) {
    using T = AttributeType;
    std::vector<AttributeType> numbers;
    if (library) {
        switch (order) {
            case TopOrder::Plain:
                numbers = {T::LibraryTopIsAttack, T::LibraryTopIsCurse, T::LibraryTopIsSkill};
                break;
            case TopOrder::Curse:
                numbers = {T::LibraryTopIsAttack, T::LibraryTopIsSkill, T::LibraryTopIsCurse};
                break;
            case TopOrder::Attack:
                numbers = {T::LibraryTopIsCurse, T::LibraryTopIsSkill, T::LibraryTopIsAttack};
                break;
        }
        if (top) numbers.push_back(T::LibraryCardEnergyCost);
        if (isTop) numbers.push_back(T::IsLibraryTop);
    }
    for (const T t :
         {T::CurLibraryCardCount, T::CurDiscardCardCount, T::CurPlayerCardCount, T::CurRoseCount,
          T::CurRoseLockThroat, T::IsLibraryGreaterThanDiscard, T::CurHandCardCount,
          T::CurHandCardCountSub1, T::CurEquipmentCount, T::CurHandCurseCardCount,
          T::CurLibraryCurseCardCount, T::CurSummonCardCount, T::CurTurn, T::CurUnitCardsCount})
        numbers.push_back(t);
    if (target)
        for (const T t : {T::CurTargetDamage, T::CurTargetHP, T::CurTargetUnitCardsCount})
            numbers.push_back(t);
    return numbers;
}

// The plans of every shape the batch takes, made once. Their statuses share
// the entries of the values they take: most statuses built between two
// changes of the battle take the same counts. With each plan, the plans
// whose every number it sets too, one bit per plan.
struct BatchPlanTable {
    std::vector<Status::SettingPlan> plans;
    std::vector<uint32_t> covers;
};

const BatchPlanTable& BatchTable() {
    static const BatchPlanTable table = [] {
        BatchPlanTable t;
        std::vector<Status::SettingPlan>& out = t.plans;
        constexpr Status::SettingPlan::SharingEntries shared{};
        for (const bool target : {false, true}) {
            out.emplace_back(BatchNumbers(false, false, TopOrder::Plain, false, target), shared);
            out.emplace_back(BatchNumbers(true, false, TopOrder::Plain, false, target), shared);
            for (const TopOrder o : {TopOrder::Plain, TopOrder::Curse, TopOrder::Attack})
                for (const bool i : {false, true})
                    out.emplace_back(BatchNumbers(true, true, o, i, target), shared);
        }
        for ([[maybe_unused]] const Status::SettingPlan& plan : out)
            assert(plan.size() <= Utility::HeldBatch::kMostValues);
        assert(out.size() <= 32);
        t.covers.assign(out.size(), 0);
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = 0; j < out.size(); ++j) {
                bool all = true;
                for (size_t k = 0; k < out[j].size() && all; ++k) {
                    all = false;
                    for (size_t m = 0; m < out[i].size() && !all; ++m)
                        all = out[i].Number(m) == out[j].Number(k);
                }
                if (all) t.covers[i] |= uint32_t{1} << j;
            }
        return t;
    }();
    return table;
}

const Status::SettingPlan& BatchPlan(bool library, bool top, TopOrder order, bool isTop,
                                     bool target) {
    const std::vector<Status::SettingPlan>& plans = BatchTable().plans;
    const size_t base = target ? plans.size() / 2 : 0;
    if (!library) return plans[base];
    if (!top) return plans[base + 1];
    return plans[base + 2 + static_cast<size_t>(order) * 2 + (isTop ? 1 : 0)];
}

// What the battle measures, the same for every status of one application
// of effects: the piles do not move while statuses are built. Every field is
// set by Measure and read only after it measured, so none starts set.
struct Measured {
    static constexpr size_t kCounts = 13;
    // The battle's piles and the game's handle on its player (null without
    // one), for the counts of cards under a unit.
    const CardPiles* cards;
    const UnitPtr* player;
    bool library;
    // The library's top card, held by its pile, and the pile's handle on it.
    const Item* top;
    const ItemPtr* topHandle;
    CardAbilityType kind;
    TopOrder order;
    float topCost;
    // The values of the numbers after the library's, in their order.
    float counts[kCounts];
};

// The values of the numbers after the library's that the piles alone give:
// all but the turn. Their curse counts walk every card of the hand and the
// life pile and read its kind, so they are kept with the piles' stamp and the
// count of kind changes they were counted at, and hold while neither has
// moved (most measures between two moves of cards see the same piles).
struct PileCounts {
    static constexpr size_t kCounts = Measured::kCounts - 1;
    const CardPiles* piles = nullptr;
    uint64_t stamp = 0;
    uint64_t kinds = 0;
    float counts[kCounts] = {};
};

[[gnu::noinline]] void CountPiles(const CardPiles& cards, PileCounts& kept) {
    kept.piles = &cards;
    kept.stamp = cards.changeStamp;
    kept.kinds = Item::kindChanges;
    const auto libraryCount = static_cast<float>(cards.libraryCards.size());
    const auto discard = static_cast<float>(cards.discardCards.size());
    const auto hand = static_cast<int>(cards.handCards.size());
    const int rose = static_cast<int>(libraryCount + discard) + hand;
    auto curses = [](const ItemList& pile) {
        return static_cast<float>(std::count_if(pile.begin(), pile.end(), [](const ItemPtr& c) {
            return c && c->GetCardAbilityType() == CardAbilityType::Curse;
        }));
    };
    // Written in place, in the order of the numbers.
    float* out = kept.counts;
    *out++ = libraryCount;
    *out++ = discard;
    *out++ = static_cast<float>(cards.playerCards.size());
    *out++ = static_cast<float>(rose);
    *out++ = static_cast<float>(rose / 5);
    *out++ = discard < libraryCount ? 1.0f : 0.0f;
    *out++ = static_cast<float>(hand);
    *out++ = static_cast<float>(std::max(hand - 1, 0));
    *out++ = static_cast<float>(cards.equippedCards.size());
    *out++ = curses(cards.handCards);
    *out++ = curses(cards.libraryCards);
    *out++ =
        static_cast<float>((cards.librarySummonCard ? 1 : 0) + (cards.discardSummonCard ? 1 : 0));
    assert(out == kept.counts + PileCounts::kCounts);
}

// False (and nothing measured) when there is no running battle with piles.
[[gnu::always_inline]] inline bool Measure(Measured& m) {
    const BattleQuery::Now now = DataHooks::Battle().AskNow();
    const CardPiles* cards = now.cards;
    if (!cards) return false;
    m.cards = cards;
    m.player = now.player;
    m.library = !cards->libraryCards.empty();
    m.topHandle = m.library ? &cards->libraryCards.front() : nullptr;
    m.top = m.topHandle ? m.topHandle->get() : nullptr;
    // With no top card, a kind that is none of the three the flags name.
    m.kind = m.top ? m.top->GetCardAbilityType() : CardAbilityType{};
    m.topCost = m.top ? m.top->GetBasicAttribute(AttributeType::CostEnergy) : 0.0f;
    m.order = m.kind == CardAbilityType::Curse    ? TopOrder::Curse
              : m.kind == CardAbilityType::Attack ? TopOrder::Attack
                                                  : TopOrder::Plain;
    thread_local PileCounts kept;
    if (kept.piles != cards || kept.stamp != cards->changeStamp || kept.kinds != Item::kindChanges)
        CountPiles(*cards, kept);
    // A copy of a known size, made in place: std::copy called memmove for it.
    static_assert(sizeof(kept.counts) <= sizeof(m.counts));
    std::memcpy(m.counts, kept.counts, sizeof(kept.counts));
    m.counts[PileCounts::kCounts] = static_cast<float>(now.turn);
    return true;
}

// Where an application's battle-wide values go besides its statuses, and
// what of them is still to be written from earlier measures.
struct BatchHolds {
    // The self status's values are put here instead of into it when nothing
    // in the application is left to read them; the same for the target's.
    Utility::HeldBatch* self = nullptr;
    Utility::HeldBatch* target = nullptr;
    // The values of an earlier measure still held for either status. They
    // go in before the application's own, which take the place of every
    // one of them when they are of the same numbers, and alone when the
    // battle is not measured; either way they are held no longer.
    Utility::HeldBatch* earlierSelf = nullptr;
    Utility::HeldBatch* earlierTarget = nullptr;
};

// Whether `later`, a plan of the batch, sets every number that `earlier`,
// another, sets.
bool SetsEveryNumberOf(const Status::SettingPlan& later, const Status::SettingPlan& earlier) {
    const BatchPlanTable& table = BatchTable();
    const auto i = static_cast<size_t>(&later - table.plans.data());
    const auto j = static_cast<size_t>(&earlier - table.plans.data());
    assert(i < table.plans.size() && j < table.plans.size());
    return (table.covers[i] >> j) & 1;
}

// The earlier values go in unless the plan written after them sets every one
// of their numbers: each of its settings takes out every entry of its
// number and puts its own last, in the plan's order, and the memo takes its
// value, so the earlier ones would leave no trace.
void WriteEarlier(Status& s, Utility::HeldBatch* earlier,
                  const Status::SettingPlan* replacedBy = nullptr) {
    if (!earlier || !earlier->plan) return;
    if (earlier->plan != replacedBy &&
        (!replacedBy || !SetsEveryNumberOf(*replacedBy, *earlier->plan)))
        s.SetAttributes(*earlier->plan, earlier->values);
    earlier->plan = nullptr;
}

// Writes what was measured into the status, with the values of its own card,
// its own unit and the target unit. With `hold`, the values are put there
// instead of into the status (true then), unless the target's values would be
// set after the others. The `earlier` values go in first, unless these are of
// the same numbers.
bool WriteMeasured(Status& s, const Measured& m, const std::shared_ptr<Unit>& target,
                   Utility::HeldBatch* hold = nullptr, Utility::HeldBatch* earlier = nullptr,
                   const Status* sharedFirst = nullptr) {
    // How many cards lie under the unit, read from the measured piles.
    auto underCount = [&m](int objectID) {
        if (m.player && (*m.player)->objectID == objectID) return m.cards->playerCards.size();
        const auto it = m.cards->unitCards.find(objectID);
        return it != m.cards->unitCards.end() ? it->second.size() : size_t{0};
    };
    // The status's card is the top card when it shares the pile's ownership
    // of it: the same as comparing the card it names, without taking a hold.
    const bool isTop =
        m.top && !s.item.owner_before(*m.topHandle) && !m.topHandle->owner_before(s.item);
    // The same for the player's own statuses, whose count is the player's
    // cards; any other unit is held while its identifier is read.
    const bool playerOwned =
        m.player && !s.unit.owner_before(*m.player) && !m.player->owner_before(s.unit);
    float underOwner = static_cast<float>(m.cards->playerCards.size());
    if (!playerOwned) {
        const UnitPtr owner = s.unit.lock();
        underOwner = owner ? static_cast<float>(underCount(owner->objectID)) : 0.0f;
    }
    // The target's values are read after the others are in: setting them
    // all at once reads them first, which is the same unless the status is
    // still to be rebuilt by its card, whose rebuild comes first, or is the
    // target's own, whose values may be worked out from the counts.
    const bool targetInBatch = target && !s.IsStale() && target->curStatus.get() != &s;
    const Status::SettingPlan& plan =
        BatchPlan(m.library, m.top != nullptr, m.order, isTop, targetInBatch);
    WriteEarlier(s, earlier, &plan);
    // The values in the order of the plan's numbers (BatchNumbers); no plan
    // is wider than a held batch.
    float values[Utility::HeldBatch::kMostValues];
    size_t k = 0;
    if (m.library) {
        const float attack = m.kind == CardAbilityType::Attack ? 1.0f : 0.0f;
        const float curse = m.kind == CardAbilityType::Curse ? 1.0f : 0.0f;
        const float skill = m.kind == CardAbilityType::Skill ? 1.0f : 0.0f;
        // In the order of the plan's three numbers, written one by one: read
        // back from a table of the three orders, they waited on the table's
        // stores.
        const float first = m.order == TopOrder::Attack ? curse : attack;
        const float second = m.order == TopOrder::Plain ? curse : skill;
        const float third = m.order == TopOrder::Plain   ? skill
                            : m.order == TopOrder::Curse ? curse
                                                         : attack;
        values[k++] = first;
        values[k++] = second;
        values[k++] = third;
        if (m.top) values[k++] = m.topCost;
        if (isTop) values[k++] = 1.0f;
    }
    for (const float v : m.counts) values[k++] = v;
    values[k++] = underOwner;
    if (targetInBatch) {
        values[k++] = target->GetAttribute(AttributeType::Damage);
        values[k++] = target->GetAttribute(AttributeType::HealthPoint);
        values[k++] = static_cast<float>(underCount(target->objectID));
    }
    if (hold && (!target || targetInBatch)) {
        hold->plan = &plan;
        // Copied whole, a copy of a known size made in place; what lies past
        // the plan's values is never read.
        static_assert(sizeof(values) == sizeof(hold->values));
        std::memcpy(hold->values, values, sizeof(values));
        return true;
    }
    if (sharedFirst)
        s.AddSharedThenSet(*sharedFirst, plan, values);
    else
        s.SetAttributes(plan, values);
    if (target && !targetInBatch) {
        s.SetAttribute(AttributeType::CurTargetDamage, target->GetAttribute(AttributeType::Damage));
        s.SetAttribute(AttributeType::CurTargetHP,
                       target->GetAttribute(AttributeType::HealthPoint));
        s.SetAttribute(AttributeType::CurTargetUnitCardsCount,
                       static_cast<float>(underCount(target->objectID)));
    }
    return false;
}

// Measures the battle once and writes its values into the statuses an
// application of effects built, or puts them where `holds` says; true when
// the self status's values are held. Inlined where it is called: nearly every
// application ends here, and a frame of its own cost more than its work.
[[gnu::always_inline]] inline bool WriteBattleWide(const StatusPtr& selfStatus,
                                                   const StatusPtr& targetStatus,
                                                   bool noTargetEffects, bool targetUnread,
                                                   const BatchHolds& holds = {}) {
    const bool measureTarget = targetStatus && !(targetUnread && noTargetEffects);
    Measured m;
    const bool measured = (selfStatus || measureTarget) && Measure(m);
    bool held = false;
    if (selfStatus) {
        if (measured)
            held = WriteMeasured(*selfStatus, m, targetStatus ? targetStatus->unit.lock() : nullptr,
                                 holds.self, holds.earlierSelf);
        else
            WriteEarlier(*selfStatus, holds.earlierSelf);
    }
    if (targetStatus) {
        if (measured && measureTarget)
            WriteMeasured(*targetStatus, m, nullptr, holds.target, holds.earlierTarget);
        else
            WriteEarlier(*targetStatus, holds.earlierTarget);
    }
    return held;
}

// Whether an effect waits for its conditions.
bool IsGated(const EffectPtr& e) {
    return e && e->triggerConditions && e->triggerConditions->HasTriggerConditions();
}

// The rest of an application whose lists hold a gated effect, from the first
// one on (the self's list first): the effects before it are applied already.
// Ungated effects apply at once; gated ones wait for the passes below, those
// whose conditions read only their own status first. Out of line: most sets
// have none.
[[gnu::noinline]] void ApplyGated(const StatusPtr& selfStatus, const EffectList& selfEffects,
                                  size_t selfFrom, const StatusPtr& targetStatus,
                                  const EffectList& targetEffects, size_t targetFrom,
                                  bool triggerEquip, bool targetUnread, const BatchHolds& holds,
                                  std::vector<engine::Ref<EquipView>>& triggeredEquips) {
    EffectList SA, SB, TA, TB;
    auto split = [&triggeredEquips](const EffectList& effects, size_t from, const StatusPtr& own,
                                    const StatusPtr& other, EffectList& onlyOwn, EffectList& rest) {
        for (size_t i = from; i < effects.size(); ++i) {
            const EffectPtr& e = effects[i];
            if (!e) continue;
            if (!IsGated(e))
                Utility::AddStatusFromEffect(e, own, other, triggeredEquips);
            else if (e->triggerConditions->isOnlySelfCondition)
                onlyOwn.push_back(e);
            else
                rest.push_back(e);
        }
    };
    split(selfEffects, selfFrom, selfStatus, targetStatus, SA, SB);
    split(targetEffects, targetFrom, targetStatus, selfStatus, TA, TB);
    // The gated effects read what is written here: nothing is held.
    WriteBattleWide(selfStatus, targetStatus, targetEffects.empty(), targetUnread,
                    BatchHolds{nullptr, nullptr, holds.earlierSelf, holds.earlierTarget});

    std::stable_sort(SA.begin(), SA.end(), [](const EffectPtr& a, const EffectPtr& b) {
        return ConditionCount(a) > ConditionCount(b);
    });

    // Each pass applies at most one effect of each list; a pass that applied
    // anything may have made further conditions true. Every pass removes what
    // it applied, so the passes end.
    for (;;) {
        bool applied = ApplyFirstHolding(TA, targetStatus, selfStatus, triggeredEquips);
        applied |= ApplyFirstHolding(SA, selfStatus, targetStatus, triggeredEquips);
        if (!applied) break;
    }

    TB.insert(TB.end(), TA.begin(), TA.end());
    SB.insert(SB.end(), SA.begin(), SA.end());

    for (;;) {
        bool applied = ApplyFirstHolding(TB, targetStatus, selfStatus, triggeredEquips);
        applied |= ApplyFirstHolding(SB, selfStatus, targetStatus, triggeredEquips);
        if (triggerEquip)
            for (auto& equip : triggeredEquips)
                if (equip) equip->Trigger();
        if (!applied) break;
    }
}

// AddStatusFromEffects; with `holds.self` or `holds.target`, the status's
// battle-wide values go there instead of into it when no gated effect is left
// to read them (true for the self's then).
bool Apply(const StatusPtr& selfStatus, const EffectList& selfEffects,
           const StatusPtr& targetStatus, const EffectList& targetEffects, bool triggerEquip,
           bool targetUnread, const BatchHolds& holds) {
    // Most applications bring no effect at all (a unit's rebuild with nothing
    // standing, an attack's second write): only the battle-wide values go in,
    // and nothing here shows a trigger or flashes an equipment.
    if (selfEffects.empty() && targetEffects.empty())
        return WriteBattleWide(selfStatus, targetStatus, true, targetUnread, holds);
    struct ShowTriggers {
        bool saved = gShowBuffTriggers;
        explicit ShowTriggers(bool show) { gShowBuffTriggers = show; }
        ~ShowTriggers() { gShowBuffTriggers = saved; }
    } showTriggers(triggerEquip);
    std::vector<engine::Ref<EquipView>> triggeredEquips;
    // The effects up to the first gated one are applied in their order, the
    // self's list first, as the passes would apply them.
    size_t s = 0;
    for (; s < selfEffects.size() && !IsGated(selfEffects[s]); ++s)
        if (selfEffects[s])
            Utility::AddStatusFromEffect(selfEffects[s], selfStatus, targetStatus, triggeredEquips);
    size_t t = 0;
    if (s == selfEffects.size())
        for (; t < targetEffects.size() && !IsGated(targetEffects[t]); ++t)
            if (targetEffects[t])
                Utility::AddStatusFromEffect(targetEffects[t], targetStatus, selfStatus,
                                             triggeredEquips);
    if (s < selfEffects.size() || t < targetEffects.size()) {
        ApplyGated(selfStatus, selfEffects, s, targetStatus, targetEffects, t, triggerEquip,
                   targetUnread, holds, triggeredEquips);
        return false;
    }
    // Most sets have no gated effect: no pass could apply anything, and the
    // one pass made would only flash the equipment triggered above. Nothing
    // in the application reads the battle-wide values then.
    const bool held =
        WriteBattleWide(selfStatus, targetStatus, targetEffects.empty(), targetUnread, holds);
    if (triggerEquip)
        for (auto& equip : triggeredEquips)
            if (equip) equip->Trigger();
    return held;
}

}  // namespace

void Utility::AddStatusFromEffects(const StatusPtr& selfStatus, const EffectList& selfEffects,
                                   const StatusPtr& targetStatus, const EffectList& targetEffects,
                                   bool triggerEquip, bool targetUnread) {
    Apply(selfStatus, selfEffects, targetStatus, targetEffects, triggerEquip, targetUnread, {});
}

bool Utility::AddStatusFromEffectsHolding(const StatusPtr& status, const EffectList& effects,
                                          bool triggerEquip, HeldBatch& held) {
    return Apply(status, effects, nullptr, {}, triggerEquip, false, BatchHolds{&held});
}

bool Utility::AddStatusFromEffectsHolding(const StatusPtr& selfStatus,
                                          const EffectList& selfEffects,
                                          const StatusPtr& targetStatus, bool triggerEquip,
                                          bool targetUnread, HeldBatch& held) {
    return Apply(selfStatus, selfEffects, targetStatus, {}, triggerEquip, targetUnread,
                 BatchHolds{&held});
}

void Utility::AddStatusFromEffectsHeld(const StatusPtr& selfStatus, const EffectList& selfEffects,
                                       const StatusPtr& targetStatus,
                                       const EffectList& targetEffects, bool triggerEquip,
                                       HeldBatch& heldSelf, HeldBatch& heldTarget) {
    heldSelf.plan = nullptr;
    heldTarget.plan = nullptr;
    Apply(selfStatus, selfEffects, targetStatus, targetEffects, triggerEquip, false,
          BatchHolds{&heldSelf, &heldTarget});
}

void Utility::AddStatusFromEffectsOverHeld(const StatusPtr& selfStatus,
                                           const EffectList& selfEffects,
                                           const StatusPtr& targetStatus,
                                           const EffectList& targetEffects, bool triggerEquip,
                                           HeldBatch* earlierSelf, HeldBatch* earlierTarget) {
    Apply(selfStatus, selfEffects, targetStatus, targetEffects, triggerEquip, false,
          BatchHolds{nullptr, nullptr, earlierSelf, earlierTarget});
}

void Utility::AddStatusFromEffectsOverHeldHolding(const StatusPtr& selfStatus,
                                                  const EffectList& selfEffects,
                                                  const StatusPtr& targetStatus,
                                                  const EffectList& targetEffects,
                                                  bool triggerEquip, HeldBatch& earlierSelf,
                                                  HeldBatch& earlierTarget) {
    Apply(selfStatus, selfEffects, targetStatus, targetEffects, triggerEquip, false,
          BatchHolds{&earlierSelf, &earlierTarget, &earlierSelf, &earlierTarget});
}

void Utility::WriteHeld(Status& status, const HeldBatch& held) {
    if (held.plan) status.SetAttributes(*held.plan, held.values);
}

bool Utility::HoldsEntryTakingBattleWideValue(const Status& status) {
    return status.MayHoldSpecialEntry() &&
           std::any_of(status.list.begin(), status.list.end(), [](const DataPtr& d) {
               return d && RefersToAnotherValue(*d) &&
                      IsBattleWide(static_cast<AttributeType>(static_cast<int>(d->value)));
           });
}

bool Utility::MeasureNowReplaces(const HeldBatch& held, const Item* card) {
    if (!held.plan) return true;
    const CardPiles* cards = DataHooks::Battle().AskNow().cards;
    if (!cards) return false;
    // The plan a measure now takes for a status of the card, the target's
    // values aside: whether it takes them depends on the status. The top
    // card's kind orders its numbers but adds none.
    const bool library = !cards->libraryCards.empty();
    const Item* top = library ? cards->libraryCards.front().get() : nullptr;
    return SetsEveryNumberOf(
        BatchPlan(library, top != nullptr, TopOrder::Plain, top && top == card, false), *held.plan);
}

// Every number any shape of the batch sets is in the widest plan. Made at
// start-up rather than on first use: it is asked for many values of every
// firing, and needs nothing but the numbers.
const std::array<uint64_t, Utility::kBattleWideRange / 64> Utility::battleWideBits_ = [] {
    std::array<uint64_t, kBattleWideRange / 64> bits{};
    for (const AttributeType t : BatchNumbers(true, true, TopOrder::Plain, true, true)) {
        const auto at = static_cast<uint32_t>(t);
        assert(at < kBattleWideRange);
        if (at < kBattleWideRange) bits[at >> 6] |= uint64_t{1} << (at & 63);
    }
    return bits;
}();

bool Utility::SetsMeasured(AttributeType type) {
    static const std::vector<AttributeType> everyShape =
        BatchNumbers(false, false, TopOrder::Plain, false, false);
    if (std::find(everyShape.begin(), everyShape.end(), type) == everyShape.end()) return false;
    // The battle is measured when Measure finds it running with its piles:
    // asked the way Measure asks, so that the two cannot part.
    return DataHooks::Battle().AskNow().cards != nullptr;
}

void Utility::AddSharedWithBattleWide(Status& status, const Status& shared) {
    // What an application of no effects writes: the self status's values,
    // measured after the entries are in (nothing measured reads them).
    Measured m;
    if (Measure(m))
        WriteMeasured(status, m, nullptr, nullptr, nullptr, &shared);
    else
        status.AddShared(shared);
}

void Utility::AddBasicAttributeFor(const StatusPtr& attributes,
                                   const std::shared_ptr<Unit>& target) {
    if (!attributes) return;
    Measured m;
    if (Measure(m)) WriteMeasured(*attributes, m, target);
}

}  // namespace tovran
