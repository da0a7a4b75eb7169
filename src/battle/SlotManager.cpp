/*
 * Builds the battle board, keeps units and cells bound to each other, and answers who stands
 * where. Generating the board makes a cell for each column and row, then fills it from saved data
 * or the scene's unit IDs. Deaths, moves and swaps later rewrite the cell, the unit's back
 * reference and its basic position together, before the drop animations go out. Row questions are
 * answered from the flat lists of colSlots, while death handling walks a column's map directly.
 */
#include <optional>

#include "battle/SlotManager.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "bridge/InterfaceView.h"
#include "bridge/UIActionType.h"
#include "bridge/Views.h"
#include "data/BuffDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ListRandomUtility.h"
#include "data/Scene.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace tovran {

[[gnu::cold]] SlotManager::SlotManager() {
    BattleServices::AnswerRecords();
}

namespace {

TriggerTime Self(TriggerState state) {
    return TriggerTime::When(UnitType::Self, state);
}

// A null unit counts as 0, so an empty cell fails every test for health above 0.
float BasicHP(const UnitPtr& u) {
    return u ? u->GetBasicAttribute(AttributeType::HealthPoint) : 0;
}

void DropOut(const UnitPtr& unit, int row, float delay) {
    EventManager::UIAction(DropOutUnitPayload{unit->objectID, row}, delay);
}

void TriggerUnit(const UnitPtr& unit, TriggerState state) {
    if (GameManager* game = GameManager::GetInstance())
        game->TriggerUnit(unit, Self(state), nullptr);
}

void TriggerReachTheBottom(const UnitPtr& unit) {
    TriggerUnit(unit, TriggerState::ReachTheBottom);
    if (CampManager* camp = CampManager::GetInstance())
        camp->TriggerAllUnit(unit->GetStatus(),
                             TriggerTime::When(UnitType::Anyone, TriggerState::ReachTheBottom));
}

}  // namespace

[[gnu::cold]] void SlotManager::OnEnable() {
    EventManager::OnUnitDeathEvent.Join(this, &SlotManager::OnUnitDeathEvent);
}

[[gnu::cold]] void SlotManager::OnDisable() {
    EventManager::OnUnitDeathEvent.Leave(this, &SlotManager::OnUnitDeathEvent);
}

// A null slot is not free, so a lookup's result can be tested directly. A dead unit still bound to
// its cell does not block it, which lets a death replacement be summoned before the body is
// removed.
bool SlotManager::IsFree(const Slot* slot) {
    if (!slot) return false;
    const UnitPtr& u = slot->unit;
    return !u || BasicHP(u) <= 0 || u->GetUnitState() == UnitState::Dead;
}

bool SlotManager::PlaceUnit(Slot* slot, const UnitPtr& unit) {
    if (!slot || !unit) return false;
    if (slot->unit && slot->unit != unit && !IsFree(slot)) {
        engine::Log::WarningOf([slot, &unit] {
            return "PlaceUnit: slot (" + std::to_string(slot->coord.x) + ", " +
                   std::to_string(slot->coord.y) + ") is held by unit " +
                   std::to_string(slot->unit->objectID) + "; unit " +
                   std::to_string(unit->objectID) + " is not placed there";
        });
        return false;
    }
    // The old cell is emptied only if it still holds this unit, and a dead occupant loses its back
    // reference only if it points here; either may have been rebound elsewhere already. Placing a
    // unit into its own slot skips both and just rewrites the position.
    if (Slot* old = unit->slot.Get(); old && old != slot && old->unit == unit) old->unit = nullptr;
    if (slot->unit && slot->unit != unit && slot->unit->slot == slot) slot->unit->slot = nullptr;
    slot->unit = unit;
    unit->slot = slot;
    unit->SetBasicAttribute(AttributeType::PosRow, static_cast<float>(slot->coord.y));
    unit->SetBasicAttribute(AttributeType::PosCol, static_cast<float>(slot->coord.x));
    return true;
}

