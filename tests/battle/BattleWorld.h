#pragma once
// A small battle for the structure tests: an engine scene with the card, slot,
// camp and random managers, a game manager that records the trigger moments
// it is asked to fire, the fixture content as the unit and card tables,
// neutral answers for the run, and builders for cards, units and boards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "bridge/UIActionInfo.h"
#include "bridge/UIActionType.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/RandomManager.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "presentation/GameScenes.h"
#include "support/BattleInvariants.h"
#include "support/EngineFixture.h"

namespace tovran::test {

// One trigger the managers asked the game manager to fire.
struct Fired {
    std::string what;  // "cards", "card" or "unit"
    TriggerTime when;
    ItemList cards;
    UnitPtr unit;
};

class RecordingGameManager : public GameManager {
public:
    std::vector<Fired> fired;
    int skillPoolRuns = 0;
    // Runs inside TriggerItem, for tests whose triggers change the piles.
    std::function<void(const ItemPtr&, const TriggerTime&)> onTriggerItem;

    void MoveCardTrigger(const ItemList& cards, const TriggerTime& t) override {
        fired.push_back({"cards", t, cards, nullptr});
    }
    void TriggerItem(const ItemPtr& card, const TriggerTime& t, const StatusPtr&) override {
        // The hook may change the pile the card is handed from.
        const ItemPtr held = card;
        fired.push_back({"card", t, {held}, nullptr});
        if (onTriggerItem) onTriggerItem(held, t);
    }
    void TriggerUnit(const UnitPtr& unit, const TriggerTime& t, const StatusPtr&) override {
        fired.push_back({"unit", t, {}, unit});
    }
    void CheckSkillPool() override { ++skillPoolRuns; }
    using GameManager::FireSkill;
    void FireSkill(const UnitPtr& attacker, const DataPtr& data, const UnitPtr&,
                   const ItemPtr& card, bool) override {
        fired.push_back({"skill " + std::to_string(data ? data->ID : -1), {}, {card}, attacker});
    }
    // The (skill identifier, card) of every skill fired, in order.
    std::vector<std::pair<int, ItemPtr>> Skills() const {
        std::vector<std::pair<int, ItemPtr>> out;
        for (const Fired& f : fired)
            if (f.what.rfind("skill ", 0) == 0)
                out.push_back({std::stoi(f.what.substr(6)), f.cards[0]});
        return out;
    }

    // The moments fired on moved cards, in order.
    std::vector<TriggerState> CardMoments() const {
        std::vector<TriggerState> out;
        for (const Fired& f : fired)
            if (f.what == "cards" && f.when.triggerState != TriggerState::None)
                out.push_back(f.when.triggerState);
        return out;
    }
    // The (object identifier, moment) of every unit trigger on the unit itself, in order.
    std::vector<std::pair<int, TriggerState>> SelfUnitMoments() const {
        std::vector<std::pair<int, TriggerState>> out;
        for (const Fired& f : fired)
            if (f.what == "unit" && f.when.unitType == UnitType::Self)
                out.push_back({f.unit ? f.unit->objectID : -1, f.when.triggerState});
        return out;
    }
    // The (object identifier, moment) of every unit trigger, in order.
    std::vector<std::pair<int, TriggerState>> UnitMoments() const {
        std::vector<std::pair<int, TriggerState>> out;
        for (const Fired& f : fired)
            if (f.what == "unit")
                out.push_back({f.unit ? f.unit->objectID : -1, f.when.triggerState});
        return out;
    }
};

struct MoveEvent {
    ItemList cards;
    UnitType from;
    AttributeType to;
    UnitPtr fromUnit;
};

struct DropOut {
    int objectID;
    int row;
    float delay;
    bool operator==(const DropOut&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DropOut& d) {
    return os << "{" << d.objectID << ", row " << d.row << ", delay " << d.delay << "}";
}

class BattleWorld : public EngineFixture {
protected:
    static constexpr int kSeed = 777;
    // Fixture content: enemies 201 (12 HP), 202 (20 HP), 203 (80 HP); characters 101, 105.
    static constexpr int kWeakEnemy = 201;
    static constexpr int kEnemy = 202;
    static constexpr int kBigEnemy = 203;
    static constexpr int kCharacter = 101;

