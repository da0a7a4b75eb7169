#include "data/Unit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

#include "bridge/EventManager.h"
#include "bridge/UIActionType.h"
#include "bridge/Views.h"
#include "data/DataHooks.h"
#include "data/Item.h"
#include "data/RecordServices.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

// A chain of summoners longer than this can only be a loop of units naming
// each other as parent; cloning stops there.
constexpr int kMaxParentDepth = 32;

constexpr TriggerTime kStanding{};

BattleQuery& Battle() {
    return DataHooks::Battle();
}

int Whole(float v) {
    return static_cast<int>(v);
}

// Keeps the auras of the moment whose conditions hold. Every aura's
// conditions are tested, whatever its moment: a test may use up conditions or
// rebuild a card.
void AddHoldingOf(EffectList& out, const EffectList& from, const StatusPtr& status,
                  const TriggerTime& triggerTime) {
    for (const auto& e : from)
        if (e && e->auraConditions->isTriggerConditionsSatisfied(status, nullptr) &&
            e->triggerTime == triggerTime)
            out.push_back(e);
}

// No cards, for a unit with none under it. Made before any battle, so that
// no gathering asks whether it is made yet.
const ItemList kNoCards;

// The cards lying under the unit with the object identifier, as
// GetUnderEnemyCardsByObjectID lists them, without copying the list.
const ItemList& UnderCards(const CardPiles& cards, const Unit* player, int objectID) {
    if (player && player->objectID == objectID) return cards.playerCards;
    if (auto it = cards.unitCards.find(objectID); it != cards.unitCards.end()) return it->second;
    return kNoCards;
}

// Whether a card lying under an enemy carries auras for the player. A card's
// auras are its own from when it is made, so the answer holds while the piles
// bear the stamp it was found at. Most battles have none: the player's
// gatherings then leave out the walk over every card under every enemy, each
// card read apart.
bool UnderCardsCarryPlayerAuras(const CardPiles& cards) {
    static thread_local uint64_t foundAt = 0;
    static thread_local bool found = false;
    if (cards.changeStamp != foundAt) {
        foundAt = cards.changeStamp;
        found = std::any_of(cards.unitCards.begin(), cards.unitCards.end(), [](const auto& entry) {
            return std::any_of(entry.second.begin(), entry.second.end(), [](const ItemPtr& card) {
                return card && !card->parasiticEffectsPlayer.empty();
            });
        });
    }
    return found;
}

// The numbers an enemy's counts are set for in GetEffects, the row damage
// first (left out without a board).
constexpr AttributeType kCountNumbers[] = {
    AttributeType::DamageEnemySum, AttributeType::CurUnitCardsCount,
    AttributeType::ParasiticCardCount, AttributeType::CurUnitUnParasiticCardsCount,
    AttributeType::CurUnitCurseCardsCount};

// The plan of exactly these settings' numbers, in their order, when they are
// the counts above (with or without the row damage).
const Status::SettingPlan* CountPlanFor(const std::pair<AttributeType, float>* sets, size_t count) {
    static const Status::SettingPlan withSum(
        std::vector<AttributeType>(std::begin(kCountNumbers), std::end(kCountNumbers)));
    static const Status::SettingPlan withoutSum(
        std::vector<AttributeType>(std::begin(kCountNumbers) + 1, std::end(kCountNumbers)));
    for (const Status::SettingPlan* plan : {&withSum, &withoutSum}) {
        if (plan->size() != count) continue;
        bool same = true;
        for (size_t k = 0; same && k < count; ++k) same = plan->Number(k) == sets[k].first;
        if (same) return plan;
    }
    return nullptr;
}

