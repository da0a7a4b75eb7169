#include "data/Item.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "bridge/Views.h"
#include "data/DataHooks.h"
#include "data/RecordServices.h"
#include "data/Skill.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

// Longer replacement chains than this only come from a loop of cards standing
// in for each other; the walk stops there.
constexpr int kMaxReplaceChain = 64;

constexpr TriggerTime kStanding{};
constexpr TriggerTime kFinishMove{UnitType::Self, TriggerState::TriggerFinishMove};

UnitPtr Player() {
    return DataHooks::Battle().Player();
}

bool BattleRunning() {
    return DataHooks::Battle().BattleRunning();
}

// An entry of the attribute refers to another value, which may be a
// battle-wide one. The column finds the attribute's entries without reading
// the others; the list is read as it stands, a stale status not being rebuilt.
bool HasReferringEntry(const Status& status, AttributeType attributeType) {
    // Mostly told by the column's bits alone: no entry takes another value, or
    // none is of the attribute.
    if (!status.MayHoldSpecialEntry() || !status.MayHoldEntry(attributeType)) return false;
    const size_t n = status.list.size();
    for (size_t i = status.NextEntryOf(attributeType, 0); i < n;
         i = status.NextEntryOf(attributeType, i + 1))
        if (status.list[i] && Utility::RefersToAnotherValue(*status.list[i])) return true;
    return false;
}

void AppendSkillEntries(std::vector<DataPtr>& out, const EffectList& effects, bool skipFinishMove) {
    for (const auto& e : effects) {
        if (!e || !e->status) continue;
        if (skipFinishMove && e->triggerTime == kFinishMove) continue;
        for (const auto& d : e->status->list)
            if (d && d->dataType == DataType::Skill) out.push_back(d);
    }
}

StatusPtr SharedOrCloned(const StatusPtr& status) {
    const bool hasText = std::any_of(status->list.begin(), status->list.end(),
                                     [](const DataPtr& d) { return d && !d->strValue.empty(); });
    return hasText ? status->Clone() : status;
}

// A card's effects keep values of their own, which are copied; their
// conditions are only checked, and are shared as a firing's copy shares them.
EffectList CloneCardEffects(const EffectList& effects) {
    EffectList out;
    out.reserve(effects.size());
    for (const auto& e : effects) {
        if (!e) continue;
        EffectPtr copy = e->CloneForUse();
        if (copy->status == e->status) copy->status = e->status->Clone();
        out.push_back(std::move(copy));
    }
    return out;
}

// AddShared leaves empty slots out where AddRange keeps them.
[[gnu::always_inline]] inline bool HasEmptySlot(const Status& status) {
    return std::find(status.list.begin(), status.list.end(), nullptr) != status.list.end();
}

}  // namespace

// The compiler leaves this file a bounded room for inlining, which the
// rebuilds and value reads of every moment need. So the warnings of misuse and
// the log lines below are built out of line (Log::WarningOf, Log::InfoOf), and
// the members met only when a card's texts are shown or its buffs are given or
// removed are marked cold: inlining into them would use up that room.

void CardViewRef::Reset(CardView* view) {
    engine::Ref<CardView>::Reset(view);
    if (view) ++given;
}

ItemPtr Item::Clone() const {
    return Copy(false);
}

ItemPtr Item::CloneForPool() const {
    return Copy(true);
}

