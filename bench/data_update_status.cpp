// Rebuilding the player's status in a busy battle: 10 buffs on the player and
// 30 cards in play, each card rebuilt in turn (its own effects, the player's
// standing effects and the measured pile counts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "data/Item.h"
#include "data/RandomManager.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using namespace tovran;

// The attribute's number is stored as the entry's plain integer ID, and an amount counts as a
// plain value unless the caller passes another value type.
DataPtr Attr(AttributeType id, float value, ValueType type = ValueType::Value) {
    auto d = MakeData(DataType::Attribute, static_cast<int>(id), value);
    d->valueType = type;
    return d;
}

// Puts the entries into the effect's status and adds no trigger condition; a caller that wants a
// gated effect adds the condition to the result itself.
EffectPtr MakeEffect(std::initializer_list<DataPtr> entries) {
    auto e = std::make_shared<Effect>();
    for (const auto& d : entries) e->status->AddData(d);
    return e;
}

void BM_PlayerUpdateStatus(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Engine eng;
    engine::Scenes::Register("Bench", [](engine::Scene&) {});
    engine::Scenes::LoadNow("Bench");
    // Lookups are stubbed so that no content tables are needed: a text key comes back as its own
    // text and a skill lookup gives a null pointer.
    RecordServices::Hooks hooks;
    hooks.getText = [](const std::string& key) { return key; };
    hooks.getSkillByID = [](int) { return SkillPtr{}; };
    hooks.isEnergyRestriction = [] { return true; };
    RecordServices::Install(hooks);

    auto* managers = engine::GameObject::Create("Managers");
    auto* game = managers->AddComponent<GameManager>();
    auto* cards = managers->AddComponent<CardManager>();
    managers->AddComponent<SlotManager>();
    managers->AddComponent<RandomManager>();
    game->gameState = GameState::UnitTurn;

    auto player = std::make_shared<Unit>();
    player->ID = 0;
    player->objectID = 1;
    player->SetBasicAttribute(AttributeType::HealthPoint, 30);
    player->SetBasicAttribute(AttributeType::Energy, 3);
    player->SetBasicAttribute(AttributeType::CampID, 100);
    player->effects.push_back(MakeEffect({Attr(AttributeType::Damage, 1)}));
    game->SetPlayer(player);
    for (int i = 0; i < 10; ++i) {
        auto b = std::make_shared<Buff>();
        b->ID = 100 + i;
        b->times = 2;
        b->type = BuffType::Buff;
        // The Damage entry's value is the number of another attribute, CurBuffTimes, marked as
        // SpecialValue, not an amount of damage. The Defense entry is a plain 10 of the percentage
        // type.
        b->effects.push_back(
            MakeEffect({Attr(AttributeType::Damage,
                             static_cast<float>(static_cast<int>(AttributeType::CurBuffTimes)),
                             ValueType::SpecialValue),
                        Attr(AttributeType::Defense, 10, ValueType::ValuePercentAdd)}));
        player->buffs.push_back(b);
    }
    for (int i = 0; i < 30; ++i) {
        auto c = std::make_shared<Item>();
        c->ID = 1000 + i;
        // Every third card is a Skill of cost 0, which makes 10 of them; the other 20 are Attacks
        // of cost 1 or 2.
        c->cardAbilityType = i % 3 == 0 ? CardAbilityType::Skill : CardAbilityType::Attack;
        c->SetBasicAttribute(AttributeType::CostEnergy, static_cast<float>(i % 3));
        c->SetBasicAttribute(AttributeType::Damage, 4);
        c->effects.push_back(MakeEffect({Attr(AttributeType::Damage, 2)}));
        // This second effect carries a condition on the number of cards in hand: greater than 2,
        // while the split below puts five there.
        auto gated = MakeEffect({Attr(AttributeType::Defense, 1)});
        auto cond = std::make_shared<Condition>();
        cond->valueOperation = ValueOperation::GreaterThan;
        cond->data->ID = static_cast<int>(AttributeType::CurHandCardCount);
        cond->data->value = 2;
        gated->triggerConditions->AddCondition(cond);
        c->effects.push_back(gated);
        (i < 5    ? cards->handCards
         : i < 20 ? cards->libraryCards
                  : cards->discardCards)
            .push_back(c);
    }
    // The cards were pushed straight into the lists, 5 in hand, 15 in the library and 10
    // discarded, so the manager is told of the change here, once, before the timing starts.
    cards->NotePileChange();

    for (auto _ : state) {
        player->UpdateStatus();
        benchmark::DoNotOptimize(player->GetAttribute(AttributeType::Damage));
    }
    // One item is one call on the player, not one card.
    state.SetItemsProcessed(state.iterations());
    // The hooks and event state are reached through static calls and would outlast this function,
    // so they are cleared while the local engine still exists.
    game->player.reset();
    RecordServices::Reset();
    EventManager::ResetAll();
}
BENCHMARK(BM_PlayerUpdateStatus)->Unit(benchmark::kMicrosecond);

}  // namespace