[[gnu::cold]] UnitPtr SlotManager::SummonInto(Slot* slot, int unitID) {
    CampManager* camp = CampManager::GetInstance();
    if (!camp || !slot) return nullptr;
    // Checked before the camp makes the unit, so a refusal leaves no summoned unit without a cell.
    if (!IsFree(slot) && slot->unit) {
        engine::Log::WarningOf([slot, unitID] {
            return "SummonInto: slot (" + std::to_string(slot->coord.x) + ", " +
                   std::to_string(slot->coord.y) + ") is taken; unit " + std::to_string(unitID) +
                   " is not made";
        });
        return nullptr;
    }
    UnitPtr unit = camp->SummonUnit(unitID, nullptr, nullptr);
    if (!unit) return nullptr;
    BattleServices::CreateUIUnit(unit, slot->gameObject());
    PlaceUnit(slot, unit);
    return unit;
}

int SlotManager::LastRow(int col) const {
    auto it = colSlots.find(col);
    if (it == colSlots.end() || it->second.empty()) return -1;
    return it->second.rbegin()->first;
}

[[gnu::cold]] void SlotManager::GenerateSlot() {
    std::shared_ptr<Scene> scene = BattleServices::GetCurrentScene();
    if (!scene || slotPrefab.empty()) {
        engine::Log::Error("Slot Prefab is null!");
        return;
    }
    const int maxCol = std::max(scene->maxCol, 0);
    const int rows = static_cast<int>(scene->levels.size());
    colSlots.Clear();
    for (int c = 0; c < maxCol; ++c) colSlots.AddColumn(c);

    const BattleServices::Snapshot snapshot = BattleServices::GetSnapshot();
    hasBoss = snapshot.hasBoss;
    // Only a battle at turn 0 asks for unit IDs and fires BeSummoned below; a later turn is a
    // restore, where cells without saved data stay empty.
    const bool isNew = snapshot.gameTurn == 0;
    // The middle column's index for 3, 4 and 5 columns: 1, 1.5 and 2. With 5 columns, column 0
    // gets the offset (0 - 2) * 0.5 = -1 and column 4 gets +1.
    const float k = maxCol == 4 ? 1.5f : maxCol == 5 ? 2.0f : 1.0f;
    std::shared_ptr<BuffDB> buffTable;
    if (DataManager* registry = DataManager::GetInstance(); registry && registry->HasDB<BuffDB>())
        buffTable = registry->GetDB<BuffDB>();

    for (int row = rows - 1; row >= 0; --row) {
        const std::vector<int> ids =
            isNew ? BattleServices::GetSlotUnitIDs(row, maxCol) : std::vector<int>{};
        for (int col = 0; col < maxCol; ++col) {
            engine::GameObject* object = engine::Instantiate(slotPrefab, slotParent.Get());
            // Without the screen's template the cell still exists, unseen: the
            // board is the battle's state, not only its picture.
            if (!object) object = engine::GameObject::Create("Slot", slotParent.Get());
            Slot* slot = object->GetComponent<Slot>();
            if (!slot) slot = object->AddComponent<Slot>();
            slot->coord = {col, row};
            const engine::Vec3 scale = object->transform()->localScale();
            // Centres the columns on x = 0: with 4 columns the shift is 4 * 0.5 - 0.5 = 1.5
            // pitches, so they lie at -1.5, -0.5, 0.5 and 1.5 pitches. Row 0 sits at y = 0.
            const float pitchX = spaceX + cellWidth * scale.x;
            const float pitchY = spaceY + cellHeight * scale.y;
            object->transform()->SetLocalPosition(
                {pitchX * static_cast<float>(col) -
                     (static_cast<float>(maxCol) * 0.5f - 0.5f) * pitchX,
                 pitchY * static_cast<float>(row), 0});
            colSlots.Set(col, row, slot);

            const std::optional<BattleServices::SavedSlot> saved =
                BattleServices::GetSlotData(col, row);
            // Saved data wins over the scene's list; a list shorter than maxCol leaves the
            // remaining columns at -1, which means an empty cell.
            const int unitID =
                saved ? saved->unitID : (col < static_cast<int>(ids.size()) ? ids[col] : -1);
            if (unitID < 0) {
                slot->ShowBackground(false);
                continue;
            }
            UnitPtr unit = SummonInto(slot, unitID);
            if (!unit) {
                slot->ShowBackground(false);
                continue;
            }
            if (saved) {
                // The unit takes a clone, not the saved status object itself, and the clone's unit
                // reference is set to the unit now carrying it.
                if (saved->unitStatus) {
                    unit->basicStatus = saved->unitStatus->Clone();
                    unit->basicStatus->unit = unit;
                }
                // ArchivePutUnderCards later looks up the unit's cards by this number, so the
                // saved one must replace the number given at summoning.
                unit->objectID = saved->objectID;
                unit->buffs.clear();
                for (const BattleServices::SavedBuff& b : saved->buffDatas) {
                    BuffPtr original = buffTable ? buffTable->GetBuffByID(b.buffID) : nullptr;
                    if (!original) {
                        engine::Log::WarningOf([&b] {
                            return "GenerateSlot: saved buff " + std::to_string(b.buffID) +
                                   " is unknown; left out";
                        });
                        continue;
                    }
                    // The copy keeps the saved count of times off the table's shared entry.
                    BuffPtr copy = original->Clone();
                    copy->times = b.times;
                    unit->buffs.push_back(copy);
                }
                // The restored basic status must still place the unit here.
                PlaceUnit(slot, unit);
                unit->UpdateStatus();
            }
            if (unit->uiFightUnit)
                unit->uiFightUnit->SetMiddleColOffset((static_cast<float>(col) - k) * 0.5f);
        }
    }

    // A second pass, so that triggers and status rebuilds run with the cells filled instead of on
    // a half-built board. A restored unit gets no second BeSummoned.
    for (Slot* slot : GetAllSlots()) {
        if (!slot->unit) continue;
        if (isNew) TriggerUnit(slot->unit, TriggerState::BeSummoned);
        slot->unit->UpdateStatus();
    }
}