// A value of a status, as GetAttribute answers it. Most of the values shown
// after a rebuild have no entry and combine to 0: that is answered without
// the note a read would leave in the memo. Only an entry coming in can change
// it, and an entry coming in drops the note anyway; a later read notes the
// same 0.
float ShownValue(Status& status, AttributeType attributeType) {
    if (!status.IsStale()) {
        if (const float* memo = status.tempValue.Find(attributeType)) return *memo;
        if (!status.MayHoldEntry(attributeType)) return 0;
    }
    return status.GetAttribute(attributeType);
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A moment as one word, so that an effect's moment is told equal with one
// comparison of both its halves.
using MomentKey = uint64_t;
static_assert(sizeof(TriggerTime) == sizeof(MomentKey));

MomentKey KeyOf(const TriggerTime& moment) {
    return std::bit_cast<MomentKey>(moment);
}

bool OfMoment(const EffectPtr& e, MomentKey moment) {
    return e && KeyOf(e->triggerTime) == moment;
}

// The effects of the moment from `first` on, which is one of them.
[[gnu::noinline]] void AddOfMomentFrom(EffectList& out, EffectList::const_iterator first,
                                       EffectList::const_iterator end, MomentKey moment) {
    for (auto it = first; it != end; ++it)
        if (OfMoment(*it, moment)) out.push_back(*it);
}

// Most of the lists looked through are empty: that is seen where they are
// looked through, without a call.
void AddHolding(EffectList& out, const EffectList& from, const StatusPtr& status,
                const TriggerTime& triggerTime) {
    if (!from.empty()) AddHoldingOf(out, from, status, triggerTime);
}

// Most lists hold none of the moment: they are looked through where they are
// met, and only the gathering of one found makes a call.
void AddOfMoment(EffectList& out, const EffectList& from, const TriggerTime& triggerTime) {
    const MomentKey moment = KeyOf(triggerTime);
    for (auto it = from.begin(); it != from.end(); ++it)
        if (OfMoment(*it, moment)) {
            AddOfMomentFrom(out, it, from.end(), moment);
            return;
        }
}

// Whether the list holds an effect of the moment. Most buffs hold none: that
// is seen where they are met, and only a buff holding one makes the call that
// gives its clones.
bool HoldsOfMoment(const EffectList& from, const TriggerTime& triggerTime) {
    const MomentKey moment = KeyOf(triggerTime);
    for (const auto& e : from)
        if (OfMoment(e, moment)) return true;
    return false;
}

// The compiler leaves this file a bounded room for inlining, which the
// rebuilds and gatherings of every moment need. So the texts below (warnings
// of misuse and log lines through Log::WarningOf and Log::InfoOf, hints and
// counts shown through the helpers here) are built out of line, and the
// members met only when a unit is copied or its buffs are given, merged or
// removed are marked cold: inlining into them would use up that room.
template <class Text>
[[gnu::cold, gnu::noinline]] std::string Built(const Text& text) {
    return text();
}

// The equipment shows the count of its first buff.
[[gnu::cold, gnu::noinline]] void ShowFirstBuffTimes(const Item& card) {
    card.uiEquip->UpdateTimes(std::to_string(card.buffs.front()->times));
}

// Whether the buff goes now: released, or its caster died and takes it along.
bool Released(const BuffPtr& b) {
    if (!b) return false;
    if (b->isRelease) return true;
    // The caster is held only for a buff that goes with it: most buffs do
    // not, and holding it counts it up and down.
    if (!b->releaseWhenSpellcasterDies) return false;
    UnitPtr caster = b->spellcaster.lock();
    return caster && caster->GetUnitState() == UnitState::Dead;
}

// The equipment's counts are shown again whether anything was released.
void ShowTimes(const ItemPtr& card) {
    if (card->uiEquip && !card->buffs.empty() && card->buffs.front()) ShowFirstBuffTimes(*card);
}

// The release itself, met in few calls of Unit::RemoveReleasedBuff: its
// effects, then the removal.
[[gnu::cold]] void ReleaseBuffs(Unit& unit, bool player, const CardPiles* cards) {
    UnitPtr self = unit.weak_from_this().lock();

    BuffList work = unit.buffs;
    ItemList equippedWithBuffs;
    if (player && cards) {
        for (const auto& card : cards->equippedCards) {
            if (!card || card->buffs.empty()) continue;
            equippedWithBuffs.push_back(card);
            work.insert(work.end(), card->buffs.begin(), card->buffs.end());
        }
    }

    for (size_t i = work.size(); i-- > 0;) {
        const BuffPtr b = work[i];
        if (!Released(b) || b->releaseEffects.empty()) continue;
        const EffectList releaseEffects = b->releaseEffects;
        for (const auto& e : releaseEffects) {
            if (!Battle().BattleRunning()) break;
            if (e) Battle().FollowUpEffect(self, e->status, nullptr, nullptr);
        }
    }

    bool removed = false;
    for (size_t i = work.size(); i-- > 0;) {
        const BuffPtr b = work[i];
        if (!Released(b)) continue;
        engine::Log::InfoOf([&unit, &b] {
            return "RemoveBuff" + RecordServices::GetText(unit.unitName) + " remove " +
                   RecordServices::GetText(b->name);
        });
        b->DestroyBuffEffect();
        if (b->isLoop) {
            b->times = b->loopCounter;
            b->isRelease = false;
            EventManager::UIAction(BuffTriggerPayload{unit.objectID, b->ID});
        } else if (b->type != BuffType::CannotRemove) {
            std::erase(unit.buffs, b);
            for (const auto& card : equippedWithBuffs) std::erase(card->buffs, b);
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }

    for (const auto& card : equippedWithBuffs) ShowTimes(card);
    if (removed) unit.UpdateStatus();
}

void RaiseLoopEffect(int objectID, int effectID, bool on) {
    EventManager::UIAction(SelfEffectPayload{
        .unitObjectID = objectID, .kind = SelfEffectKind::Loop, .effectID = effectID, .on = on});
}

void RaiseKeywordMark(int objectID, AttributeType keyword, bool on) {
    EventManager::UIAction(SelfEffectPayload{
        .unitObjectID = objectID, .kind = SelfEffectKind::Keyword, .keyword = keyword, .on = on});
}

}  // namespace

void BattleQuery::VisitUnitsCarrying(int row, AuraList auras, void (*visit)(void*, const UnitPtr&),
                                     void* with) const {
    ForEachUnit(row, [auras, visit, with](const UnitPtr& unit) {
        if (unit && !((*unit).*auras).empty()) visit(with, unit);
    });
}

float BattleQuery::RowDamage(int row, void (*carrier)(void*, const UnitPtr&), void* with) const {
    float sum = 0;
    ForEachUnit(row, [&sum, carrier, with](const UnitPtr& unit) {
        if (!unit) return;
        sum += unit->GetAttribute(AttributeType::Damage);
        if (!unit->sameRowAuraEffects.empty()) carrier(with, unit);
    });
    return sum;
}

UnitPtr Unit::Clone() const {
    return CloneWithDepth(0);
}

[[gnu::cold]] UnitPtr Unit::CloneWithDepth(int depth) const {
    auto u = std::make_shared<Unit>(UnfilledCopy{});
    u->ID = ID;
    u->rewards = rewards;
    u->icon = icon;
    u->bigIconName = bigIconName;
    u->smallIcon = smallIcon;
    u->selectSmallIcon = selectSmallIcon;
    u->desc = desc;
    u->unitName = unitName;
    u->isBoss = isBoss;
    u->isUnlock = isUnlock;
    u->isShowInManual = isShowInManual;
    u->isDieWithParent = isDieWithParent;
    u->unitState = unitState;
    u->playerCard = playerCard;
    u->deadSound = deadSound;
    u->moveSound = moveSound;
    u->selectedSound = selectedSound;
    if (parent) {
        if (depth < kMaxParentDepth)
            u->parent = parent->CloneWithDepth(depth + 1);
        else
            engine::Log::WarningOf([this] {
                return "Unit " + std::to_string(ID) +
                       ": summoners form a loop; the copy keeps no summoner";
            });
    }
    for (const auto& b : buffs)
        if (b) u->buffs.push_back(b->Clone());
    u->curStatus = curStatus->Clone();
    u->basicStatus = basicStatus->Clone();
    u->skillStatus = skillStatus->Clone();
    u->effects = CloneEffects(effects);
    u->sameRowAuraEffects = CloneEffects(sameRowAuraEffects);
    u->behindAuraEffects = CloneEffects(behindAuraEffects);
    u->auraEffectsPlayer = CloneEffects(auraEffectsPlayer);
    return u;
}

void Unit::SetBasicAttribute(AttributeType attributeType, float value) {
    basicStatus->SetAttribute(attributeType, value);
    curStatus->SetAttributeTempValue(attributeType, value);
}

[[gnu::always_inline]] inline Unit::SettledMatch Unit::MatchSettledBatch(
    const std::pair<AttributeType, float>* sets, size_t count, bool counts) const {
    const SettledBatch& b = settled_;
    const Status& basic = *basicStatus;
    const std::vector<DataPtr>& entries = basic.list;
    // Only batches of the card counts' numbers are noted with a plan, one
    // for each of their two sizes: a batch of as many settings noted with
    // one has these numbers.
    if (count != b.count || (counts && !b.plan) || &basic != b.status ||
        entries.data() != b.storage || entries.size() != b.size || basic.IsStale())
        return SettledMatch::Moved;
    const size_t tail = b.size - count;
    bool same = true;
    for (size_t k = 0; k < count; ++k) {
        const auto& [number, value] = sets[k];
        const Data* d = entries[tail + k].get();
        if ((!counts && number != b.numbers[k]) || d != b.entries[k] ||
            d->ID != static_cast<int>(number) || d->dataType != DataType::Attribute ||
            !SameBits(d->value, b.held[k]))
            return SettledMatch::Moved;
        same = same && SameBits(value, b.values[k]);
    }
    return same ? SettledMatch::AllStand : SettledMatch::EntriesStand;
}

[[gnu::always_inline]] inline void Unit::NoteSettledBatch(
    const std::pair<AttributeType, float>* sets, size_t count, bool sameNumbers) {
    SettledBatch& b = settled_;
    b.count = 0;
    if (count > SettledBatch::kMost) return;
    // A number set twice has one entry: the batch leaves fewer entries than
    // settings, and none is noted.
    if (!sameNumbers)
        for (size_t k = 1; k < count; ++k)
            for (size_t j = 0; j < k; ++j)
                if (sets[j].first == sets[k].first) return;
    const std::vector<DataPtr>& entries = basicStatus->list;
    b.status = basicStatus.get();
    b.storage = entries.data();
    b.size = entries.size();
    const size_t tail = b.size - count;
    for (size_t k = 0; k < count; ++k) {
        b.values[k] = sets[k].second;
        b.entries[k] = entries[tail + k].get();
        b.held[k] = b.entries[k]->value;
    }
    if (!sameNumbers) {
        for (size_t k = 0; k < count; ++k) {
            b.numbers[k] = sets[k].first;
            b.slots[k] = Status::Memo::SlotOf(sets[k].first);
        }
        b.plan = count == 1 ? nullptr : CountPlanFor(sets, count);
        b.slotted = std::all_of(b.slots, b.slots + count, [](uint16_t slot) { return slot != 0; });
    }
    b.count = count;
}

void Unit::SetBasicAttributes(const std::pair<AttributeType, float>* sets, size_t count) {
    SetBasicAttributesHere(sets, count);
}

[[gnu::always_inline]] inline void Unit::SetBasicAttributesHere(
    const std::pair<AttributeType, float>* sets, size_t count, bool counts) {
    if (count == 0) return;
    // Most batches come again with the values they left in the basic values
    // (the same rows and piles gathered again): then only the current values,
    // rebuilt in between, take them.
    const SettledMatch match = MatchSettledBatch(sets, count, counts);
    if (match == SettledMatch::AllStand) {
        // The values are bit for bit the batch's own, which are written
        // straight into their slots. The basic values' memo mostly holds
        // them already; writing them again costs less than looking, and
        // leaves what the settings would.
        if (settled_.slotted) {
            Status& basic = *basicStatus;
            basic.tempValue.MakeOwn();
            basic.tempValue.SetSlots(settled_.slots, settled_.values, count);
            Status& current = *curStatus;
            current.Fresh();
            current.tempValue.MakeOwn();
            current.tempValue.SetSlots(settled_.slots, settled_.values, count);
            return;
        }
        for (size_t k = 0; k < count; ++k)
            basicStatus->SetAttributeTempValue(sets[k].first, sets[k].second);
        for (size_t k = 0; k < count; ++k)
            curStatus->SetAttributeTempValue(sets[k].first, sets[k].second);
        return;
    }
    ResetBasicAttributes(sets, count, match);
}

[[gnu::always_inline]] inline void Unit::ResetLoneBasicAttribute(AttributeType number,
                                                                 float value) {
    Status& basic = *basicStatus;
    const std::vector<DataPtr>& entries = basic.list;
    const Data* end = entries.empty() ? nullptr : entries.back().get();
    const std::pair<AttributeType, float> set{number, value};
    if (end && end->ID == static_cast<int>(number) && end->value == value)
        basic.SetAttributesUnlessSame(&set, 1);
    else
        basic.SetAttribute(number, value);
    // The setting leaves its number's one entry last, as NoteSettledBatch
    // notes it.
    SettledBatch& b = settled_;
    if (b.count != 1 || b.numbers[0] != number) {
        b.numbers[0] = number;
        b.slots[0] = Status::Memo::SlotOf(number);
        b.plan = nullptr;
        b.slotted = b.slots[0] != 0;
    }
    b.status = &basic;
    b.storage = entries.data();
    b.size = entries.size();
    b.values[0] = value;
    b.entries[0] = entries.back().get();
    b.held[0] = b.entries[0]->value;
    b.count = 1;
    if (b.slotted) {
        Status& current = *curStatus;
        current.Fresh();
        current.tempValue.MakeOwn();
        current.tempValue.SetSlots(b.slots, b.values, 1);
        return;
    }
    curStatus->SetAttributeTempValue(number, value);
}

void Unit::ResetBasicAttributes(const std::pair<AttributeType, float>* sets, size_t count,
                                SettledMatch match) {
    // Some batches only change a value or two, their entries still last in
    // the batch's order and each its number's only one: a batch would take
    // them out and put them back in the same places, so only the changed
    // ones are written where they stand.
    if (match == SettledMatch::EntriesStand) {
        SettledBatch& b = settled_;
        const size_t tail = b.size - count;
        for (size_t k = 0; k < count; ++k) {
            const auto& [number, value] = sets[k];
            if (SameBits(value, b.values[k])) {
                basicStatus->SetAttributeTempValue(number, value);
            } else {
                basicStatus->ResetSettingAt(tail + k, value);
                b.values[k] = value;
                b.entries[k] = basicStatus->list[tail + k].get();
                b.held[k] = b.entries[k]->value;
            }
        }
        // The current values share no entry written above, and take the
        // settings through their slots when each has one.
        if (b.slotted) {
            Status& current = *curStatus;
            current.Fresh();
            current.tempValue.MakeOwn();
            current.tempValue.SetSlots(b.slots, b.values, count);
            return;
        }
        for (size_t k = 0; k < count; ++k)
            curStatus->SetAttributeTempValue(sets[k].first, sets[k].second);
        return;
    }
    // A lone setting (the player's row damage, mostly) that moved is set and
    // noted here, with none of the batch's loops.
    if (count == 1) {
        ResetLoneBasicAttribute(sets[0].first, sets[0].second);
        return;
    }
    // The ways below leave the same entries and values. The card counts go
    // through the plan made for their numbers: a batch that gets here has
    // mostly moved, and a look at every setting first would mostly
    // end in the general batch. Other settings are looked at when the last
    // entry is the last setting's, as they are then mostly found as they
    // would be left; else they are set at once.
    const std::vector<DataPtr>& entries = basicStatus->list;
    const Data* end = entries.empty() ? nullptr : entries.back().get();
    const auto& [last, lastValue] = sets[count - 1];
    // Mostly the numbers noted last come again: they were found once each,
    // and their plan and slots stand.
    const SettledBatch& b = settled_;
    bool sameNumbers = b.count == count;
    for (size_t k = 0; sameNumbers && k < count; ++k) sameNumbers = b.numbers[k] == sets[k].first;
    const Status::SettingPlan* plan = sameNumbers  ? b.plan
                                      : count == 1 ? nullptr
                                                   : CountPlanFor(sets, count);
    if (plan) {
        float values[std::size(kCountNumbers)] = {};
        for (size_t k = 0; k < count; ++k) values[k] = sets[k].second;
        basicStatus->SetAttributes(*plan, values);
    } else if (end && end->ID == static_cast<int>(last) && end->value == lastValue)
        basicStatus->SetAttributesUnlessSame(sets, count);
    else if (count == 1)
        basicStatus->SetAttribute(last, lastValue);
    else {
        basicStatus->SetAttributes(sets, count);
    }
    NoteSettledBatch(sets, count, sameNumbers);
    // The batch just noted has its numbers' slots: the current values take
    // the settings through them.
    if (settled_.count == count && settled_.slotted) {
        Status& current = *curStatus;
        current.Fresh();
        current.tempValue.MakeOwn();
        current.tempValue.SetSlots(settled_.slots, settled_.values, count);
        return;
    }
    for (size_t k = 0; k < count; ++k)
        curStatus->SetAttributeTempValue(sets[k].first, sets[k].second);
}

[[gnu::cold]] StatusPtr Unit::GetBasicStatus() const {
    StatusPtr s = basicStatus->Clone();
    s->unit = std::const_pointer_cast<Unit>(shared_from_this());
    return s;
}

void Unit::SetUnitState(UnitState state, const std::shared_ptr<Skill>&) {
    if (state == UnitState::None || state == unitState) return;
    unitState = state;
    if (state == UnitState::Disappear) PlayAnimationDisappear();
}

void Unit::PlayAnimationDisappear() {
    if (uiFightUnit) uiFightUnit->Destroy();
}

void Unit::SetCanSelect(bool canSelect, bool shouldAttackOthers) {
    if (!uiFightUnit) return;
    uiFightUnit->SetCanSelect(canSelect && !(GetAttribute(AttributeType::CannotSelect) > 0),
                              shouldAttackOthers);
}

bool Unit::IsPlayer() const {
    return Battle().IsPlayer(this);
}

void Unit::UpdateStatus() {
    // The unit's own weak handle tells whether the current status is bound
    // to it and binds it: a strong one would count the unit up and down on
    // every rebuild, and nothing here lets go of the unit.
    const std::weak_ptr<Unit> self = weak_from_this();
    curStatus->Clear();
    // The current status is mostly bound to this unit already: binding it
    // again would only count its owner up and down.
    if (curStatus->unit.owner_before(self) || self.owner_before(curStatus->unit))
        curStatus->unit = self;
    curStatus->item.reset();
    EffectList gathered = GetEffects(kStanding);
    // Mostly nothing stands: the basic entries go in without those of the
    // battle-wide values, which the batch would take out again.
    if (gathered.empty()) {
        Utility::AddSharedWithBattleWide(*curStatus, *basicStatus);
    } else {
        curStatus->AddShared(*basicStatus);
        Utility::AddStatusFromEffects(curStatus, gathered, nullptr, {}, true);
    }

    if (IsPlayer()) {
        EventManager::UIAction(
            LibraryTopPayload{Whole(ShownValue(*curStatus, AttributeType::LibraryTopFaceUp)),
                              Whole(ShownValue(*curStatus, AttributeType::LibraryTopCanUse))});
        // Without a card manager there is no card to mark, and the battle's
        // answer does nothing.
        Battle().UpdateAllCardsStatus();
        return;
    }
    if (uiFightUnit) uiFightUnit->SetHighlight();
    UpdateHPUI(Whole(GetAttribute(AttributeType::HealthPoint)));

    int d = std::max(Whole(GetAttribute(AttributeType::Damage)), 0);
    if (d % 2 == 0) curStatus->SetAttribute(AttributeType::DamageOddNumber, 1);
    if (d != curDamage) {
        curDamage = d;
        EventManager::UIAction(UnitAttackPayload{objectID, d});
    }

    for (auto& [key, mark] : curUILoopEffects) mark = 0;
    const int loopEffect = static_cast<int>(AttributeType::LoopEffect);
    auto loops = [loopEffect](const DataPtr& e) {
        return e && e->dataType == DataType::Attribute && e->ID == loopEffect &&
               Whole(e->value) > 0;
    };
    // Most units show no loop effect: the status's bits tell so without
    // reading its entries, and the list is copied (the raised actions may
    // rebuild the status) only when one is there.
    if (curStatus->MayHoldEntry(AttributeType::LoopEffect) &&
        std::any_of(curStatus->list.begin(), curStatus->list.end(), loops)) {
        const std::vector<DataPtr> entries = curStatus->list;
        for (const auto& e : entries) {
            if (!loops(e)) continue;
            const int k = Whole(e->value);
            if (!curUILoopEffects.count(k)) RaiseLoopEffect(objectID, k, true);
            curUILoopEffects[k] = 1;
        }
    }
    for (auto it = curUILoopEffects.begin(); it != curUILoopEffects.end();) {
        if (it->second == 0) {
            const int k = it->first;
            it = curUILoopEffects.erase(it);
            RaiseLoopEffect(objectID, k, false);
        } else {
            ++it;
        }
    }

    struct Badge {
        AttributeType attribute;
        int Unit::*counter;
    };
    static constexpr Badge badges[] = {
        {AttributeType::KeyWordDeathrattle, &Unit::oldKeyWordDeathrattle},
        {AttributeType::RangedDamage, &Unit::oldRangedDamage},
        {AttributeType::KeyWordAgile, &Unit::oldKeyWordAgile},
        {AttributeType::KeyWordRebirth, &Unit::oldKeyWordRebirth},
        {AttributeType::KeyWordTaunt, &Unit::oldKeyWordTaunt},
        {AttributeType::KeyWordIronDefense, &Unit::oldKeyWordIronDefense},
        {AttributeType::KeyWordForward, &Unit::oldKeyWordForward},
        {AttributeType::KeyWordBottom, &Unit::oldKeyWordBottom},
    };
    for (const Badge& badge : badges) {
        const int v = Whole(ShownValue(*curStatus, badge.attribute));
        int& counter = this->*badge.counter;
        if (v == counter) continue;
        EventManager::UIAction(UnitAttributePayload{objectID, badge.attribute, v});
        if (badge.attribute == AttributeType::KeyWordAgile ||
            badge.attribute == AttributeType::KeyWordTaunt)
            RaiseKeywordMark(objectID, badge.attribute, v >= 1);
        counter = v;
    }

    const int r = Whole(GetAttribute(AttributeType::PosRow));
    if (r == oldRow) return;
    RaiseKeywordMark(objectID, AttributeType::KeyWordForward, r == 0);
    RaiseKeywordMark(objectID, AttributeType::RangedDamage, r == 1);
    RaiseKeywordMark(objectID, AttributeType::KeyWordBottom, r == 1);
    oldRow = r;
}

void Unit::UpdateHPUI(int healthPoint) {
    if (healthPoint == curHP) return;
    curHP = healthPoint;
    if (IsPlayer() && !(GetAttribute(AttributeType::C_PlayHaveHP) > 0)) return;
    EventManager::UIAction(UnitHPPayload{objectID, curHP});
}

[[gnu::cold]] BuffList Unit::GetUIBuffs() const {
    BuffList merged;
    for (const auto& b : buffs) {
        if (!b) continue;
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const BuffPtr& m) { return m->ID == b->ID; });
        // Copies share the buff's effect records and visual; only the counts
        // are worked on here.
        if (it == merged.end()) {
            merged.push_back(std::make_shared<Buff>(*b));
            continue;
        }
        BuffPtr e = *it;
        const int n = b->times;
        if (e->times < 0 && n > 0) {
            const int s = e->times + n;
            if (s >= 0) {
                merged.erase(it);
                if (s > 0) {
                    auto survivor = std::make_shared<Buff>(*b);
                    survivor->times = s;
                    merged.push_back(survivor);
                }
            } else {
                e->times = s;
            }
        } else if (e->times >= 1 && n < 0) {
            const int s = e->times + n;
            if (s <= 0) {
                merged.erase(it);
                if (s < 0) {
                    auto survivor = std::make_shared<Buff>(*b);
                    survivor->times = s;
                    merged.push_back(survivor);
                }
            } else {
                e->times = s;
            }
        } else {
            e->times += n;
        }
    }
    return merged;
}

