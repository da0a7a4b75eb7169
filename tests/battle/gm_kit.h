#pragma once
// Small helpers shared by the game manager's tests: skill entries, the
// interface actions the battle raised (as the harness logs them), and getting
// a fixture battle to the player's first turn.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "bridge/UIActionType.h"
#include "data/Data.h"
#include "data/Effect.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "support/BattleHarness.h"

namespace tovran::test {

inline DataPtr SkillData(int id, float times = 1) {
    return MakeData(DataType::Skill, id, times);
}

inline EffectPtr EffectWith(TriggerTime when, const std::vector<DataPtr>& entries) {
    auto e = std::make_shared<Effect>();
    e->triggerTime = when;
    for (const DataPtr& d : entries) e->status->AddData(d);
    return e;
}

// One logged interface action split into its fields.
struct LoggedAction {
    int type = -1;
    int a = 0;
    int b = 0;
    std::string s1, s2;
};

inline std::vector<LoggedAction> Actions(const BattleHarness& h, UIActionType type) {
    std::vector<LoggedAction> out;
    for (const std::string& line : h.uiLog) {
        std::istringstream in(line);
        LoggedAction a;
        in >> a.type >> a.a >> a.b;
        if (a.type != static_cast<int>(type)) continue;
        // Empty strings leave two blanks; read what is there.
        std::string rest;
        std::getline(in, rest);
        std::istringstream r(rest);
        std::vector<std::string> parts;
        for (std::string p; r >> p;) parts.push_back(p);
        if (parts.size() >= 3) {
            a.s1 = parts[0];
            a.s2 = parts[1];
        }
        out.push_back(a);
    }
    return out;
}

// The effect identifiers of SelfEffect actions in the order raised: the
// tests' skills each carry their own, so this is the order they resolved in.
inline std::vector<int> ResolvedEffects(const BattleHarness& h) {
    std::vector<int> ids;
    // Effects played once; units also show their keyword marks through
    // SelfEffect, with or without a widget.
    for (const LoggedAction& a : Actions(h, UIActionType::SelfEffect))
        if (a.s1 == "0") ids.push_back(a.b);
    return ids;
}

// A skill that only shows its effect identifier when it resolves.
inline void AddMarkerSkill(BattleHarness& h, int id, int effectID,
                           std::vector<BattleHarness::Entry> entries = {}) {
    auto s = h.AddSkill(id, UnitType::Player, SkillSelectType::AutoTarget, entries);
    s->selfEffectID = effectID;
}

// Builds the fixture battle (default enemies, default deck unless given),
// lets the caller adjust it, starts it and runs to the player's first turn.
template <class Adjust>
void StartAtPlayerTurn(BattleHarness& h, Adjust adjust,
                       std::vector<BattleHarness::EnemySpec> enemies = {}) {
    h.BuildFixtureBattle(std::move(enemies));
    adjust();
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil(
        [&] {
            return h.game->gameState == GameState::UnitTurn && h.game->selectedUnit == h.player;
        },
        300));
}

inline void StartAtPlayerTurn(BattleHarness& h) {
    StartAtPlayerTurn(h, [] {});
}

}  // namespace tovran::test