ItemPtr Item::Copy(bool shareTested) const {
    auto c = std::make_shared<Item>(UnfilledCopy{});
    c->ID = ID;
    c->filter = filter;
    c->name = name;
    c->desc = desc;
    c->icon = icon;
    c->owner = owner;
    c->itemType = itemType;
    c->cardRareType = cardRareType;
    c->cardAbilityType = cardAbilityType;
    c->selectType = selectType;
    c->itemState = itemState;
    c->equipIcon = equipIcon;
    c->replaceItem = replaceItem;
    c->cannotRandom = cannotRandom;
    c->onlyShop = onlyShop;
    c->cannotEndless = cannotEndless;
    if (shareTested) {
        // Shared unless checking the conditions can use them up or an entry
        // carries a text, which a copy leaves out.
        c->triggerConditions = Conditions::ForUse(triggerConditions);
        c->useConditions = Conditions::ForUse(useConditions);
        c->itemSkills = SharedOrCloned(itemSkills);
        c->commandSkills = SharedOrCloned(commandSkills);
    } else {
        c->triggerConditions = triggerConditions->Clone();
        c->useConditions = useConditions->Clone();
        c->itemSkills = itemSkills->Clone();
        c->commandSkills = commandSkills->Clone();
    }
    c->basicStatus = basicStatus->Clone();
    // Most cards have only their own effects: the other lists are left
    // empty without a call.
    auto copy = [shareTested](auto& to, const EffectList& from) {
        if (!from.empty()) to = shareTested ? CloneCardEffects(from) : CloneEffects(from);
    };
    copy(c->effects, effects);
    copy(c->libraryTopEffectsEnemy, libraryTopEffectsEnemy);
    copy(c->libraryTopEffectsPlayer, libraryTopEffectsPlayer);
    copy(c->parasiticEffectsHost, parasiticEffectsHost);
    copy(c->parasiticEffectsPlayer, parasiticEffectsPlayer);
    copy(c->effectsSummonCard, effectsSummonCard);
    for (const auto& b : buffs)
        if (b) c->buffs.push_back(b->Clone());
    return c;
}

const Item* Item::Current() const {
    const Item* card = this;
    for (int steps = 0; card->replaceItem; ++steps) {
        if (steps >= kMaxReplaceChain) {
            engine::Log::WarningOf([this] {
                return "Item " + std::to_string(ID) +
                       ": replacement cards form a loop; the chain is cut";
            });
            break;
        }
        card = card->replaceItem.get();
    }
    return card;
}

int Item::GetID() const {
    return Current()->ID;
}
std::string Item::GetIcon() const {
    return Current()->icon;
}
std::string Item::GetDesc() const {
    return Current()->desc;
}
CardRareType Item::GetCardRareType() const {
    return Current()->cardRareType;
}
SelectType Item::GetSelectType() const {
    return Current()->selectType;
}

int Item::Level() const {
    return static_cast<int>(curStatus->GetAttribute(AttributeType::CardLevel));
}

[[gnu::cold]] std::string Item::GetName() const {
    const Item* card = Current();
    std::string text = RecordServices::GetText(card->name);
    const int level = card->Level();
    if (level <= 0) return text;
    if (level == 1) return text + " +";
    if (card->curStatus->GetAttribute(AttributeType::MaxCardLevel) > 1)
        return text + " +" + std::to_string(level);
    return text + " +";
}

engine::Color Item::GetNameColor() const {
    return Level() < 1 ? Utility::colorCardNameNormal : Utility::colorCardNameUpgrade;
}

std::vector<DataPtr> Item::GetBasicSkills() const {
    const Item* card = Current();
    Status collected;
    const auto& skills = card->itemSkills->list;
    for (size_t i = skills.size(); i-- > 0;) collected.AddData(skills[i]);
    for (const auto& e : card->effects) {
        if (!e || !e->status || e->triggerTime == kFinishMove) continue;
        collected.AddRange(e->status);
    }
    for (const auto& e : card->libraryTopEffectsPlayer)
        if (e) collected.AddRange(e->status);
    for (const auto& e : card->libraryTopEffectsEnemy)
        if (e) collected.AddRange(e->status);
    return collected.GetDataByType(DataType::Skill);
}

std::vector<DataPtr> Item::GetSkill() const {
    const Item* card = Current();
    std::vector<DataPtr> out = card->GetBasicSkills();
    const size_t basicCount = out.size();
    for (size_t i = 0; i < basicCount; ++i) {
        // Read only: the table's record is not changed here.
        SkillPtr skill = RecordServices::GetSkillByID(out[i]->ID);
        if (skill) AppendSkillEntries(out, skill->effects, true);
    }
    AppendSkillEntries(out, card->parasiticEffectsHost, false);
    AppendSkillEntries(out, card->parasiticEffectsPlayer, false);
    return out;
}