void Unit::ShowBuffHint(const BuffPtr& buff, const std::string& text) {
    if (uiFightUnit) uiFightUnit->ShowBuffHint(text, buff->icon);
}

[[gnu::cold]] void Unit::AddBuff(const BuffPtr& buff, const StatusPtr& spellcasterStatus) {
    if (!buff) return;
    UnitPtr self = weak_from_this().lock();
    UnitPtr caster = spellcasterStatus ? spellcasterStatus->unit.lock() : nullptr;
    BuffPtr copy = buff->Clone();
    copy->SetSpellcaster(caster);

    const int curBuffTimes = static_cast<int>(AttributeType::CurBuffTimes);
    for (const auto& e : copy->effects) {
        if (!e || !e->status) continue;
        for (const auto& d : e->status->list)
            if (d && d->valueType == ValueType::SpecialValue && d->ID == curBuffTimes &&
                spellcasterStatus)
                copy->times = Whole(
                    spellcasterStatus->GetAttribute(static_cast<AttributeType>(Whole(d->value))));
    }

    if (!IsSameBuff(copy) && uiFightUnit && self)
        copy->ShowBuffEffect(uiFightUnit->transform()->position(), self);
    if (copy->isDisplay)
        ShowBuffHint(copy, Built([&copy] {
                         return RecordServices::GetText(copy->name) +
                                (copy->times < 0 ? " " : " +") + std::to_string(copy->times);
                     }));

    if (spellcasterStatus &&
        Whole(spellcasterStatus->GetAttribute(AttributeType::ApplyBuffTimesCheck)) >= 1) {
        copy->times = Whole(spellcasterStatus->GetAttribute(AttributeType::ApplyBuffTimes));
        if (copy->times > 0) buffs.push_back(copy);
    } else {
        buffs.push_back(copy);
    }

    if (caster && caster.get() == this)
        spellcasterStatus->SetAttribute(AttributeType::HealthPointMax,
                                        GetAttribute(AttributeType::HealthPointMax));

    BuffList merged = GetUIBuffs();
    bool marked = false;
    for (const auto& b : buffs) {
        if (!b) continue;
        const bool stands = std::any_of(merged.begin(), merged.end(),
                                        [&](const BuffPtr& m) { return m->ID == b->ID; });
        if (!stands) {
            b->isRelease = true;
            marked = true;
        }
    }
    if (marked) RemoveReleasedBuff();
    buffs = std::move(merged);
    // The merged buffs are copies sharing the effect records of buffs that
    // are let go here; the records must name the buff that now carries them,
    // or a triggered effect no longer knows its buff.
    for (const auto& b : buffs) {
        for (const auto& e : b->effects)
            if (e) e->ownerBuff = b;
        for (const auto& e : b->releaseEffects)
            if (e) e->ownerBuff = b;
    }
}

