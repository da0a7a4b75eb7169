/*
 * Joins the battle to the run around it, in both directions. Outward, requests go through a
 * replaceable set of hooks, and an empty hook gives a default answer or does nothing. Two display
 * callbacks are held outside that set and outlive its replacement. Inward, one object without
 * fields answers the records' questions about the battle, asking for the managers anew at each
 * call because they may not exist; AnswerRecords must have registered it before those questions
 * can reach it.
 */
#include "battle/BattleServices.h"

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "bridge/Views.h"
#include "data/DataHooks.h"
#include "data/Scene.h"
#include "data/Unit.h"
#include "engine/core/Templates.h"

namespace tovran {

// Built on first use, so the set exists whichever caller comes first.
BattleServices::Hooks& BattleServices::hooks() {
    static Hooks h;
    return h;
}

// Replaces the set as a whole: a hook left empty in h is empty afterwards, even if the earlier set
// had it.
void BattleServices::Install(Hooks h) {
    hooks() = std::move(h);
}
void BattleServices::Reset() {
    hooks() = Hooks{};
}

ItemList BattleServices::GetBackpackCards() {
    return hooks().getBackpackCards ? hooks().getBackpackCards() : ItemList{};
}
BattleServices::RunRecord BattleServices::GetRun() {
    return hooks().getRun ? hooks().getRun() : RunRecord{};
}
BattleServices::Snapshot BattleServices::GetSnapshot() {
    return hooks().getSnapshot ? hooks().getSnapshot() : Snapshot{};
}
// An empty result can mean that no hook is set or that the hook had nothing for this cell; the
// caller cannot tell which.
std::optional<BattleServices::SavedSlot> BattleServices::GetSlotData(int col, int row) {
    return hooks().getSlotData ? hooks().getSlotData(col, row) : std::nullopt;
}
std::shared_ptr<Scene> BattleServices::GetCurrentScene() {
    return hooks().getCurrentScene ? hooks().getCurrentScene() : nullptr;
}
std::vector<int> BattleServices::GetSlotUnitIDs(int row, int maxCol) {
    return hooks().getSlotUnitIDs ? hooks().getSlotUnitIDs(row, maxCol) : std::vector<int>{};
}
// Without a hook the answer is -1, so test for it before using the result as an ID.
int BattleServices::GetRandomBossID() {
    return hooks().getRandomBossID ? hooks().getRandomBossID() : -1;
}
void BattleServices::PlayBossBackgroundMusic() {
    if (hooks().playBossBackgroundMusic) hooks().playBossBackgroundMusic();
}
// Writes into the shared hooks, so order matters: a player set before Install or Reset is dropped
// with the old set.
void BattleServices::SetBossMusicPlayer(std::function<void()> player) {
    hooks().playBossBackgroundMusic = std::move(player);
}

void BattleServices::SetNextGameStartReward() {
    if (hooks().setNextGameStartReward) hooks().setNextGameStartReward();
}
std::vector<int> BattleServices::GetUnlockedItemIDs() {
    return hooks().getUnlockedItemIDs ? hooks().getUnlockedItemIDs() : std::vector<int>{};
}
namespace {
// Kept apart from the hooks, which the run installs whole at any time.
std::function<void()>& EquipsDisplay() {
    static std::function<void()> display;
    return display;
}
std::function<void(int)>& SkillPointDisplay() {
    static std::function<void(int)> display;
    return display;
}
}  // namespace

// The run's hook goes first, then the display, and either may be missing without stopping the
// other: with only a display set, a count of 3 still reaches it.
void BattleServices::ShowSkillPointCount(int skillPoints) {
    if (hooks().showSkillPointCount) hooks().showSkillPointCount(skillPoints);
    if (SkillPointDisplay()) SkillPointDisplay()(skillPoints);
}

// Holds one display at a time. It is kept until replaced, so whatever it captures must live as
// long, or be released by passing an empty function.
void BattleServices::SetSkillPointDisplay(std::function<void(int skillPoints)> display) {
    SkillPointDisplay() = std::move(display);
}

void BattleServices::UpdateEquips() {
    if (hooks().updateEquips) hooks().updateEquips();
    if (EquipsDisplay()) EquipsDisplay()();
}

void BattleServices::SetEquipsDisplay(std::function<void()> display) {
    EquipsDisplay() = std::move(display);
}

// The handle is empty when the unit, the object or the view is missing, so callers must test it.
// On success the link runs both ways, and the unit's earlier widget, if it had one, is no longer
// the one it points at.
engine::Ref<UnitView> BattleServices::CreateUIUnit(const UnitPtr& unit,
                                                   engine::GameObject* parent) {
    if (!unit) return {};
    engine::GameObject* object = engine::Instantiate("UIFightUnit", parent);
    if (!object) return {};
    // A view already on the new object is reused; one is made only when there is none.
    UnitView* widget = object->GetComponent<UnitView>();
    if (!widget) widget = UnitView::Make(object);
    if (!widget) return {};
    widget->SetUnit(unit);
    unit->uiFightUnit = widget;
    return widget;
}

namespace {

// The records' view of whichever battle managers exist at the moment of asking.
class BattleAnswers final : public BattleQuery {
public:
    bool HasGame() const override { return GameManager::GetInstance() != nullptr; }
    UnitPtr Player() const override {
        GameManager* game = GameManager::GetInstance();
        return game ? game->player : nullptr;
    }
    // With no game or no player the left side is null, so a null unit then gives true and a real
    // unit gives false.
    bool IsPlayer(const Unit* unit) const override {
        GameManager* game = GameManager::GetInstance();
        return (game ? game->player.get() : nullptr) == unit;
    }
    // Unlike IsPlayer, a missing player gives false whatever the ID.
    bool IsPlayerObject(int objectID) const override {
        GameManager* game = GameManager::GetInstance();
        return game && game->player && game->player->objectID == objectID;
    }
    bool BattleRunning() const override {
        GameManager* game = GameManager::GetInstance();
        return game && game->gameState != GameState::BattleEnd;
    }
    int CurTurn() const override {
        GameManager* game = GameManager::GetInstance();
        return game ? game->curTurn : 0;
    }
    // Empty once the battle has ended, although Player and CurTurn go on answering then. The
    // player is given as the address of the manager's own handle, so it is valid only while that
    // manager lives, and it is null when that handle is empty.
    Now AskNow() const override {
        GameManager* game = GameManager::GetInstance();
        if (!game || game->gameState == GameState::BattleEnd) return {};
        return {CardManager::GetInstance(), game->curTurn, game->player ? &game->player : nullptr};
    }
    void FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                        const UnitPtr& target) override {
        if (GameManager* game = GameManager::GetInstance())
            game->FollowUpEffect(unit, status, card, target);
    }
    const CardPiles* Cards() const override { return CardManager::GetInstance(); }
    void UpdateAllCardsStatus() override {
        if (CardManager* cards = CardManager::GetInstance()) cards->UpdateAllCardsStatus();
    }
    ItemList GetCardsByID(UnitType cardFrom, int cardID) const override {
        CardManager* cards = CardManager::GetInstance();
        return cards ? cards->GetCardsByID(cardFrom, cardID) : ItemList{};
    }
    ItemList GetUnderEnemyCardsByObjectID(int objectID) const override {
        CardManager* cards = CardManager::GetInstance();
        return cards ? cards->GetUnderEnemyCardsByObjectID(objectID) : ItemList{};
    }
    size_t CountUnderEnemyCardsByObjectID(int objectID) const override {
        CardManager* cards = CardManager::GetInstance();
        return cards ? cards->CountUnderEnemyCardsByObjectID(objectID) : 0;
    }
    ItemList GetSkillTarget(int skillID, const UnitPtr& attacker) const override {
        CardManager* cards = CardManager::GetInstance();
        return cards ? cards->GetSkillTarget(skillID, attacker) : ItemList{};
    }
    bool HasBoard() const override { return SlotManager::GetInstance() != nullptr; }
    // The player is a bare pointer here and keeps nothing alive, so the answer is for immediate
    // use.
    Sides AskSides() const override {
        GameManager* game = GameManager::GetInstance();
        return {SlotManager::GetInstance() != nullptr, CardManager::GetInstance(),
                game ? game->player.get() : nullptr};
    }
    std::vector<UnitPtr> GetUnits(int row) const override {
        SlotManager* slots = SlotManager::GetInstance();
        return slots ? slots->GetUnits(row) : std::vector<UnitPtr>{};
    }

protected:
    // The visitor is a plain function, and with is the caller's own context, passed on untouched.
    void VisitUnits(int row, void (*visit)(void*, const UnitPtr&), void* with) const override {
        if (SlotManager* slots = SlotManager::GetInstance()) slots->VisitUnits(row, visit, with);
    }
    // The walk of SlotManager::VisitUnitsWhere, with the list looked at in
    // place of a call of the test.
    void VisitUnitsCarrying(int row, AuraList auras, void (*visit)(void*, const UnitPtr&),
                            void* with) const override {
        SlotManager* slots = SlotManager::GetInstance();
        if (!slots) return;
        for (const engine::Ref<Slot>& cell : slots->colSlots.Row(row)) {
            const Slot* slot = cell.Get();
            if (!slot) continue;
            const UnitPtr& unit = slot->unit;
            // The list is tested first, so health is looked up only for units that carry
            // something. A carrier with health 1 is visited, one with health 0 is not.
            if (unit && !((*unit).*auras).empty() &&
                unit->GetBasicAttribute(AttributeType::HealthPoint) > 0)
                visit(with, unit);
        }
    }
    // One walk does both jobs: living units with Damage 3, 0 and 5 give 8, and those with a
    // same-row aura also go to carrier, after their own damage is added.
    float RowDamage(int row, void (*carrier)(void*, const UnitPtr&), void* with) const override {
        float sum = 0;
        if (SlotManager* slots = SlotManager::GetInstance())
            slots->ForEachLivingUnit(row, [&sum, carrier, with](const UnitPtr& unit) {
                sum += unit->GetAttribute(AttributeType::Damage);
                if (!unit->sameRowAuraEffects.empty()) carrier(with, unit);
            });
        return sum;
    }
    void VisitUnitsWhere(int row, bool (*keep)(const Unit&), void (*visit)(void*, const UnitPtr&),
                         void* with) const override {
        if (SlotManager* slots = SlotManager::GetInstance())
            slots->VisitUnitsWhere(row, keep, visit, with);
    }
};

}  // namespace

// Static, so the address handed over stays valid after this returns; a repeated call registers the
// same object.
void BattleServices::AnswerRecords() {
    static BattleAnswers answers;
    DataHooks::SetBattle(&answers);
}

}  // namespace tovran
