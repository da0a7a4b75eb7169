#include "data/Utility.h"

#include <algorithm>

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

void Utility::AddBasicAttributeFor(const StatusPtr& attributes,
                                   const std::shared_ptr<Unit>& target) {
    if (!attributes) return;
    BattleQuery& battle = DataHooks::Battle();
    if (!battle.BattleRunning()) return;
    const CardPiles* cards = battle.Cards();
    if (!cards) return;
    Status& s = *attributes;
    // The values are set in one pass over the status, in the order below.
    std::pair<AttributeType, float> sets[40];
    size_t count = 0;
    auto set = [&](AttributeType type, float value) {
        if (count == std::size(sets)) {
            s.SetAttributes(sets, count);
            count = 0;
        }
        sets[count++] = {type, value};
    };

    if (!cards->libraryCards.empty()) {
        const ItemPtr& top = cards->libraryCards.front();
        set(AttributeType::LibraryTopIsAttack, 0);
        set(AttributeType::LibraryTopIsCurse, 0);
        set(AttributeType::LibraryTopIsSkill, 0);
        if (top) {
            switch (top->GetCardAbilityType()) {
                case CardAbilityType::Curse:
                    set(AttributeType::LibraryTopIsCurse, 1);
                    break;
                case CardAbilityType::Skill:
                    set(AttributeType::LibraryTopIsSkill, 1);
                    break;
                case CardAbilityType::Attack:
                    set(AttributeType::LibraryTopIsAttack, 1);
                    break;
                default:
                    break;
            }
            set(AttributeType::LibraryCardEnergyCost,
                top->GetBasicAttribute(AttributeType::CostEnergy));
            if (s.item.lock() == top) set(AttributeType::IsLibraryTop, 1);
        }
    }
    const auto library = static_cast<float>(cards->libraryCards.size());
    const auto discard = static_cast<float>(cards->discardCards.size());
    const auto hand = static_cast<int>(cards->handCards.size());
    set(AttributeType::CurLibraryCardCount, library);
    set(AttributeType::CurDiscardCardCount, discard);
    set(AttributeType::CurPlayerCardCount, static_cast<float>(cards->playerCards.size()));
    const int rose = static_cast<int>(library + discard) + hand;
    set(AttributeType::CurRoseCount, static_cast<float>(rose));
    set(AttributeType::CurRoseLockThroat, static_cast<float>(rose / 5));
    set(AttributeType::IsLibraryGreaterThanDiscard, discard < library ? 1.0f : 0.0f);
    set(AttributeType::CurHandCardCount, static_cast<float>(hand));
    set(AttributeType::CurHandCardCountSub1, static_cast<float>(std::max(hand - 1, 0)));
    set(AttributeType::CurEquipmentCount, static_cast<float>(cards->equippedCards.size()));

    auto curses = [](const ItemList& pile) {
        return static_cast<float>(std::count_if(pile.begin(), pile.end(), [](const ItemPtr& c) {
            return c && c->GetCardAbilityType() == CardAbilityType::Curse;
        }));
    };
    set(AttributeType::CurHandCurseCardCount, curses(cards->handCards));
    set(AttributeType::CurLibraryCurseCardCount, curses(cards->libraryCards));
    set(AttributeType::CurSummonCardCount, static_cast<float>((cards->librarySummonCard ? 1 : 0) +
                                                              (cards->discardSummonCard ? 1 : 0)));
    set(AttributeType::CurTurn, static_cast<float>(battle.CurTurn()));

    UnitPtr owner = s.unit.lock();
    set(AttributeType::CurUnitCardsCount,
        owner ? static_cast<float>(battle.CountUnderEnemyCardsByObjectID(owner->objectID)) : 0.0f);
    // The target's values are read after the ones above are in.
    s.SetAttributes(sets, count);
    if (target) {
        s.SetAttribute(AttributeType::CurTargetDamage, target->GetAttribute(AttributeType::Damage));
        s.SetAttribute(AttributeType::CurTargetHP,
                       target->GetAttribute(AttributeType::HealthPoint));
        s.SetAttribute(AttributeType::CurTargetUnitCardsCount,
                       static_cast<float>(battle.CountUnderEnemyCardsByObjectID(target->objectID)));
    }
}

}  // namespace tovran