    void SetUp() override {
        EngineFixture::SetUp();
        EventManager::ResetAll();
        DataHooks::Reset();
        DataHooks::SetChallengeRunQuery([] { return true; });
        // The registry then loads the general card table of the fixtures.
        DataHooks::SetMainSceneQuery([] { return true; });
        RecordServices::Hooks hooks;
        hooks.getText = [](const std::string& key) { return key; };
        RecordServices::Install(hooks);
        BattleServices::Reset();
        DataManager::SetContentDir(std::filesystem::path(TOVRAN_FIXTURES_DIR) / "content");

        // The battle layer of the game's scene, with the recording game manager.
        SceneOptions layers;
        layers.ui = false;
        layers.run = false;
        layers.battleLayer.addGameManager = [](engine::GameObject& holder) -> GameManager* {
            return holder.AddComponent<RecordingGameManager>();
        };
        const SceneManagers built = BuildSceneManagers(scene(), layers);
        managers = built.holder;
        game = static_cast<RecordingGameManager*>(built.battle.game);
        cards = built.battle.cards;
        slots = built.battle.slots;
        camp = built.battle.camp;
        ASSERT_EQ(GameManager::GetInstance(), game);
        ASSERT_EQ(CampManager::GetInstance(), camp);
        RandomManager::GetInstance()->SetChallengeRootSeed(kSeed);

        EventManager::OnMoveCardEvent.Join(this, 0, [this](const MoveCardEventInfo& m) {
            moves.push_back({m.cards, m.cardFrom, m.destination, m.fromUnit});
        });
        EventManager::OnUIActionEvent.Join(this, 0, [this](UIActionInfoPtr info) {
            if (const auto* drop = info->As<DropOutUnitPayload>())
                dropOuts.push_back({drop->unitObjectID, drop->row, info->delayTime});
        });
    }

    void TearDown() override {
        EventManager::ResetAll();
        BattleServices::Reset();
        RecordServices::Reset();
        DataHooks::Reset();
        if (game) {
            game->player.reset();
            game->selectedUnit.reset();
            game->lastPlayedCard.reset();
        }
        if (camp) {
            camp->player.reset();
            camp->allUnits.clear();
        }
        EngineFixture::TearDown();
    }

    // ---- Cards -----------------------------------------------------------------
    ItemPtr Card(int id, CardAbilityType ability = CardAbilityType::Skill) {
        auto c = std::make_shared<Item>();
        c->ID = id;
        c->name = "Card" + std::to_string(id);
        c->cardAbilityType = ability;
        made.push_back(c);
        return c;
    }
    ItemPtr SummonCard(int id) {
        ItemPtr c = Card(id);
        c->SetBasicAttribute(AttributeType::Summon, 1);
        return c;
    }
    ItemList Cards(std::initializer_list<int> ids) {
        ItemList out;
        for (int id : ids) out.push_back(Card(id));
        return out;
    }
    // Files cards straight into a pile with the matching position, and notes
    // the change as the card manager's own moves do.
    void Put(ItemList& pile, const ItemList& list, TargetPileType where) {
        for (const ItemPtr& c : list) {
            c->SetBasicAttribute(AttributeType::CurCardPosition, static_cast<float>(where));
            pile.push_back(c);
        }
        cards->NotePileChange();
    }
    static std::vector<int> IDs(const ItemList& list) {
        std::vector<int> out;
        for (const ItemPtr& c : list) out.push_back(c ? c->ID : -1);
        return out;
    }
    std::vector<std::string> Violations() { return CheckBattleInvariants(made); }

    // ---- Units and board -------------------------------------------------------
    UnitPtr MakePlayer() {
        auto p = std::make_shared<Unit>();
        p->ID = kCharacter;
        p->SetBasicAttribute(AttributeType::CampID, 100);
        p->SetBasicAttribute(AttributeType::HealthPoint, 30);
        UnitPtr player = camp->SummonUnit(kCharacter, nullptr, p);
        player->SetBasicAttribute(AttributeType::PosRow, -1);
        player->SetBasicAttribute(AttributeType::PosCol, -1);
        camp->player = player;
        game->SetPlayer(player);
        return player;
    }
    // An enemy template with its own identifier and health.
    static UnitPtr EnemyTemplate(int id, float hp = 10) {
        auto u = std::make_shared<Unit>();
        u->ID = id;
        u->unitName = "Enemy" + std::to_string(id);
        u->SetBasicAttribute(AttributeType::CampID, 200);
        u->SetBasicAttribute(AttributeType::HealthPoint, hp);
        return u;
    }
    // An empty board of cols x rows bare slots.
    void Board(int cols, int rows) {
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                auto* go = engine::GameObject::Create("Slot");
                auto* s = go->AddComponent<Slot>();
                s->coord = {c, r};
                slots->colSlots.Set(c, r, s);
            }
    }
    // Summons an enemy through the camp and stands it at (col, row).
    UnitPtr Enemy(int col, int row, int id = 500, float hp = 10) {
        UnitPtr u = camp->SummonUnit(id, nullptr, EnemyTemplate(id, hp));
        SlotManager::PlaceUnit(slots->GetSlot(col, row), u);
        u->UpdateStatus();
        return u;
    }
    void Kill(const UnitPtr& u) {
        u->SetBasicAttribute(AttributeType::HealthPoint, 0);
        u->SetUnitState(UnitState::Dead);
    }
    int At(int col, int row) const {
        Slot* s = slots->GetSlot(col, row);
        return s && s->unit ? s->unit->objectID : 0;
    }

    engine::GameObject* managers = nullptr;
    RecordingGameManager* game = nullptr;
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;
    CampManager* camp = nullptr;
    std::vector<MoveEvent> moves;
    std::vector<DropOut> dropOuts;
    ItemList made;
};

}  // namespace tovran::test