bool Item::IsEnergySatisfied() {
    if (!RecordServices::IsEnergyRestriction()) return true;
    UnitPtr player = Player();
    const float energy = player ? player->GetAttribute(AttributeType::Energy) : 0.0f;
    return energy >= std::trunc(CurrentValue(AttributeType::CostEnergy));
}

bool Item::IsUseConditionsSatisfied() {
    // The chain's last card is one of this card's own, held by it.
    Item* card = const_cast<Item*>(Current());
    UnitPtr player = Player();
    if (!card->useConditions->isTriggerConditionsSatisfied(player ? player->GetStatus() : nullptr,
                                                           nullptr))
        return false;
    return card->IsEnergySatisfied();
}

bool Item::isTriggerConditionsSatisfied(const StatusPtr& targetStatus) {
    const Item* card = Current();
    if (!card->triggerConditions->HasTriggerConditions()) return false;
    return card->triggerConditions->isTriggerConditionsSatisfied(card->curStatus, targetStatus);
}

StatusPtr Item::GetBasicStatus() const {
    auto s = std::make_shared<Status>();
    s->AddRange(basicStatus);
    return s;
}

void Item::SetBasicAttribute(AttributeType attributeType, float value) {
    basicStatus->SetAttribute(attributeType, value);
    Status& status = *curStatus;
    // A stale status is brought up to date first, and the value noted over
    // what it was built to. A value that is not battle-wide is noted while
    // the battle-wide ones are held, as the rebuild of a read would note it:
    // writing them later touches no other note, and nothing read in between
    // takes them without writing them first.
    if (status.IsStaleFor(this) && !Utility::IsBattleWide(attributeType)) {
        if (!batchHeld_) RebuildCurrentStatus(true);
        if (batchHeld_) {
            status.tempValue.Set(attributeType, value);
            MarkOwnStale();
            return;
        }
    }
    status.SetAttributeTempValue(attributeType, value);
}

namespace {

// Whether applying standing effects to a card's status writes nothing but the
// status: none waits for conditions, whose tests may use them up, and none
// draws the entries it gives.
bool AppliesToStatusAlone(const EffectList& effects) {
    for (const EffectPtr& e : effects) {
        if (!e || !e->status) continue;
        if (e->triggerConditions && e->triggerConditions->HasTriggerConditions()) return false;
        if (e->status->effectiveType == EffectiveType::RandomEffective) return false;
    }
    return true;
}

}  // namespace

void Item::SetBasicAttributeBeforeMark(AttributeType attributeType, float value) {
    Status& status = *curStatus;
    UnitPtr player = Player();
    // Only a rebuild that would gather the player's standing effects and build
    // the status again for the same player and card is left out: a card on
    // screen, a summon card and a status built for another owner take the
    // whole setting.
    const std::weak_ptr<Item> self = weak_from_this();
    auto differs = [](const auto& a, const auto& b) {
        return a.owner_before(b) || b.owner_before(a);
    };
    if (uiFightItem || batchHeld_ || !status.IsStaleFor(this) ||
        Utility::IsBattleWide(attributeType) || !player || !BattleRunning() ||
        GetBasicAttribute(AttributeType::Summon) > 0 || differs(status.unit, player) ||
        differs(status.item, self)) {
        SetBasicAttribute(attributeType, value);
        return;
    }
    basicStatus->SetAttribute(attributeType, value);
    // As the rebuild would: the mark is undone, and the status is taken out of
    // its wait while the effects are gathered.
    UndoMark();
    status.PauseStale();
    EffectList gathered = GetEffects(kStanding);
    EffectList standing = player->GetEffects(kStanding);
    if (gathered.empty())
        gathered = std::move(standing);
    else
        gathered.insert(gathered.end(), standing.begin(), standing.end());
    if (AppliesToStatusAlone(gathered)) {
        // What the rebuild would build goes unread: the status waits as it
        // stood until its next use rebuilds it.
        MarkOwnStale();
        return;
    }
    FillFromBasics(player);
    batchHeld_ = Utility::AddStatusFromEffectsHolding(curStatus, gathered, true, heldBatch_);
    if (batchHeld_) {
        status.tempValue.Set(attributeType, value);
        MarkOwnStale();
        return;
    }
    status.SetAttributeTempValue(attributeType, value);
}

