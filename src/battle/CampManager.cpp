#include "battle/CampManager.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/InterfaceView.h"
#include "bridge/Views.h"
#include "data/BuffDB.h"
#include "data/Conditions.h"
#include "data/DataManager.h"
#include "data/RandomManager.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

constexpr int kEnemyCamp = 200;
// The unit whose difficulty raises its first buff's count instead of its damage.
constexpr int kCountingUnitID = 28;

bool IsAliveUnit(const UnitPtr& u) {
    return u && u->GetUnitState() != UnitState::Dead &&
           u->GetBasicAttribute(AttributeType::HealthPoint) > 0;
}

std::shared_ptr<UnitDB> UnitTable() {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<UnitDB>()) return nullptr;
    return registry->GetDB<UnitDB>();
}

std::shared_ptr<BuffDB> BuffTable() {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<BuffDB>()) return nullptr;
    return registry->GetDB<BuffDB>();
}

// A unit's speed, and its place on the board once a tie has asked for it.
struct SpeedKey {
    float speed;
    mutable float place;
    mutable bool placed;
};

float PlaceOf(const SpeedKey& k, const Unit& u) {
    if (!k.placed) {
        k.place =
            u.GetAttribute(AttributeType::PosCol) + 10 * u.GetAttribute(AttributeType::PosRow);
        k.placed = true;
    }
    return k.place;
}

// Turn order of a moment: faster first, then by place, then by making.
// `alike`, when given, is set on meeting two units alike in all three.
inline bool FasterFirst(const SpeedKey& a, const Unit& ua, const SpeedKey& b, const Unit& ub,
                        bool* alike = nullptr) {
    if (a.speed != b.speed) return a.speed > b.speed;
    const float pa = PlaceOf(a, ua), pb = PlaceOf(b, ub);
    if (pa != pb) return pa < pb;
    if (alike && ua.objectID == ub.objectID && &ua != &ub) *alike = true;
    return ua.objectID < ub.objectID;
}

// One sort key per unit of a moment, which has few: on the stack, unless
// there are more units than it holds.
template <class Key>
class KeyRoom {
public:
    explicit KeyRoom(size_t n) {
        if (n > kOnStack) {
            spill_.resize(n);
            keys_ = spill_.data();
        }
    }
    Key& operator[](size_t i) { return keys_[i]; }

private:
    static constexpr size_t kOnStack = 16;
    Key onStack_[kOnStack];
    std::vector<Key> spill_;
    Key* keys_ = onStack_;
};

// Sorts the units by insertion, each key moving with its unit; stable.
// `before(keyA, unitA, keyB, unitB)` says whether A goes before B. The units
// of a moment mostly stand in order already, so few move, and nothing is
// allocated.
template <class Key, class Before>
void SortWithKeys(UnitList& units, KeyRoom<Key>& keys, const Before& before) {
    const size_t n = units.size();
    for (size_t i = 1; i < n; ++i) {
        if (!before(keys[i], *units[i], keys[i - 1], *units[i - 1])) continue;
        Key key = keys[i];
        UnitPtr unit = std::move(units[i]);
        size_t j = i;
        do {
            keys[j] = keys[j - 1];
            units[j] = std::move(units[j - 1]);
            --j;
        } while (j > 0 && before(key, *unit, keys[j - 1], *units[j - 1]));
        keys[j] = key;
        units[j] = std::move(unit);
    }
}

// Sorts units listed by place into turn order, by place and then by making,
// reading each place once; they mostly stand in that order already. False,
// with the list in no useful order, when a place is not a number or two
// units share a place and an object identifier: the order is then the
// standard stable sort's, from the board's own listing.
bool SortedByPlace(UnitList& units) {
    const size_t n = units.size();
    if (n < 2) return true;
    KeyRoom<float> places(n);
    for (size_t i = 0; i < n; ++i) {
        const Unit& u = *units[i];
        places[i] =
            u.GetAttribute(AttributeType::PosCol) + 10 * u.GetAttribute(AttributeType::PosRow);
        if (std::isnan(places[i])) return false;
    }
    // Units alike in place and identifier end up side by side, and so meet.
    bool alike = false;
    SortWithKeys(units, places, [&alike](float pa, const Unit& ua, float pb, const Unit& ub) {
        if (pa != pb) return pa < pb;
        if (ua.objectID == ub.objectID && &ua != &ub) alike = true;
        return ua.objectID < ub.objectID;
    });
    return !alike;
}