// The turn test asks only whether the screen shows a turn at all: an optional holding false still
// lets the cards through. This must run after GenerateSlot, since it finds the units through the
// rebuilt board and their restored objectID.
[[gnu::cold]] void SlotManager::ArchivePutUnderCards() {
    CardManager* cards = CardManager::GetInstance();
    InterfaceView* ui = InterfaceView::Current();
    // Headless there is nothing to show; the cards themselves are already filed.
    if (!cards || !ui || !ui->ShownPlayerTurn()) return;
    for (const BattleServices::SavedSlot& saved : BattleServices::GetSnapshot().slotDatas) {
        if (saved.unitCardDatas.empty()) continue;
        Slot* slot = GetSlot(saved.col, saved.row);
        if (!slot || !slot->unit) continue;
        auto under = cards->unitCards.find(slot->unit->objectID);
        if (under == cards->unitCards.end()) continue;
        ui->ShowCardsUnder(under->second, slot->gameObject());
        if (slot->unit->uiFightUnit) slot->unit->uiFightUnit->PutCardUnder();
    }
}

Slot* SlotManager::GetSlot(int col, int row) const {
    auto c = colSlots.find(col);
    if (c == colSlots.end()) return nullptr;
    auto r = c->second.find(row);
    if (r == c->second.end()) return nullptr;
    return r->second.Get();
}

std::vector<Slot*> SlotManager::GetAllSlots() const {
    std::vector<Slot*> out;
    for (const auto& [col, rows] : colSlots)
        for (const auto& [row, slot] : rows)
            if (Slot* s = slot.Get()) out.push_back(s);
    return out;
}

// Searches the cells instead of reading unit->slot, so a unit is found only where a cell really
// holds it; a dead unit is still found until its column closes up.
Slot* SlotManager::GetSlotByUnit(const UnitPtr& unit) const {
    if (!unit) return nullptr;
    // The cells in the order GetAllSlots lists them, walked where they lie.
    for (const auto& [col, rows] : colSlots)
        for (const auto& [row, cell] : rows)
            if (Slot* slot = cell.Get(); slot && slot->unit == unit) return slot;
    return nullptr;
}

UnitList SlotManager::GetUnits(int row) const {
    UnitList units;
    AppendUnits(row, units);
    return units;
}

void SlotManager::AppendUnits(int row, UnitList& out) const {
    struct Into {
        UnitList& out;
        // A row holds at most one unit per column, so one reserve is enough: an empty list on a
        // board of 5 columns gets room for 5 at the first unit.
        size_t columns;
    } into{out, colSlots.size()};
    VisitUnits(
        row,
        [](void* with, const UnitPtr& unit) {
            auto& [list, columns] = *static_cast<Into*>(with);
            // Sized for a full row at the first unit: a row asked for most
            // often holds a few, and an empty one then costs no allocation.
            if (list.capacity() == list.size()) list.reserve(list.size() + columns);
            list.push_back(unit);
        },
        &into);
}

