/*
 * Gives each test a fresh scene and fresh static hooks, plus small builders, so that a test states
 * little beyond the values it cares about. SetUp installs the hooks, then builds the managers,
 * then seeds the random sources and joins the event recorders last. The hooks read skillTable,
 * dialogStates and their neighbours when they are called, so a test can change an answer midway.
 * Actions and dialogues raised by the code under test land in two vectors that the test reads
 * back. TearDown clears the same static state, since handlers and hooks hold a pointer to the
 * fixture.
 */
#pragma once
// A small battle world for the record tests: an engine scene with the game,
// card, slot and random managers, neutral answers for the layers above the
// records, a recorder of user-interface actions, and builders for entries,
// effects, buffs, cards and units.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "bridge/UIActionType.h"
#include "data/Buff.h"
#include "data/DataHooks.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/RandomManager.h"
#include "data/RecordServices.h"
#include "data/Skill.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/GameScenes.h"
#include "support/EngineFixture.h"
#include "support/FlatAction.h"
#include "ui/battle/UIEquip.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightUnit.h"

namespace tovran::test {

// The defaulted equality compares every field, so an expected action must spell out both strings,
// with "" where the action carries none.
struct RecordedAction {
    UIActionType type;
    int objectID;
    int targetID;
    std::string str1;
    std::string str2;
    bool operator==(const RecordedAction&) const = default;
};

// Lets a failed gtest comparison print the fields; the type appears as its number.
inline std::ostream& operator<<(std::ostream& os, const RecordedAction& a) {
    return os << "{" << static_cast<int>(a.type) << ", " << a.objectID << ", " << a.targetID
              << ", \"" << a.str1 << "\", \"" << a.str2 << "\"}";
}

class RecordWorld : public EngineFixture {
protected:
    static constexpr int kSeed = 4242;

    void SetUp() override {
        EngineFixture::SetUp();
        EventManager::ResetAll();
        DataHooks::Reset();
        // Every stream seeded, so each draw can be predicted with a twin source.
        DataHooks::SetChallengeRunQuery([] { return true; });
        RecordServices::Hooks hooks;
        // A text lookup answers with its own key, so expected strings need no language table.
        hooks.getText = [](const std::string& key) { return key; };
        hooks.getSkillByID = [this](int id) -> SkillPtr {
            auto it = skillTable.find(id);
            return it == skillTable.end() ? nullptr : it->second;
        };
        hooks.isEnergyRestriction = [this] { return energyRestriction; };
        // An unknown identifier gives nullopt, which keeps "no state recorded" apart from a stored
        // state of 0.
        hooks.getDialogState = [this](int id) -> std::optional<int> {
            auto it = dialogStates.find(id);
            if (it == dialogStates.end()) return std::nullopt;
            return it->second;
        };
        hooks.discardButtonCard = [this] { return discardButtonCard; };
        RecordServices::Install(hooks);

        // The battle layer of the game's scene without the registry (the
        // records come from the hooks above) and without camps.
        SceneOptions layers;
        layers.battleLayer.registry = false;
        layers.battleLayer.camps = false;
        layers.ui = false;
        layers.run = false;
        const SceneManagers built = BuildSceneManagers(scene(), layers);
        managers = built.holder;
        game = built.battle.game;
        cards = built.battle.cards;
        slots = built.battle.slots;
        // The records reach the managers through GetInstance. If that gave another object, a test
        // would prepare one manager while the code read a different one, so SetUp stops here and
        // the test body does not run.
        ASSERT_EQ(GameManager::GetInstance(), game);
        ASSERT_EQ(CardManager::GetInstance(), cards);
        ASSERT_EQ(SlotManager::GetInstance(), slots);
        RandomManager::GetInstance()->SetChallengeRootSeed(kSeed);
        // Same root seed as the singleton above. A prediction from the twin holds while both have
        // made the same draws from a stream, so a draw made on one side alone puts them out of
        // step.
        twin.SetChallengeRootSeed(kSeed);

        // Flatten brings the payloads of different action types into one shape, which lets a
        // single vector hold them in the order they were raised.
        EventManager::OnUIActionEvent.Join(this, 0, [this](UIActionInfoPtr info) {
            FlatAction f = Flatten(*info);
            actions.push_back({info->actionType, f.objectID, f.targetID, std::move(f.value1),
                               std::move(f.value2)});
        });
        EventManager::OnDialogEvent.Join(
            this, 0, [this](int id, DialogState) { raisedDialogs.push_back(id); });
    }

    // Handlers and hooks that captured the fixture go before the scene does, so destroying units
    // and widgets cannot call back into it. The game pointer is tested because gtest runs TearDown
    // even when an assertion cut SetUp short.
    void TearDown() override {
        EventManager::ResetAll();
        RecordServices::Reset();
        DataHooks::Reset();
        // Units and cards may refer to each other through statuses; let go of
        // them before the scene goes.
        if (game) game->player.reset();
        EngineFixture::TearDown();
    }

    // The draw the records will make next from a stream.
    int NextDraw(SeedKey key, int max = 100) { return twin.RandomRange0(max, key); }

    // Sets the state field and runs no turn logic. Buff release effects depend on it: without this
    // call a released buff goes silently.
    void StartBattle() { game->gameState = GameState::UnitTurn; }