[[gnu::cold]] StatusPtr Item::GetDisplayStatus() const {
    if (compareUpgrade) return GetBasicStatus();
    if (!displayStatus) {
        displayStatus = MakePooled<Status>();
        displayStale_ = true;
    }
    if (displayStale_) {
        displayStale_ = false;
        UndoMark();
        displayStatus->Clear();
        displayStatus->AddRange(basicStatus);
        displayStatus->SetAttribute(AttributeType::CardLevel, static_cast<float>(Level()));
        Utility::AddStatusFromEffects(displayStatus, effects, nullptr, {}, false);
    }
    return displayStatus;
}

const std::string& Item::GetDamageStr() {
    if (damageStale_) {
        damageStale_ = false;
        UndoMark();
        if (cardAbilityType == CardAbilityType::Attack)
            BuildDamageText();
        else
            damageStr_.clear();
    }
    return damageStr_;
}

[[gnu::cold]] void Item::AddBuff(const BuffPtr& buff, const StatusPtr& spellcasterStatus) {
    engine::Log::InfoOf([this] { return "Item::AddBuff = " + name; });
    if (!buff) return;
    auto caster = std::make_shared<Status>();
    if (spellcasterStatus) caster->AddRange(spellcasterStatus);
    // The conditions are tested on the caller's buff, so an AndRemove list
    // carries its progress from one try to the next. A firing's skill holds
    // its own copy of every buff whose conditions a test can change; a table
    // record is handed over only when no test changes it.
    if (buff->applyConditions &&
        !buff->applyConditions->isTriggerConditionsSatisfied(caster, curStatus))
        return;
    BuffPtr copy = buff->Clone();
    copy->SetSpellcaster(spellcasterStatus ? spellcasterStatus->unit.lock() : nullptr);
    IsSameBuff(copy);
    if (caster->GetAttribute(AttributeType::ApplyBuffTimesCheck) >= 1) {
        copy->times = static_cast<int>(caster->GetAttribute(AttributeType::ApplyBuffTimes));
        if (copy->times >= 1) buffs.push_back(copy);
    } else {
        buffs.push_back(copy);
    }
    UpdateStatus();
}

[[gnu::cold]] bool Item::IsSameBuff(const BuffPtr& buff) {
    bool same = false;
    for (const auto& b : buffs) {
        if (!b || b == buff || b->type != buff->type) continue;
        same = true;
        if (b->effectInstance) {
            buff->effectInstance = b->effectInstance;
            b->effectInstance = nullptr;
        }
    }
    return same;
}

void Item::TriggerBuff(const TriggerTime& trigger) {
    // Most cards carry no buff: there is nothing to count or release.
    if (buffs.empty()) return;
    std::unordered_set<int> triggeredIDs;
    const BuffList walk = buffs;
    for (const auto& b : walk) {
        if (!b) continue;
        if (b->mergeSameIDBuff && triggeredIDs.count(b->ID)) continue;
        if (b->Trigger(trigger) && !b->releaseAll) triggeredIDs.insert(b->ID);
    }
    RemoveReleasedBuff();
}

[[gnu::cold]] void Item::RemoveAllBuff() {
    for (auto& b : buffs)
        if (b && b->type != BuffType::CannotRemove) b->isRelease = true;
    RemoveReleasedBuff();
}

[[gnu::cold]] void Item::RemoveBuffType(BuffType type) {
    for (auto& b : buffs) {
        if (!b || b->type != type) continue;
        b->isRelease = true;
        if (b->removeBuffNoReleaseEffects) b->releaseEffects.clear();
    }
    RemoveReleasedBuff();
}