void SlotManager::AppendUnitsOfRows(int lastRow, UnitList& out) const {
    for (int row = 0; row <= lastRow; ++row)
        for (const engine::Ref<Slot>& cell : colSlots.Row(row)) {
            const Slot* slot = cell.Get();
            if (!slot) continue;
            const UnitPtr& unit = slot->unit;
            if (BasicHP(unit) > 0) out.push_back(unit);
        }
}

void SlotManager::AppendUnitsOfRowsFromTheFirstColumn(int lastRow, UnitList& out) const {
    for (int row = 0; row <= lastRow; ++row) {
        const std::span<const engine::Ref<Slot>> cells = colSlots.Row(row);
        // Row lists the last column first, so the reverse walk reads cells of columns 2, 1, 0 as
        // 0, 1, 2.
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            const Slot* slot = cell->Get();
            if (!slot) continue;
            const UnitPtr& unit = slot->unit;
            if (BasicHP(unit) > 0) out.push_back(unit);
        }
    }
}

[[gnu::cold]] Slot* SlotManager::GetFirstSlotByType(AttributeType attributeType) const {
    Slot* best = nullptr;
    for (Slot* slot : GetAllSlots()) {
        if (!slot->unit || slot->unit->GetBasicAttribute(attributeType) <= 0) continue;
        // GetAllSlots goes column by column, so the first match need not be the front one: a match
        // at column 0, row 2 gives way to one at column 1, row 0.
        if (!best || slot->coord.y < best->coord.y ||
            (slot->coord.y == best->coord.y && slot->coord.x < best->coord.x))
            best = slot;
    }
    return best;
}

[[gnu::cold]] Slot* SlotManager::GetEmptySlot(bool avoidBehindBoss, bool mustBehindBoss) const {
    int lastRow = -1;
    for (const auto& [col, rows] : colSlots) lastRow = std::max(lastRow, LastRow(col));
    // Rows above 9 are never searched, however deep the board is.
    lastRow = std::min(lastRow, 9);
    auto isBoss = [](const Slot* s) {
        return s && s->unit && s->unit->GetAttribute(AttributeType::UnitTypeBoss) > 0;
    };
    for (int r = 0; r <= lastRow; ++r) {
        for (const auto& [c, rows] : colSlots) {
            engine::Log::InfoOf([r, col = c] {
                return "r = " + std::to_string(r) + " c = " + std::to_string(col);
            });
            Slot* slot = GetSlot(c, r);
            if (!slot) continue;
            if (slot->unit && BasicHP(slot->unit) > 0) continue;
            Slot* front = r > 0 ? GetSlot(c, r - 1) : nullptr;
            // mustBehindBoss wins when both flags are set. With a boss at row 0 and a free cell
            // behind it, mustBehindBoss returns that row 1 cell, while avoidBehindBoss passes it
            // over. Avoiding also needs a unit in front, so past row 0 a cell behind an empty one
            // is not offered.
            if (mustBehindBoss) {
                if (r >= 1 && isBoss(front)) return slot;
            } else if (avoidBehindBoss) {
                if (r == 0 || (front && front->unit && !isBoss(front))) return slot;
            } else {
                return slot;
            }
        }
    }
    return nullptr;
}

[[gnu::cold]] void SlotManager::MoveBackward(const UnitPtr& unit) {
    Slot* from = GetSlotByUnit(unit);
    if (!from) {
        engine::Log::Info("MoveBackward: the unit is not on the board");
        return;
    }
    Slot* to = GetSlot(from->coord.x, from->coord.y + 1);
    // Moving into a missing or taken cell would leave a unit off the board.
    if (!to || to->unit) {
        engine::Log::Info("MoveBackward: no free slot behind the unit");
        return;
    }
    // The position is written before UpdateStatus, so the rebuild starts from the new row.
    PlaceUnit(to, unit);
    unit->UpdateStatus();
    DropOut(unit, to->coord.y, kUIWaitForHandler);
}