    // The value is a float even when it names another attribute, as SpecialValue entries do; such
    // callers cast the enum to int and then to float.
    static DataPtr Attr(AttributeType id, float value, ValueType type = ValueType::Value,
                        AffectType affect = AffectType::Self) {
        auto d = MakeData(DataType::Attribute, static_cast<int>(id), value);
        d->valueType = type;
        d->affectType = affect;
        return d;
    }
    static DataPtr Entry(DataType type, int id, float value, AffectType affect = AffectType::Self) {
        auto d = MakeData(type, id, value);
        d->affectType = affect;
        return d;
    }
    // With no moment given, the effect gets the default TriggerTime and counts as a standing one,
    // gathered by asking for TriggerTime{}.
    static EffectPtr MakeEffect(std::vector<DataPtr> entries, TriggerTime when = {}) {
        auto e = std::make_shared<Effect>();
        e->triggerTime = when;
        for (auto& d : entries) e->status->AddData(d);
        return e;
    }
    // Fills in the data record that a new Condition already holds, rather than giving it a new
    // one.
    static ConditionPtr Cond(AttributeType id, ValueOperation op, float value,
                             AffectType affect = AffectType::Self) {
        auto c = std::make_shared<Condition>();
        c->valueOperation = op;
        c->data->dataType = DataType::Attribute;
        c->data->ID = static_cast<int>(id);
        c->data->value = value;
        c->data->affectType = affect;
        return c;
    }
    // Changes the effect it is given and returns that same pointer, so do not pass one that
    // another buff still uses ungated.
    static EffectPtr Gated(EffectPtr e, std::vector<ConditionPtr> conditions,
                           ConditionOperation op = ConditionOperation::And, bool onlySelf = true) {
        e->triggerConditions->conditionOperation = op;
        e->triggerConditions->isOnlySelfCondition = onlySelf;
        for (auto& c : conditions) e->triggerConditions->AddCondition(c);
        return e;
    }
    // The count may be negative; it then moves up toward zero. The release moment is the unit's
    // own turn end, so a test that triggers another moment leaves the count alone unless it
    // changes releaseTime.
    static BuffPtr MakeBuff(int id, int times, BuffType type = BuffType::Buff) {
        auto b = std::make_shared<Buff>();
        b->ID = id;
        b->name = "Buff" + std::to_string(id);
        b->times = times;
        b->type = type;
        b->releaseTime = TriggerTime::When(UnitType::Self, TriggerState::TurnEnd);
        return b;
    }
    // ID and objectID differ on purpose of lookup: objectID 2 gives ID 502. Health starts at its
    // maximum, and the camp is 200, unlike the player's 100.
    static UnitPtr MakeUnit(int objectID, float hp = 10, float damage = 0) {
        auto u = std::make_shared<Unit>();
        u->ID = 500 + objectID;
        u->objectID = objectID;
        u->unitName = "UnitName" + std::to_string(objectID);
        u->SetBasicAttribute(AttributeType::HealthPoint, hp);
        u->SetBasicAttribute(AttributeType::HealthPointMax, hp);
        u->SetBasicAttribute(AttributeType::Damage, damage);
        u->SetBasicAttribute(AttributeType::CampID, 200);
        return u;
    }
    static ItemPtr MakeCard(int id, CardAbilityType ability = CardAbilityType::Skill) {
        auto c = std::make_shared<Item>();
        c->ID = id;
        c->name = "CardName" + std::to_string(id);
        c->cardAbilityType = ability;
        return c;
    }
    // Takes objectID 1, so other units in a test need a different one. ID and camp set by MakeUnit
    // are overwritten before the game receives the player.
    UnitPtr MakePlayer() {
        UnitPtr p = MakeUnit(1, 30, 0);
        p->ID = 0;
        p->SetBasicAttribute(AttributeType::CampID, 100);
        game->SetPlayer(p);
        return p;
    }
    // Gives a unit a board widget.
    UIFightUnit* GiveWidget(const UnitPtr& u) {
        auto* go = engine::GameObject::Create("Unit" + std::to_string(u->objectID));
        auto* w = go->AddComponent<UIFightUnit>();
        // Linked in both directions, so code can go from the widget to the unit and back.
        w->unit = u;
        u->uiFightUnit = w;
        return w;
    }
    // Stands a unit on the board at (col, row).
    void Place(const UnitPtr& u, int col, int row) {
        auto* go = engine::GameObject::Create("Slot");
        auto* s = go->AddComponent<Slot>();
        s->coord = {col, row};
        s->Init(u);
        // The position is held by the slot, the board grid, the unit's slot pointer and its two
        // position attributes. They must agree, or code reading one would place the unit elsewhere
        // than code reading another.
        slots->colSlots.Set(col, row, s);
        u->slot = s;
        u->SetBasicAttribute(AttributeType::PosCol, static_cast<float>(col));
        u->SetBasicAttribute(AttributeType::PosRow, static_cast<float>(row));
    }
    // Returns copies in the order raised, so the result outlives a later actions.clear().
    std::vector<RecordedAction> ActionsOf(UIActionType type) const {
        std::vector<RecordedAction> out;
        for (const auto& a : actions)
            if (a.type == type) out.push_back(a);
        return out;
    }

    // These plain pointers refer to objects of the scene and are not freed here.
    engine::GameObject* managers = nullptr;
    GameManager* game = nullptr;
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;
    RandomManager twin;
    std::map<int, SkillPtr> skillTable;
    std::map<int, int> dialogStates;
    bool energyRestriction = true;
    engine::Ref<UIFightItem> discardButtonCard;
    std::vector<RecordedAction> actions;
    std::vector<int> raisedDialogs;
};

}  // namespace tovran::test
