#include "SimBot.h"

#include <algorithm>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/AttributeType.h"
#include "data/CustomDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"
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
        if (!archive->CreateNewArchive(ArchiveType::Player, character, difficulty, ""))
            runRefused = true;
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
    if (game->AnyWaitHolds() || game->IsSequenceRunning("TurnPass") ||
        game->IsSequenceRunning("PlayTempCopyCard") || game->IsSequenceRunning("UnitAction"))
        return;
    if (!game->isPlayerTurn()) {
        // An enemy that content gives no control of its own passes its turn,
        // as nobody would ever act for it.
        const UnitPtr& unit = game->selectedUnit;
        if (unit && unit != game->player &&
            unit->GetStatus()->GetAttribute(AttributeType::AIControl) <= 0)
            game->StartTurnPass();
        return;
    }
    UnitPtr front;
    if (slots)
        for (const UnitPtr& u : slots->GetUnits(0))
            if (u) front = u;
    for (const ItemPtr& c : cards->handCards) {
        if (!c || !c->IsUseConditionsSatisfied()) continue;
        ++cardsPlayed;
        // The bot drops no card on a pile.
        EventManager::PlayCard(c, front, AttributeType::None);
        return;
    }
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
        for (const ItemPtr& c : shop->cardsForSale) {
            if (!c) continue;
            const float price = c->GetStatus()->GetAttribute(AttributeType::Coin);
            if (price <= bag->GetCoin() && (!cheapest || price < best)) {
                cheapest = c;
                best = price;
            }
        }
        if (cheapest) {
            ++shopBuys_;
            if (shop->Buy(cheapest, {})) ++itemsBought;
            return;
        }
    }
    if (shopFrames_ < 2 * kShopSettleFrames) return;
    leftShop_ = true;
    if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->ShopFinish();
}

}  // namespace tovran::sim