[[gnu::cold]] bool Unit::IsSameBuff(const BuffPtr& buff) {
    bool same = false;
    for (const auto& b : buffs) {
        if (!b || b == buff || b->type != buff->type) continue;
        same = true;
        if (b->effectInstance) {
            // Only one visual per new buff: a second one moving over would be
            // lost on screen, so it goes.
            if (buff->effectInstance && buff->effectInstance != b->effectInstance)
                buff->DestroyBuffEffect();
            buff->effectInstance = b->effectInstance;
            b->effectInstance = nullptr;
        }
    }
    return same;
}

void Unit::TriggerBuff(const TriggerTime& triggerTime) {
    auto responds = [&triggerTime](const BuffPtr& b) { return b && b->RespondsTo(triggerTime); };
    // Most moments concern none of the buffs: then nothing is counted or
    // shown, and the merged and walked copies need not be made.
    if (std::any_of(buffs.begin(), buffs.end(), responds)) {
        const BuffList merged = GetUIBuffs();
        std::set<int> counted;
        const BuffList walk = buffs;
        for (const auto& m : merged) {
            for (const auto& b : walk) {
                if (!b || b->ID != m->ID || counted.count(b->ID)) continue;
                const bool agrees =
                    (b->times >= 1 && m->times > 0) || (b->times < 0 && m->times < 0);
                if (!agrees || !b->Trigger(triggerTime)) continue;
                if (!b->releaseAll) counted.insert(b->ID);
                if (b->isDisplay)
                    ShowBuffHint(b,
                                 Built([&b] { return RecordServices::GetText(b->name) + " -1"; }));
            }
        }
    }

    if (!IsPlayer() || GetAttribute(AttributeType::EquipmentDisable) > 0) return;
    const CardPiles* cards = Battle().Cards();
    if (!cards) return;
    auto concerned = [&responds](const ItemPtr& card) {
        return card && std::any_of(card->buffs.begin(), card->buffs.end(), responds);
    };
    if (std::none_of(cards->equippedCards.begin(), cards->equippedCards.end(), concerned)) return;
    const ItemList equipped = cards->equippedCards;
    for (const auto& card : equipped) {
        if (!card) continue;
        const BuffList cardBuffs = card->buffs;
        for (const auto& b : cardBuffs) {
            if (!b || !b->Trigger(triggerTime) || !card->uiEquip) continue;
            if (!card->buffs.empty() && card->buffs.front()) ShowFirstBuffTimes(*card);
            if (b->times == 0) card->uiEquip->Trigger();
        }
    }
}