[[gnu::cold]] void SlotManager::SwapPosition(const UnitPtr& unit) {
    Slot* mine = GetSlotByUnit(unit);
    if (!mine) return;
    Slot* behind = GetSlot(mine->coord.x, mine->coord.y + 1);
    if (!behind || !behind->unit) return;
    // The two units trade cells whatever order is drawn; the order decides whose drop is sent with
    // the wait. The fallback below covers a draw that does not return both slots.
    const std::vector<Slot*> order =
        ListRandomUtility::GetRandom(std::vector<Slot*>{mine, behind}, 2, SeedKey::None, false);
    Slot* first = order.size() == 2 ? order[0] : mine;
    Slot* second = order.size() == 2 ? order[1] : behind;
    UnitPtr a = first->unit;
    UnitPtr b = second->unit;
    // Written directly because PlaceUnit refuses a cell held by another living unit, and here both
    // cells are taken. Holding the units in a and b keeps both reachable while the cells are
    // rewritten.
    first->unit = b;
    second->unit = a;
    for (Slot* s : {first, second}) {
        s->unit->slot = s;
        s->unit->SetBasicAttribute(AttributeType::PosRow, static_cast<float>(s->coord.y));
        s->unit->SetBasicAttribute(AttributeType::PosCol, static_cast<float>(s->coord.x));
    }
    DropOut(second->unit, second->coord.y, 0);
    DropOut(first->unit, first->coord.y, kUIWaitForHandler);
    UnitPtr landing = first->coord.y == 0 ? first->unit : second->unit;
    if (landing->GetAttribute(AttributeType::HealthPoint) > 0) {
        TriggerUnit(landing, TriggerState::FallToTheBottom);
        TriggerReachTheBottom(landing);
    }
}