void Item::RemoveReleasedBuff() {
    if (buffs.empty()) return;
    bool removed = false;
    UnitPtr player = Player();
    BattleQuery& battle = DataHooks::Battle();
    const bool game = battle.HasGame();
    ItemPtr self = weak_from_this().lock();
    for (size_t i = buffs.size(); i-- > 0;) {
        if (i >= buffs.size()) continue;  // a follow-up effect may have removed buffs
        BuffPtr b = buffs[i];
        if (!b) continue;
        UnitPtr caster = b->spellcaster.lock();
        const bool due = b->isRelease || (b->releaseWhenSpellcasterDies && caster &&
                                          caster->GetUnitState() == UnitState::Dead);
        if (!due) continue;
        engine::Log::InfoOf([this, &b] { return "Item RemoveBuff" + name + " remove " + b->name; });
        if (game)
            for (const auto& e : b->releaseEffects)
                if (e) battle.FollowUpEffect(player, e->status, self, nullptr);
        if (replaceItem &&
            replaceItem->ID == static_cast<int>(b->GetAttribute(AttributeType::ReplaceCard))) {
            replaceItem = nullptr;
            ++kindChanges;
        }
        if (b->isLoop) {
            b->times = b->loopCounter;
            b->isRelease = false;
            if (uiEquip) uiEquip->Trigger();
        } else if (b->type != BuffType::CannotRemove) {
            auto it = std::find(buffs.begin(), buffs.end(), b);
            if (it != buffs.end()) buffs.erase(it);
            removed = true;
        }
    }
    if (removed) UpdateStatus();
}