void Unit::CheckRemoveBuff(const StatusPtr& status) {
    if (!status) return;
    const int removeBuff = static_cast<int>(AttributeType::RemoveBuff);
    auto removes = [removeBuff](const DataPtr& d) {
        return d && d->dataType == DataType::Attribute && d->ID == removeBuff && d->value > 0;
    };
    // Removal rebuilds statuses, so the entries are walked in a copy; most
    // statuses remove nothing and need none. Many hold a removal of 0, so
    // the entries of the number are found by the status's column, without
    // reading the others.
    const std::vector<DataPtr>& held = status->list;
    bool any = false;
    for (size_t i = status->NextEntryOf(AttributeType::RemoveBuff, 0); !any && i < held.size();
         i = status->NextEntryOf(AttributeType::RemoveBuff, i + 1))
        any = removes(held[i]);
    if (!any) return;
    const std::vector<DataPtr> entries = status->list;
    for (const auto& d : entries)
        if (removes(d)) RemoveBuffType(static_cast<BuffType>(Whole(d->value)));
}

[[gnu::cold]] void Unit::RemoveBuffType(BuffType buffType) {
    std::set<int> noted;
    int sum = 0;
    for (const auto& m : GetUIBuffs()) {
        if (m->type != buffType) continue;
        noted.insert(m->ID);
        sum += m->times;
        if (m->isDisplay)
            ShowBuffHint(m, Built([&m] {
                             return RecordServices::GetText(m->name) + " -" +
                                    std::to_string(m->times);
                         }));
    }
    SetBasicAttribute(AttributeType::RemovedBuffTotalTimes, static_cast<float>(sum));
    for (auto& b : buffs) {
        if (!b || !noted.count(b->ID)) continue;
        b->isRelease = true;
        b->loopCounter = 0;
        if (b->removeBuffNoReleaseEffects) b->releaseEffects.clear();
    }
    RemoveReleasedBuff();
}