// The order of units whose speeds do not all compare, left to the standard
// stable sort. Met only with a speed that is not a number: kept out of line,
// so that the sort's code takes none of the room the compiler leaves this
// file for inlining the moments' own walk.
[[gnu::cold, gnu::noinline]] void StableSortBySpeed(UnitList& units) {
    struct Keyed {
        UnitPtr unit;
        SpeedKey key;
    };
    const size_t n = units.size();
    std::vector<Keyed> keyed(n);
    for (size_t i = 0; i < n; ++i) {
        const float speed = units[i]->GetAttribute(AttributeType::Speed);
        keyed[i] = {std::move(units[i]), {speed, 0, false}};
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return FasterFirst(a.key, *a.unit, b.key, *b.unit);
    });
    for (size_t i = 0; i < n; ++i) units[i] = std::move(keyed[i].unit);
}

}  // namespace

[[gnu::cold]] UnitPtr CampManager::SummonUnit(int unitID, const UnitPtr& parent,
                                              const UnitPtr& clone) {
    UnitPtr source = clone;
    if (!source) {
        std::shared_ptr<UnitDB> table = UnitTable();
        source = table ? table->GetUnitByID(unitID) : nullptr;
    }
    if (!source) {
        engine::Log::Error("SummonUnit: no unit " + std::to_string(unitID));
        return nullptr;
    }
    UnitPtr unit = source->Clone();
    unit->objectID = GetNewObjectID();
    unit->parent = parent;

    const BattleServices::RunRecord run = BattleServices::GetRun();
    unit->SetBasicAttribute(AttributeType::UnitID, static_cast<float>(unit->ID));
    unit->SetBasicAttribute(AttributeType::Difficulty, static_cast<float>(run.hardLevel));
    unit->SetBasicAttribute(AttributeType::C_EndLessModeIndex,
                            static_cast<float>(run.endlessIndex));

    if (static_cast<int>(unit->GetBasicAttribute(AttributeType::CampID)) == kEnemyCamp) {
        for (const EffectPtr& e : run.enemyEffects)
            if (e) unit->effects.push_back(e->Clone());
        unit->UpdateStatus();
        const TriggerTime once = TriggerTime::When(UnitType::Self, TriggerState::ChangeBasicStatus);
        for (size_t i = unit->effects.size(); i-- > 0;) {
            if (i >= unit->effects.size()) continue;
            EffectPtr e = unit->effects[i];
            if (!e || e->triggerTime != once) continue;
            if (e->triggerConditions->isTriggerConditionsSatisfied(unit->GetStatus(), nullptr)) {
                if (unit->ID == kCountingUnitID) {
                    e->status->SetAttribute(AttributeType::C_EndLessModeIndex,
                                            static_cast<float>(run.endlessIndex));
                    const int raise =
                        static_cast<int>(e->status->GetAttribute(AttributeType::Damage));
                    if (!unit->buffs.empty() && unit->buffs[0]) {
                        unit->buffs[0]->times += raise;
                    } else {
                        engine::Log::Warning("SummonUnit: unit 28 has no buff to raise by " +
                                             std::to_string(raise));
                    }
                    e->status->SetAttribute(AttributeType::Damage, 0);
                }
                // Copies: the effect's own records must not be shared by two
                // statuses that change independently.
                for (const DataPtr& d : e->status->list) {
                    if (!d) continue;
                    unit->basicStatus->AddData(d->Clone());
                    unit->curStatus->AddData(d->Clone());
                }
            }
            unit->effects.erase(unit->effects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    allUnits.push_back(unit);
    return unit;
}

[[gnu::cold]] void CampManager::CreatePlayer() {
    const BattleServices::RunRecord run = BattleServices::GetRun();
    player = SummonUnit(run.unitID, nullptr, nullptr);
    if (!player) {
        engine::Log::Error("CreatePlayer: the run's character " + std::to_string(run.unitID) +
                           " is not in the unit table");
        return;
    }
    engine::Ref<UnitView> widget = BattleServices::CreateUIUnit(player, nullptr);
    if (widget) widget->gameObject()->tag = "Player";

    player->SetBasicAttribute(AttributeType::PosCol, -1);
    player->SetBasicAttribute(AttributeType::PosRow, -1);
    if (run.playerStatus) {
        for (AttributeType a :
             {AttributeType::ExpGained, AttributeType::SkillPoint, AttributeType::Coin})
            player->SetBasicAttribute(a, run.playerStatus->GetAttribute(a));
    }
    player->effects.insert(player->effects.end(), run.playerEffects.begin(),
                           run.playerEffects.end());
    player->SetBasicAttribute(AttributeType::EventRandomEquipCoin, 10);
    player->SetBasicAttribute(AttributeType::EventRandomEquipChance, 10);

    const BattleServices::Snapshot snapshot = BattleServices::GetSnapshot();
    if (snapshot.playerStatus && snapshot.playerStatus->Count() > 0) {
        for (const DataPtr& d : snapshot.playerStatus->list)
            if (d && d->dataType == DataType::Attribute)
                player->SetBasicAttribute(static_cast<AttributeType>(d->ID), d->value);
        player->buffs.clear();
        std::shared_ptr<BuffDB> buffs = BuffTable();
        for (const BattleServices::SavedBuff& saved : snapshot.playerBuffDatas) {
            BuffPtr original = buffs ? buffs->GetBuffByID(saved.buffID) : nullptr;
            if (!original) {
                engine::Log::Warning("CreatePlayer: saved buff " + std::to_string(saved.buffID) +
                                     " is not in the buff table; left out");
                continue;
            }
            BuffPtr copy = original->Clone();
            copy->times = saved.times;
            player->buffs.push_back(copy);
        }
    }

    if (GameManager* game = GameManager::GetInstance()) game->SetPlayer(player);
    BattleServices::ShowSkillPointCount(
        static_cast<int>(player->GetBasicAttribute(AttributeType::SkillPoint)));
    if (InterfaceView* ui = InterfaceView::Current())
        ui->ShowCoin(static_cast<int>(player->GetBasicAttribute(AttributeType::Coin)), 0);
    player->UpdateStatus();
    if (player->uiFightUnit) player->uiFightUnit->PlayerInit();
    if (CardManager* cards = CardManager::GetInstance()) cards->InitAllAvailableCards();

    if (player->GetAttribute(AttributeType::C_EndLessMode) > 0)
        player->SetBasicAttribute(AttributeType::C_EndLessModeIndex,
                                  static_cast<float>(run.endlessIndex));
}

[[gnu::cold]] void CampManager::RemoveUnit(const UnitPtr& unit, UnitState unitState) {
    if (!unit) return;
    UnitList alive = GetAllAliveUnits();
    for (size_t i = alive.size(); i-- > 0;) {
        const UnitPtr& child = alive[i];
        if (child == unit || !child->isDieWithParent || child->parent != unit) continue;
        child->SetUnitState(UnitState::UnderAttack);
        GameManager* game = GameManager::GetInstance();
        if (!game) {
            child->SetBasicAttribute(AttributeType::HealthPoint, 0);
            child->SetUnitState(UnitState::Dead);
            continue;
        }
        // The child dies as any unit does: its dying and death moments, its
        // health written back as 0 (rows, targets and auras pass it by), and
        // its death shown once, which takes it off the board and pulls its
        // column forward.
        StatusPtr basic = child->GetBasicStatus();
        basic->SetAttribute(AttributeType::HealthPoint, 0);
        game->CheckDead(nullptr, nullptr, child, basic, nullptr);
        child->SetUnitState(UnitState::Dead);
        game->FollowUpEffect(child, basic, nullptr, nullptr);
    }
    unit->SetUnitState(unitState);
    auto it = std::find(allUnits.begin(), allUnits.end(), unit);
    if (it != allUnits.end()) allUnits.erase(it);
    // A removed unit must not go on standing on the board, where rows and
    // auras would still find it. The slot may already hold the unit that was
    // pulled forward into it; that one stays.
    if (Slot* slot = unit->slot.Get()) {
        if (slot->unit == unit) slot->unit = nullptr;
    }
    unit->slot = nullptr;
}

void CampManager::UnitsInPlay(UnitList& units) const {
    if (SlotManager* slots = SlotManager::GetInstance()) {
        units.reserve(units.size() + 3 * slots->colSlots.size() + 1);
        slots->AppendUnitsOfRows(2, units);
    }
    if (player) units.push_back(player);
}

void CampManager::UnitsInPlayByPlace(UnitList& units) const {
    SlotManager* slots = SlotManager::GetInstance();
    // Room for the player and a full board at once, so that a new list grows
    // once; a list kept from an earlier moment mostly has it already.
    const size_t room = units.size() + 1 + (slots ? 3 * slots->colSlots.size() : 0);
    if (units.capacity() < room) units.reserve(room);
    if (player) units.push_back(player);
    if (slots) slots->AppendUnitsOfRowsFromTheFirstColumn(2, units);
}

[[gnu::cold]] void CampManager::SortByPosition(UnitList& units) {
    auto key = [](const UnitPtr& u) {
        return u->GetAttribute(AttributeType::PosCol) + 10 * u->GetAttribute(AttributeType::PosRow);
    };
    std::stable_sort(units.begin(), units.end(), [&](const UnitPtr& a, const UnitPtr& b) {
        const float ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return a->objectID < b->objectID;
    });
}

bool CampManager::SortBySpeed(UnitList& units, bool* unplaced) {
    // Each unit's speed is read once and its place only when a tie asks for
    // it (and then once). Any sort compares the units that end up next to
    // each other, so the places read are those of the units whose speed
    // another shares, whichever sort it is: the few units of a moment are
    // sorted by insertion, their keys moving with them, with no buffer to
    // allocate.
    const size_t n = units.size();
    if (n < 2) return true;
    KeyRoom<SpeedKey> keys(n);
    for (size_t i = 0; i < n; ++i) {
        keys[i] = {units[i]->GetAttribute(AttributeType::Speed), 0, false};
        if (std::isnan(keys[i].speed)) return false;
    }
    // Units alike in speed, place and identifier end up side by side, and so
    // meet.
    bool alike = false;
    SortWithKeys(units, keys,
                 [&alike](const SpeedKey& a, const Unit& ua, const SpeedKey& b, const Unit& ub) {
                     return FasterFirst(a, ua, b, ub, &alike);
                 });
    if (unplaced)
        for (size_t i = 0; i < n; ++i)
            if (keys[i].placed && std::isnan(keys[i].place)) *unplaced = true;
    return !alike;
}

UnitPtr CampManager::GetNextUnit() {
    engine::Log::Info("CampManager GetNextUnit");
    listedQuiet_ = false;
    UnitList units = std::move(spareInPlay_);
    units.clear();
    UnitsInPlayByPlace(units);
    if (!SortedByPlace(units)) {
        units.clear();
        UnitsInPlay(units);
        SortByPosition(units);
    }
    UnitPtr next;
    for (const UnitPtr& u : units)
        if (u->GetBasicAttribute(AttributeType::Acted) == 0) {
            next = u;
            break;
        }
    units.clear();
    spareInPlay_ = std::move(units);
    return next;
}

UnitPtr CampManager::NewRound() {
    engine::Log::Info("CampManager NewRound");
    ClearActed();
    return GetNextUnit();
}

void CampManager::ClearActed() {
    // Clearing the mark changes neither the list nor who is alive: the list
    // is walked where it lies.
    for (const UnitPtr& u : allUnits)
        if (IsAliveUnit(u)) u->SetBasicAttribute(AttributeType::Acted, 0);
    // Without the health run modifier the player's life is its card count and it dies only by
    // empty piles; a basic HealthPoint worn to 0 by hits must not keep it from acting again,
    // or the enemies would take turns forever in a battle nobody can end.
    if (player && player->GetUnitState() != UnitState::Dead &&
        player->GetAttribute(AttributeType::C_PlayHaveHP) <= 0)
        player->SetBasicAttribute(AttributeType::Acted, 0);
}

UnitList CampManager::GetAllAliveUnits() const {
    UnitList out;
    out.reserve(allUnits.size());
    for (const UnitPtr& u : allUnits)
        if (IsAliveUnit(u)) out.push_back(u);
    return out;
}

bool CampManager::AnyAliveBesides(const Unit* unit) const {
    return std::any_of(allUnits.begin(), allUnits.end(),
                       [unit](const UnitPtr& u) { return u.get() != unit && IsAliveUnit(u); });
}

[[gnu::cold]] UnitList CampManager::GetAliveUnitsByID(int unitID) const {
    UnitList out;
    for (const UnitPtr& u : allUnits)
        if (IsAliveUnit(u) && u->ID == unitID) out.push_back(u);
    return out;
}

UnitPtr CampManager::GetUnitByObjectID(int id) const {
    for (const UnitPtr& u : allUnits)
        if (u && u->objectID == id) return u;
    return nullptr;
}

[[gnu::cold]] void CampManager::UpdateAllUnitStatus() {
    if (SlotManager* slots = SlotManager::GetInstance())
        for (int row = 0; row <= 2; ++row)
            for (const UnitPtr& u : slots->GetUnits(row)) u->UpdateStatus();
    if (player) player->UpdateStatus();
}

void CampManager::TriggerAllUnit(const StatusPtr& targetStatus, const TriggerTime& triggerTime) {
    Sweep(targetStatus, triggerTime, false, false);
}

bool CampManager::TriggerAllUnitInTurn(const StatusPtr& targetStatus,
                                       const TriggerTime& triggerTime, bool afterQuiet) {
    return Sweep(targetStatus, triggerTime, afterQuiet, true);
}

void CampManager::DropListed() {
    listedQuiet_ = false;
    spareInPlay_.clear();
}

bool CampManager::Sweep(const StatusPtr& targetStatus, const TriggerTime& triggerTime,
                        bool afterQuiet, bool keep) {
    // Only units on or off the board, and their health, decide who is
    // listed; nothing but a unit's, a card's or a queued firing's work
    // changes those. The speeds are read again and sorted on: a list in the
    // order of a strict comparison sorts to the same order from any start.
    const bool listed = afterQuiet && listedQuiet_;
    const bool cardsIdle = listed && listedMoment_ == triggerTime;
    GameManager* game = GameManager::GetInstance();
    // A quiet sweep leaves nothing that the same sweep would not leave again
    // (the units' counts written, values noted, the stale cards it reads
    // rebuilt), unless it draws a chance or uses up a condition, which the
    // two counts show. With neither since the last one started, and nothing
    // acting since, the same units at the same moment find the same nothing:
    // the sweep is passed over.
    const RandomManager* random = engine::Singleton<RandomManager>::GetInstance();
    const uint64_t draws = random ? random->Changes() : 0;
    const uint64_t usedUp = Conditions::UsedUp();
    if (cardsIdle && random && draws == idleDraws_ && usedUp == idleUsedUp_ && game &&
        (game->isSkillRunning || game->skillInfos.empty())) {
        game->CheckSkillPool();
        return true;
    }
    listedQuiet_ = false;
    UnitList units = std::move(spareInPlay_);
    bool unplaced = false;
    if (!listed) {
        units.clear();
        UnitsInPlayByPlace(units);
    }
    // Listed as the speed order mostly leaves them, the units seldom move in
    // the sort. Speeds that do not compare (not a number), and two units
    // alike in speed, place and object identifier, leave the order to the
    // standard stable sort, which starts from the board's own listing. A
    // place that is not a number makes the order depend on where the sort
    // starts, so the kept list is left for the listing by place.
    bool sorted = SortBySpeed(units, listed ? &unplaced : nullptr);
    if (unplaced) {
        units.clear();
        UnitsInPlayByPlace(units);
        sorted = SortBySpeed(units);
    }
    if (!sorted) {
        units.clear();
        UnitsInPlay(units);
        StableSortBySpeed(units);
    }
    const unsigned worked = game ? game->UnitTriggersWorked() : 0;
    if (game)
        for (const UnitPtr& u : units) game->TriggerUnit(u, triggerTime, targetStatus);
    bool quiet = !game || game->UnitTriggersWorked() == worked;
    // The last sweep at this moment found no card to act, and nothing has
    // acted since: the walk of the piles would find none again.
    if (!(quiet && cardsIdle))
        if (CardManager* cards = CardManager::GetInstance())
            if (cards->TriggerAllCards(targetStatus, triggerTime)) quiet = false;
    if (game) {
        if (!game->isSkillRunning && !game->skillInfos.empty()) quiet = false;
        game->CheckSkillPool();
    }
    listedQuiet_ = keep && quiet;
    if (listedQuiet_) {
        listedMoment_ = triggerTime;
        idleDraws_ = draws;
        idleUsedUp_ = usedUp;
    } else {
        units.clear();
    }
    spareInPlay_ = std::move(units);
    return listedQuiet_;
}

}  // namespace tovran
