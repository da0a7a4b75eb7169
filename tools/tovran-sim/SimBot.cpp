#include "SimBot.h"

#include <algorithm>
#include <typeinfo>

#include "SimScript.h"
#include "SimUIManager.h"

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/AttributeType.h"
#include "data/CustomDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/ShopManager.h"
#include "ui/shell/UIManager.h"

namespace tovran::sim {

namespace {
// Frames the bot lets the shop settle before it buys, and before it leaves.
constexpr int kShopSettleFrames = 3;
constexpr int kMaxBuys = 2;

// The character's place in the character choice's roster (the player
// characters of the unit table, in table order), or -1.
int RosterIndex(int character) {
    DataManager* data = DataManager::GetInstance();
    auto units = data && data->HasDB<UnitDB>() ? data->GetDB<UnitDB>() : nullptr;
    if (!units) return -1;
    int place = 0;
    for (const UnitPtr& unit : units->units) {
        if (!unit || unit->GetBasicAttribute(AttributeType::CampID) != 100) continue;
        if (unit->ID == character) return place;
        ++place;
    }
    return -1;
}
}  // namespace

void SimBot::Step() {
    engine::Scene* scene = engine::Scenes::Current();
    if (!scene) return;
    if (scene->name() == "Main") {
        if (runStarted) return;
        ArchiveManager* archive = ArchiveManager::GetInstance();
        if (!archive) return;
        runStarted = true;
        std::vector<CustomPtr> chosen;
        DataManager* data = DataManager::GetInstance();
        auto table = data && data->HasDB<CustomDB>() ? data->GetDB<CustomDB>() : nullptr;
        for (int id : customs) {
            CustomPtr custom = table ? table->GetCustomByID(id) : nullptr;
            if (!custom) {
                runRefused = true;
                return;
            }
            chosen.push_back(custom);
        }
        archive->SetCustoms(chosen);
        if (!archive->CreateNewArchive(ArchiveType::Player, character, difficulty, "")) {
            runRefused = true;
        } else if (SimScript* script = SimScript::Active()) {
            const int place = RosterIndex(character);
            if (place < 0 || !customs.empty()) {
                ++script->unscriptable;
                script->Note("the character choice cannot start this run");
            }
            script->NewRun(std::max(place, 0), difficulty);
        }
        return;
    }
    ShopManager* shop = ShopManager::GetInstance();
    if (shop && shop->shopState == ShopState::Normal) {
        Shop();
        return;
    }
    // A later scene's shop may be made at the address of an earlier one, so
    // the shop seen is forgotten as soon as no shop is open.
    shopSeen_ = nullptr;
    Battle();
}

void SimBot::Battle() {
    GameManager* game = GameManager::GetInstance();
    CardManager* cards = CardManager::GetInstance();
    SlotManager* slots = SlotManager::GetInstance();
    if (!game || !cards || game->gameState != GameState::UnitTurn) return;
    // The interface manager of the simulator's scenes is its own, a type
    // without subclasses: it is told by its exact type, asked every frame,
    // instead of by a cast that searches the class tree.
    if (const UIManager* manager = UIManager::GetInstance();
        manager && typeid(*manager) == typeid(SimUIManager) &&
        static_cast<const SimUIManager*>(manager)->ChoicePending())
        return;
    if (game->AnyWaitHolds() || game->IsSequenceRunning("TurnPass") ||
        game->IsSequenceRunning("PlayTempCopyCard") || game->IsSequenceRunning("UnitAction"))
        return;
    if (!game->isPlayerTurn()) {
        // An enemy that content gives no control of its own passes its turn,
        // as nobody would ever act for it.
        const UnitPtr& unit = game->selectedUnit;
        if (unit && unit != game->player &&
            unit->GetStatus()->GetAttribute(AttributeType::AIControl) <= 0) {
            if (SimScript* script = SimScript::Active()) {
                ++script->unscriptable;
                script->Note("the bot ends the turn of an enemy without control");
            }
            game->StartTurnPass();
        }
        return;
    }
    // The front row's last living unit in the order GetUnits lists them,
    // found without making that list.
    UnitPtr front;
    if (slots) slots->ForEachLivingUnit(0, [&front](const UnitPtr& u) { front = u; });
    for (size_t i = 0; i < cards->handCards.size(); ++i) {
        const ItemPtr& c = cards->handCards[i];
        if (!c || !c->IsUseConditionsSatisfied()) continue;
        ++cardsPlayed;
        if (SimScript* script = SimScript::Active()) {
            // Dropped on the front enemy's cell (any cell of the board
            // plays a card that takes no unit).
            const Slot* slot = front && slots ? slots->GetSlotByUnit(front) : nullptr;
            script->PlayCard(static_cast<int>(i), slot ? slot->coord.x : 0,
                             slot ? slot->coord.y : 0);
        }
        // The bot drops no card on a pile.
        EventManager::PlayCard(c, front, AttributeType::None);
        return;
    }
    if (SimScript* script = SimScript::Active()) script->EndTurn();
    game->StartTurnPass();
}

void SimBot::Shop() {
    ShopManager* shop = ShopManager::GetInstance();
    if (shopSeen_ != shop) {
        shopSeen_ = shop;
        shopFrames_ = 0;
        shopBuys_ = 0;
        leftShop_ = false;
    }
    if (leftShop_) return;
    UIManager* ui = UIManager::GetInstance();
    if (ui && ui->HaveUIAction()) return;
    if (++shopFrames_ < kShopSettleFrames) return;
    BackPackManager* bag = BackPackManager::GetInstance();
    if (bag && shopBuys_ < kMaxBuys) {
        ItemPtr cheapest;
        float best = 0;
        int place = -1;
        for (size_t i = 0; i < shop->cardsForSale.size(); ++i) {
            const ItemPtr& c = shop->cardsForSale[i];
            if (!c) continue;
            const float price = c->GetStatus()->GetAttribute(AttributeType::Coin);
            if (price <= bag->GetCoin() && (!cheapest || price < best)) {
                cheapest = c;
                best = price;
                place = static_cast<int>(i);
            }
        }
        if (cheapest) {
            ++shopBuys_;
            if (SimScript* script = SimScript::Active()) script->Buy(place);
            if (shop->Buy(cheapest, {})) ++itemsBought;
            return;
        }
    }
    if (shopFrames_ < 2 * kShopSettleFrames) return;
    leftShop_ = true;
    if (SimScript* script = SimScript::Active()) script->LeaveShop();
    if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->ShopFinish();
}

}  // namespace tovran::sim