[[gnu::cold]] void Unit::RemoveAllBuff() {
    for (auto& b : buffs)
        if (b && b->type != BuffType::CannotRemove) b->isRelease = true;
    RemoveReleasedBuff();
}

void Unit::RemoveReleasedBuff() {
    const bool player = IsPlayer();
    const CardPiles* cards = Battle().Cards();
    // Nothing to release: most units carry no buff most of the time.
    auto carries = [](const ItemPtr& card) { return card && !card->buffs.empty(); };
    if (buffs.empty() &&
        !(player && cards &&
          std::any_of(cards->equippedCards.begin(), cards->equippedCards.end(), carries)))
        return;
    auto releasing = [](const ItemPtr& card) {
        return card && std::any_of(card->buffs.begin(), card->buffs.end(), Released);
    };
    // Most calls find nothing released: no release effect, no removal, and
    // only the equipment's counts shown again, which need no copies.
    if (std::none_of(buffs.begin(), buffs.end(), Released) &&
        !(player && cards &&
          std::any_of(cards->equippedCards.begin(), cards->equippedCards.end(), releasing))) {
        if (player && cards)
            for (const auto& card : cards->equippedCards)
                if (carries(card)) ShowTimes(card);
        return;
    }
    ReleaseBuffs(*this, player, cards);
}