[[gnu::cold]] void SlotManager::OnUnitDeathEvent(UnitPtr killedUnit) {
    if (!killedUnit) return;
    GameManager* game = GameManager::GetInstance();
    // The player's death leaves the board untouched and only hides the widgets of playerCards.
    if (game && game->player == killedUnit) {
        if (CardManager* cards = CardManager::GetInstance())
            for (const ItemPtr& card : cards->playerCards)
                if (card && card->uiFightItem) card->uiFightItem->gameObject()->SetActive(false);
        return;
    }
    Slot* slot = GetSlotByUnit(killedUnit);
    if (!slot) {
        engine::Log::Info("Slots Doesn't contains The Unit!");
        return;
    }
    const int c = slot->coord.x;
    const int a = slot->coord.y;

    std::vector<DataPtr> replacements = killedUnit->basicStatus->GetDataByType(DataType::Unit);
    // Null records go first, so the drawn one can be read without a test.
    std::erase(replacements, nullptr);
    if (!replacements.empty()) {
        DataPtr record = ListRandomUtility::GetRandom(replacements, SeedKey::Level);
        // The dead unit still occupies the cell, but IsFree accepts that, and PlaceUnit puts the
        // new unit in its stead. On success the method ends here: the units behind stay put and no
        // boss is considered.
        if (UnitPtr replacement = SummonInto(slot, record->ID)) {
            TriggerUnit(replacement, TriggerState::BeSummoned);
            return;
        }
        engine::Log::WarningOf([&record] {
            return "OnUnitDeathEvent: death replacement " + std::to_string(record->ID) +
                   " could not be made; the column closes up instead";
        });
    }

    // The board's cells are set up with the battle and never change during
    // it: the dead unit's column is looked up once and its cells by row.
    auto cell = [](const SlotColumns::Rows& rows, int row) -> Slot* {
        auto r = rows.find(row);
        return r == rows.end() ? nullptr : r->second.Get();
    };
    static const SlotColumns::Rows kNoCells;
    const auto found = colSlots.find(c);
    const SlotColumns::Rows& column = found == colSlots.end() ? kNoCells : found->second;

    slot->ShowBackground(false);
    // Row 2 of the other columns decides whether the boss may come: one unit still standing there
    // holds it back.
    bool otherBack = false;
    for (const auto& [col, rows] : colSlots) {
        if (col == c) continue;
        Slot* back = cell(rows, 2);
        if (back && back->unit) otherBack = true;
    }

    // The dead unit leaves the board; the ones behind it close up.
    if (killedUnit->slot == slot) killedUnit->slot = nullptr;
    const int last = column.empty() ? -1 : column.rbegin()->first;
    Slot* next = cell(column, a);
    // Shifts the column one step forward from the dead unit's row. With units in rows 0, 1 and 2
    // and the front one dead, the second moves to row 0, the third to row 1, and row 2 is emptied.
    // next carries over to the following pass, so each cell is looked up once; a missing cell ends
    // the loop.
    for (int b = a; b <= last; ++b) {
        Slot* here = next;
        if (!here) break;
        here->ShowBackground(false);
        if (b == last) {
            here->unit = nullptr;
            break;
        }
        next = cell(column, b + 1);
        UnitPtr mover = next ? next->unit : nullptr;
        here->unit = mover;
        if (mover) {
            // Emptied before UpdateStatus below, so the rebuild does not meet the mover in two
            // cells.
            if (next) next->unit = nullptr;
            mover->slot = here;
            mover->SetBasicAttribute(AttributeType::PosRow, static_cast<float>(b));
            mover->SetBasicAttribute(AttributeType::PosCol, static_cast<float>(c));
            mover->UpdateStatus();
        } else if (b <= 2 && !otherBack && !hasBoss) {
            BattleServices::PlayBossBackgroundMusic();
            // Set before the summoning, so neither a later pass of this loop nor a failed
            // summoning leads to a second attempt.
            hasBoss = true;
            const int bossID = BattleServices::GetRandomBossID();
            // The cell was emptied above, so SummonInto finds it free; its picture, hidden by this
            // loop, is shown again only for a boss that really came.
            if (bossID >= 0 && SummonInto(here, bossID)) {
                here->ShowBackground(true);
                BattleServices::SetNextGameStartReward();
            } else {
                engine::Log::Warning("OnUnitDeathEvent: the scene has no boss to bring in");
            }
        }
    }

    // Announces the moves only after the whole column has settled, back row first, so a drop into
    // the dead unit's row goes out last and carries the wait. Rows in front of it did not move and
    // are left out.
    for (int k = last; k >= a; --k) {
        Slot* s = cell(column, k);
        if (!s || !s->unit) continue;
        UnitPtr u = s->unit;
        DropOut(u, k, k == a ? kUIWaitForHandler : 0);
        if (k <= 1) TriggerUnit(u, TriggerState::FallToTheBottom);
        if (k == 0 && BasicHP(u) > 0) {
            // Cleared first, so a unit alone in the front row keeps 0. For front IDs 7, 7, 9 with
            // u being one of the 7s, the other 7 gets 1, the 9 gets 0, and u ends with 1 because
            // something matched.
            u->SetBasicAttribute(AttributeType::IsFrontRowSameEnemy, 0);
            UnitList front = GetUnits(0);
            if (front.size() > 1) {
                bool matched = false;
                for (const UnitPtr& other : front) {
                    if (other == u) continue;
                    const bool same = other->ID == u->ID;
                    other->SetBasicAttribute(AttributeType::IsFrontRowSameEnemy,
                                             same ? 1.0f : 0.0f);
                    matched = matched || same;
                }
                u->SetBasicAttribute(AttributeType::IsFrontRowSameEnemy, matched ? 1.0f : 0.0f);
            }
            TriggerReachTheBottom(u);
        }
    }

    // Rows 0 to 2 of every column are rebuilt once more, now that positions, flags and triggers
    // are through.
    for (const auto& [col, rows] : colSlots)
        for (auto r = rows.lower_bound(0); r != rows.end() && r->first <= 2; ++r)
            if (Slot* s = r->second.Get(); s && s->unit) s->unit->UpdateStatus();

    if (!game) return;
    InterfaceView* ui = InterfaceView::Current();
    // What the screen shows can differ from the game's own state; it is used when present, and
    // isPlayerTurn fills in when there is no screen or it shows no turn.
    const std::optional<bool> shown = ui ? ui->ShownPlayerTurn() : std::nullopt;
    const bool screenSaysPlayerTurn = shown ? *shown : game->isPlayerTurn();
    if (!screenSaysPlayerTurn && !game->isTurnButtonPressed) game->CheckSkillPool();
    if (!game->isPlayerTurn()) game->CheckSkillPool();
}

}  // namespace tovran