EffectList Item::GetEffects(const TriggerTime& triggerTime) {
    // Only the effects of the moment are gathered; the others would be
    // dropped at the end. Aura conditions are still tested for every aura, as
    // a test may use up conditions or rebuild a card.
    EffectList list;
    auto keep = [&list, &triggerTime](const EffectPtr& e) {
        if (e && e->triggerTime == triggerTime) list.push_back(e);
    };
    if (effects.MayHold(triggerTime))
        for (const auto& e : effects) keep(e);
    const CardPiles* cards = DataHooks::Battle().Cards();
    if (cards) {
        auto addSummonAuras = [&](const ItemPtr& otherSummon, const ItemList& pile) {
            if (otherSummon)
                for (const auto& e : otherSummon->effectsSummonCard) keep(e);
            for (const auto& card : pile) {
                if (!card) continue;
                for (const auto& e : card->effectsSummonCard)
                    if (e &&
                        e->auraConditions->isTriggerConditionsSatisfied(card->curStatus, nullptr))
                        keep(e);
            }
        };
        if (cards->librarySummonCard.get() == this)
            addSummonAuras(cards->discardSummonCard, cards->libraryCards);
        else if (cards->discardSummonCard.get() == this)
            addSummonAuras(cards->librarySummonCard, cards->discardCards);
    }
    for (const auto& b : buffs)
        if (b) b->AppendEffects(list, triggerTime);
    // The chances are drawn from the last effect to the first.
    for (size_t i = list.size(); i-- > 0;) {
        const EffectPtr& e = list[i];
        if (e->chance < 100 &&
            e->chance < static_cast<float>(RecordServices::RandomRange0(100, SeedKey::None)))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
}

void Item::MarkStatusStaleNow() {
    if (uiFightItem) {
        UpdateStatus();
        return;
    }
    if (!curStatus->IsStaleFor(this)) MarkOwnStale();
    batchHeld_ = false;
    displayStale_ = true;
    damageStale_ = true;
    // A card no one holds cannot be marked: it is marked anew each time.
    if (!curStatus->IsStaleFor(this))
        UndoMark();
    else
        markedStale_ = true;
}

void Item::UpdateStatus() {
    RebuildCurrentStatus(true);
    if (batchHeld_) MarkOwnStale();
    displayStale_ = true;
    damageStale_ = true;

    if (uiFightItem) {
        const bool onArmourPile =
            static_cast<int>(curStatus->GetAttribute(AttributeType::CurCardPosition)) ==
            static_cast<int>(TargetPileType::Discard);
        if (!onArmourPile || RecordServices::DiscardButtonCard() == uiFightItem)
            uiFightItem->UpdateInfo();
    }
}

float Item::CurrentValue(AttributeType attributeType) {
    Status& status = *curStatus;
    if (!status.IsStaleFor(this)) return status.GetAttribute(attributeType);
    if (batchHeld_) {
        // Only a value made without the held values is noted while they are
        // held, and the values set no other note.
        const bool battleWide = Utility::IsBattleWide(attributeType);
        if (!battleWide) {
            if (const float* noted = status.tempValue.Find(attributeType)) return *noted;
            // A value with no entry combines to 0 whatever is held: it is
            // answered without the status being taken out of its wait.
            if (!status.MayHoldEntry(attributeType)) return 0.0f;
        }
        status.PauseStale();
        if (battleWide || HasReferringEntry(status, attributeType)) {
            WriteHeldBatch();
            return status.GetAttribute(attributeType);
        }
    } else {
        RebuildCurrentStatus(true);
        if (!batchHeld_) return status.GetAttribute(attributeType);
        if (TakesBattleWideValues(attributeType)) {
            WriteHeldBatch();
            return status.GetAttribute(attributeType);
        }
    }
    // Read as the status stands, which is left waiting for the values held.
    const float value = status.GetAttribute(attributeType);
    MarkOwnStale();
    return value;
}

StatusPtr Item::BuiltStatus() {
    if (curStatus->IsStaleFor(this) && !batchHeld_) {
        RebuildCurrentStatus(true);
        if (batchHeld_) MarkOwnStale();
    }
    return curStatus;
}

bool Item::AppendStatusHoldingBatch(Status& into, Utility::HeldBatch& held) {
    Status& status = *curStatus;
    if (!batchHeld_ || !status.IsStaleFor(this) || !Utility::MeasureNowReplaces(heldBatch_, this))
        return false;
    // Copied as it stands, then left waiting as before, for the same card.
    status.PauseStale();
    into.AddRange(&status);
    held = heldBatch_;
    MarkOwnStale();
    return true;
}

bool Item::TakesBattleWideValues(AttributeType attributeType) const {
    return Utility::IsBattleWide(attributeType) || HasReferringEntry(*curStatus, attributeType);
}

void Item::WriteHeldBatch() {
    batchHeld_ = false;
    Utility::WriteHeld(*curStatus, heldBatch_);
}

[[gnu::always_inline]] inline void Item::FillFromBasics(const std::shared_ptr<Unit>& player) {
    curStatus->Clear();
    if (player && !HasEmptySlot(*basicStatus)) {
        // What the card's basic values combine to would be taken over only to
        // be dropped as the player's entries follow: the entries alone go over.
        curStatus->AddShared(*basicStatus);
        curStatus->AddRange(player->basicStatus);
    } else {
        curStatus->AddRange(basicStatus);
        if (player) curStatus->AddRange(player->basicStatus);
    }
    // The status is mostly rebuilt for the player it was built for last: its
    // owner is written only when it is another, which spares both counts.
    Status& built = *curStatus;
    if (built.unit.owner_before(player) || player.owner_before(built.unit)) built.unit = player;
    built.item = weak_from_this();
}

void Item::RebuildCurrentStatus(bool holdBatch) {
    batchHeld_ = false;
    UndoMark();
    curStatus->PauseStale();
    UnitPtr player = Player();
    FillFromBasics(player);

    EffectList gathered = GetEffects(kStanding);
    if (BattleRunning() && player) {
        if (GetBasicAttribute(AttributeType::Summon) <= 0) {
            // Most cards stand with no effect of their own: the player's list is
            // then taken over whole instead of copied into an empty one.
            EffectList standing = player->GetEffects(kStanding);
            if (gathered.empty())
                gathered = std::move(standing);
            else
                gathered.insert(gathered.end(), standing.begin(), standing.end());
        } else {
            curStatus->SetAttribute(AttributeType::EquipmentDisable,
                                    player->GetAttribute(AttributeType::EquipmentDisable));
        }
    }
    // The values are held only where the status can be marked as waiting
    // for them: a card no one holds could not be found to write them.
    if (!holdBatch || curStatus->item.expired()) {
        Utility::AddStatusFromEffects(curStatus, gathered, nullptr, {}, true);
        return;
    }
    batchHeld_ = Utility::AddStatusFromEffectsHolding(curStatus, gathered, true, heldBatch_);
}

namespace {

// Skills whose damage the card's text leaves out: their damage is not what the
// card deals per hit.
bool IsSkippedDamageSkill(int id) {
    static const std::unordered_set<int> skipped = {347, 358, 396, 559, 561,  565,  567, 575,
                                                    718, 748, 750, 753, 781,  794,  958, 959,
                                                    970, 990, 995, 997, 1276, 1366, 1416};
    return skipped.count(id) != 0;
}

constexpr const char* kSeparator = "<color=#FFFF00><size=18>|</size></color>";

}  // namespace

[[gnu::cold]] void Item::BuildDamageText() {
    std::string& damageStr = damageStr_;
    damageStr.clear();
    UnitPtr player = Player();
    const int level = Level();

    // Skill entries: the card's skills (last first), the skills those skills
    // name, then the skills of the card's own effects.
    std::vector<DataPtr> collected;
    const auto& own = itemSkills->list;
    for (size_t i = own.size(); i-- > 0;)
        if (own[i]) collected.push_back(own[i]);
    for (size_t i = collected.size(); i-- > 0;) {
        SkillPtr skill = RecordServices::GetSkillByID(collected[i]->ID);
        if (skill) AppendSkillEntries(collected, skill->effects, true);
    }
    AppendSkillEntries(collected, effects, false);

    std::unordered_set<int> seen;
    int counted = 0;
    for (const auto& entry : collected) {
        const int id = entry->ID;
        if (!seen.insert(id).second) continue;
        SkillPtr record = RecordServices::GetSkillByID(id);
        if (!record || !record->HasAttributeType(AttributeType::Damage)) continue;
        if (IsSkippedDamageSkill(id)) continue;
        if (id == 873 && counted > 0) continue;
        ++counted;
        // The table's skill is shared; gathering may consume conditions and
        // fill in chances, so it works on a copy.
        SkillPtr skill = record->Clone();

        auto base = std::make_shared<Status>();
        base->AddRange(basicStatus);
        Utility::AddStatusFromEffects(base, skill->GetEffects(kStanding, base, true), nullptr, {},
                                      false);
        float b = base->GetAttribute(AttributeType::Damage);
        if (b < 0) continue;

        // A fresh copy again: the base damage may have consumed conditions
        // that the current damage must test for itself.
        skill = record->Clone();
        auto current = std::make_shared<Status>();
        current->SetAttribute(AttributeType::CardLevel, static_cast<float>(level));
        EffectList gathered = skill->GetEffects(kStanding, current, false);
        if (player && player->ID >= 0) {
            EffectList attack =
                player->GetEffects(TriggerTime::When(UnitType::Self, TriggerState::Attack));
            gathered.insert(gathered.end(), attack.begin(), attack.end());
        }
        current->AddRange(curStatus);
        Utility::AddStatusFromEffects(current, gathered, nullptr, {}, false);
        float d = current->GetAttribute(AttributeType::Damage);
        if (curStatus->GetAttribute(AttributeType::ShowBasic) > 0) d = b;
        if (id == 52 || id == 317 || id == 398) {
            d -= 1;
            b -= 1;
        }
        d = std::max(d, 0.0f);
        b = std::max(b, 0.0f);

        std::string number = std::to_string(static_cast<int>(d));
        if (id != 826) {
            if (d > b)
                number = "<color=#49D050>" + number + "</color>";
            else if (d < b)
                number = "<color=#FB4E00>" + number + "</color>";
        }
        if (!damageStr.empty()) damageStr += kSeparator;
        damageStr += number;

        float f = entry->value;
        if (entry->valueType == ValueType::SpecialValue) {
            const auto named = id == 802
                                   ? AttributeType::CurLibraryCurseCardCount
                                   : static_cast<AttributeType>(static_cast<int>(entry->value));
            f = (player ? player->GetAttribute(named) : 0.0f) * entry->multiple;
        }
        if (id == 562 || id == 864 || id == 919) f += 1;
        if ((id == 349 || id == 1274 || id == 1001 || id == 326) && level > 0) f += 1;
        if (id == 1268 && curStatus->GetAttribute(AttributeType::CurPlayTimes) <= 0) f += 1;
        const bool fewer = id == 802 || id == 326;
        if (f > 1 || (fewer && f < 1))
            damageStr += "x<size=24>" + std::to_string(static_cast<int>(f)) + "</size>";
    }
}

}  // namespace tovran