[[gnu::cold]] BuffList Unit::GetInheritBuffs() const {
    BuffList out;
    for (const auto& b : buffs)
        if (b && Whole(b->GetAttribute(AttributeType::InheritBuff)) > 0) out.push_back(b);
    return out;
}

EffectList Unit::GetEffects(const TriggerTime& triggerTime) {
    // The moment is a value of the caller's own that nothing gathered here
    // changes: every effect is compared with a copy held here, which stays in
    // registers where the caller's would be read again after each call.
    const TriggerTime moment = triggerTime;
    const MomentEffects::MomentBit momentBit = MomentEffects::BitOf(moment);
    EffectList list;

    // Of the buffs that merge their effects, only the first of an identifier
    // gives them. A unit carries a few buffs: the earlier ones are looked
    // through instead of keeping a set, and only for a buff that has effects
    // of the moment to give.
    for (auto it = buffs.begin(); it != buffs.end(); ++it) {
        const BuffPtr& b = *it;
        if (!b || !b->effects.MayHold(momentBit) || !HoldsOfMoment(b->effects, moment)) continue;
        if (b->mergeSameIDBuffEffect &&
            std::any_of(buffs.begin(), it, [&b](const BuffPtr& earlier) {
                return earlier && earlier->mergeSameIDBuffEffect && earlier->ID == b->ID;
            }))
            continue;
        b->AppendEffects(list, moment);
    }

    BattleQuery& board = Battle();
    const BattleQuery::Sides sides = board.AskSides();
    const bool slots = sides.board;
    const CardPiles* cards = sides.cards;
    const bool player = sides.player == this;
    // An enemy's row damage and card counts go in together once the last is
    // known (nothing in between reads them), and mostly find them unchanged.
    const bool enemyCounts = cards && !player;
    float damageSum = 0;
    const int row = Whole(GetBasicAttribute(AttributeType::PosRow));
    if (slots) {
        // Only a unit of the second row looks for the column it stands in.
        if (row == 1) {
            const int col = Whole(GetBasicAttribute(AttributeType::PosCol));
            board.ForEachUnitCarrying(0, &Unit::behindAuraEffects, [&](const UnitPtr& front) {
                if (Whole(front->GetBasicAttribute(AttributeType::PosCol)) != col) return;
                AddHoldingOf(list, front->behindAuraEffects, front->curStatus, moment);
            });
        }
        // The board's rows are numbered from 0: a unit standing off them (the
        // player, at row -1) has no row to walk, and its sum stays 0.
        if (row >= 0)
            damageSum = board.SumRowDamage(row, [&](const UnitPtr& other) {
                if (other->objectID != objectID)
                    AddHoldingOf(list, other->sameRowAuraEffects, other->curStatus, moment);
            });
        // With no card counts to follow (the player's), the sum goes in alone.
        if (!enemyCounts) {
            const std::pair<AttributeType, float> sum{AttributeType::DamageEnemySum, damageSum};
            SetBasicAttributesHere(&sum, 1);
        }
    }

    if (cards) {
        auto pileTopAuras = [&](EffectList Item::*field) {
            if (!cards->libraryCards.empty() && cards->libraryCards.front()) {
                const ItemPtr& top = cards->libraryCards.front();
                AddHolding(list, (*top).*field, top->curStatus, moment);
            }
            if (const ItemPtr& summon = cards->librarySummonCard)
                AddHolding(list, (*summon).*field, summon->curStatus, moment);
            if (const ItemPtr& summon = cards->discardSummonCard)
                AddHolding(list, (*summon).*field, summon->curStatus, moment);
        };
        if (player) {
            if (UnderCardsCarryPlayerAuras(*cards))
                for (const auto& [id, under] : cards->unitCards)
                    for (const auto& card : under)
                        if (card)
                            AddHolding(list, card->parasiticEffectsPlayer, card->curStatus, moment);
            for (const auto& card : cards->equippedCards) {
                if (!card) continue;
                if (card->effects.MayHold(momentBit)) AddOfMoment(list, card->effects, moment);
                for (const auto& b : card->buffs)
                    if (b && b->effects.MayHold(momentBit) && HoldsOfMoment(b->effects, moment))
                        b->AppendEffects(list, moment);
            }
            if (slots)
                board.ForEachUnitCarrying(0, &Unit::auraEffectsPlayer, [&](const UnitPtr& front) {
                    AddHoldingOf(list, front->auraEffectsPlayer, front->curStatus, moment);
                });
            pileTopAuras(&Item::libraryTopEffectsPlayer);
        } else {
            // The cards under the unit are read where they lie: the walk
            // below changes no pile.
            const ItemList& under = UnderCards(*cards, sides.player, objectID);
            int parasitic = 0, curses = 0;
            for (const auto& card : under) {
                if (!card) continue;
                AddOfMoment(list, card->parasiticEffectsHost, moment);
                const bool curse = card->GetCardAbilityType() == CardAbilityType::Curse;
                if (curse) ++curses;
                if (!curse && card->GetBasicAttribute(AttributeType::KeyWordParasitic) > 0)
                    ++parasitic;
            }
            const auto count = static_cast<int>(under.size());
            // The row damage leads only with a board to sum it on.
            const std::pair<AttributeType, float> counts[] = {
                {AttributeType::DamageEnemySum, damageSum},
                {AttributeType::CurUnitCardsCount, static_cast<float>(count)},
                {AttributeType::ParasiticCardCount, static_cast<float>(parasitic)},
                {AttributeType::CurUnitUnParasiticCardsCount,
                 static_cast<float>(count - parasitic)},
                {AttributeType::CurUnitCurseCardsCount, static_cast<float>(curses)}};
            SetBasicAttributesHere(slots ? counts : counts + 1, std::size(counts) - (slots ? 0 : 1),
                                   true);
            pileTopAuras(&Item::libraryTopEffectsEnemy);
        }
    }

    // The unit's own effects are mostly of other moments: its list tells so
    // without their being read.
    if (effects.MayHold(momentBit)) AddOfMoment(list, effects, moment);

    // The chances are drawn from the last effect to the first.
    for (size_t i = list.size(); i-- > 0;) {
        const EffectPtr& e = list[i];
        if (e->chance < 100 &&
            static_cast<float>(RecordServices::RandomRange0(100, SeedKey::None)) > e->chance)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
}

}  // namespace tovran
