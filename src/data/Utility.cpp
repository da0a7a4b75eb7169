#include "data/Utility.h"

#include <algorithm>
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
    const std::vector<DataPtr>* entries = &payload.list;
    std::vector<DataPtr> chosen;
    if (payload.effectiveType == EffectiveType::RandomEffective) {
        chosen =
            ListRandomUtility::GetRandom(payload.list, payload.randomCount, SeedKey::None, false);
        entries = &chosen;
    }
    if (selfStatus) selfStatus->Add(*entries, AffectType::Self);
    if (targetStatus) targetStatus->Add(*entries, AffectType::Target);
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

void Utility::AddStatusFromEffects(const StatusPtr& selfStatus, const EffectList& selfEffects,
                                   const StatusPtr& targetStatus, const EffectList& targetEffects,
                                   bool triggerEquip, bool targetUnread) {
    struct ShowTriggers {
        bool saved = gShowBuffTriggers;
        explicit ShowTriggers(bool show) { gShowBuffTriggers = show; }
        ~ShowTriggers() { gShowBuffTriggers = saved; }
    } showTriggers(triggerEquip);
    std::vector<engine::Ref<EquipView>> triggeredEquips;
    EffectList SA, SB, TA, TB;
    for (const auto& e : selfEffects) {
        if (!e) continue;
        if (!e->triggerConditions || !e->triggerConditions->HasTriggerConditions())
            AddStatusFromEffect(e, selfStatus, targetStatus, triggeredEquips);
        else if (e->triggerConditions->isOnlySelfCondition)
            SA.push_back(e);
        else
            SB.push_back(e);
    }
    for (const auto& e : targetEffects) {
        if (!e) continue;
        if (!e->triggerConditions || !e->triggerConditions->HasTriggerConditions())
            AddStatusFromEffect(e, targetStatus, selfStatus, triggeredEquips);
        else if (e->triggerConditions->isOnlySelfCondition)
            TA.push_back(e);
        else
            TB.push_back(e);
    }

    if (selfStatus)
        AddBasicAttributeFor(selfStatus, targetStatus ? targetStatus->unit.lock() : nullptr);
    if (targetStatus && !(targetUnread && targetEffects.empty()))
        AddBasicAttributeFor(targetStatus, nullptr);

    // Most sets have no gated effect: no pass could apply anything, and the
    // one pass made would only flash the equipment triggered above.
    if (SA.empty() && SB.empty() && TA.empty() && TB.empty()) {
        if (triggerEquip)
            for (auto& equip : triggeredEquips)
                if (equip) equip->Trigger();
        return;
    }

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

namespace {

// Which of the library top's kinds is raised, as far as the order of the
// entries goes: the three kinds are first set to 0 and the top's own kind then
// to 1, so that kind's entry goes after the other two; a skill is last anyway.
enum class TopOrder { Plain, Curse, Attack };

// The battle-wide numbers, in the order their entries take.
std::vector<AttributeType> BatchNumbers(bool library, bool top, TopOrder order, bool isTop) {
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
    return numbers;
}

// The plans of every shape the batch takes, made once.
const Status::SettingPlan& BatchPlan(bool library, bool top, TopOrder order, bool isTop) {
    static const std::vector<Status::SettingPlan> plans = [] {
        std::vector<Status::SettingPlan> out;
        out.emplace_back(BatchNumbers(false, false, TopOrder::Plain, false));
        out.emplace_back(BatchNumbers(true, false, TopOrder::Plain, false));
        for (const TopOrder o : {TopOrder::Plain, TopOrder::Curse, TopOrder::Attack})
            for (const bool t : {false, true}) out.emplace_back(BatchNumbers(true, true, o, t));
        return out;
    }();
    if (!library) return plans[0];
    if (!top) return plans[1];
    return plans[2 + static_cast<size_t>(order) * 2 + (isTop ? 1 : 0)];
}

}  // namespace

void Utility::AddBasicAttributeFor(const StatusPtr& attributes,
                                   const std::shared_ptr<Unit>& target) {
    if (!attributes) return;
    BattleQuery& battle = DataHooks::Battle();
    if (!battle.BattleRunning()) return;
    const CardPiles* cards = battle.Cards();
    if (!cards) return;
    Status& s = *attributes;

    // Every value is worked out first, in this order, and then set in one
    // pass over the status.
    const bool library = !cards->libraryCards.empty();
    const ItemPtr* top =
        library && cards->libraryCards.front() ? &cards->libraryCards.front() : nullptr;
    // With no top card, a kind that is none of the three the flags name.
    const CardAbilityType kind = top ? (*top)->GetCardAbilityType() : CardAbilityType{};
    const float topCost = top ? (*top)->GetBasicAttribute(AttributeType::CostEnergy) : 0.0f;
    const bool isTop = top && s.item.lock() == *top;
    const auto libraryCount = static_cast<float>(cards->libraryCards.size());
    const auto discard = static_cast<float>(cards->discardCards.size());
    const auto hand = static_cast<int>(cards->handCards.size());
    const int rose = static_cast<int>(libraryCount + discard) + hand;
    auto curses = [](const ItemList& pile) {
        return static_cast<float>(std::count_if(pile.begin(), pile.end(), [](const ItemPtr& c) {
            return c && c->GetCardAbilityType() == CardAbilityType::Curse;
        }));
    };
    const float handCurses = curses(cards->handCards);
    const float libraryCurses = curses(cards->libraryCards);
    const float turn = static_cast<float>(battle.CurTurn());
    UnitPtr owner = s.unit.lock();
    const float underOwner =
        owner ? static_cast<float>(battle.CountUnderEnemyCardsByObjectID(owner->objectID)) : 0.0f;

    const TopOrder order = kind == CardAbilityType::Curse    ? TopOrder::Curse
                           : kind == CardAbilityType::Attack ? TopOrder::Attack
                                                             : TopOrder::Plain;
    const Status::SettingPlan& plan = BatchPlan(library, top != nullptr, order, isTop);
    // The values in the order of the plan's numbers (BatchNumbers).
    float local[24];
    std::vector<float> more;
    float* values = local;
    if (plan.size() > std::size(local)) {
        more.resize(plan.size());
        values = more.data();
    }
    size_t k = 0;
    if (library) {
        const float attack = kind == CardAbilityType::Attack ? 1.0f : 0.0f;
        const float curse = kind == CardAbilityType::Curse ? 1.0f : 0.0f;
        const float skill = kind == CardAbilityType::Skill ? 1.0f : 0.0f;
        const float flags[3][3] = {
            {attack, curse, skill}, {attack, skill, curse}, {curse, skill, attack}};
        for (const float f : flags[static_cast<size_t>(order)]) values[k++] = f;
        if (top) values[k++] = topCost;
        if (isTop) values[k++] = 1.0f;
    }
    for (const float v :
         {libraryCount, discard, static_cast<float>(cards->playerCards.size()),
          static_cast<float>(rose), static_cast<float>(rose / 5),
          discard < libraryCount ? 1.0f : 0.0f, static_cast<float>(hand),
          static_cast<float>(std::max(hand - 1, 0)),
          static_cast<float>(cards->equippedCards.size()), handCurses, libraryCurses,
          static_cast<float>((cards->librarySummonCard ? 1 : 0) +
                             (cards->discardSummonCard ? 1 : 0)),
          turn, underOwner})
        values[k++] = v;
    s.SetAttributes(plan, values);
    // The target's values are read after the ones above are in.
    if (target) {
        s.SetAttribute(AttributeType::CurTargetDamage, target->GetAttribute(AttributeType::Damage));
        s.SetAttribute(AttributeType::CurTargetHP,
                       target->GetAttribute(AttributeType::HealthPoint));
        s.SetAttribute(AttributeType::CurTargetUnitCardsCount,
                       static_cast<float>(battle.CountUnderEnemyCardsByObjectID(target->objectID)));
    }
}

}  // namespace tovran
