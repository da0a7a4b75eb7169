#pragma once
// What the data layer needs to know from the layers above it: the stored
// settings (save store), whether the current scene is the main menu and
// whether the current run is a challenge run (run lifecycle), and the
// player's unit in the current battle (descriptions). Those layers
// install their answers at start-up; until then the settings live in an
// in-memory table and both flags read false, which is also what tests and
// tools that run the data layer alone get.
#include <functional>
#include <memory>
#include <string>

#include "data/BattleQuery.h"

namespace tovran {

class Unit;

class DataHooks {
public:
    using IntReader = std::function<int(const std::string& key, int fallback)>;
    using IntWriter = std::function<void(const std::string& key, int value)>;
    using StringReader =
        std::function<std::string(const std::string& key, const std::string& fallback)>;
    using StringWriter = std::function<void(const std::string& key, const std::string& value)>;
    using Flag = std::function<bool()>;
    using UnitQuery = std::function<std::shared_ptr<Unit>()>;

    static void SetSettings(IntReader loadInt, IntWriter saveInt, StringReader loadString,
                            StringWriter saveString);
    static void SetMainSceneQuery(Flag isMainScene);
    static void SetChallengeRunQuery(Flag isChallengeRun);
    static void SetPlayerQuery(UnitQuery player);
    // Back to the in-memory settings (emptied) and false flags.
    static void Reset();

    static int LoadSettingInt(const std::string& key, int fallback);
    static void SaveSettingInt(const std::string& key, int value);
    static std::string LoadSettingString(const std::string& key, const std::string& fallback);
    static void SaveSettingString(const std::string& key, const std::string& value);
    static bool IsMainScene();
    static bool IsChallengeRun();
    // The player's unit, or null outside a battle.
    static std::shared_ptr<Unit> Player();

    // The battle's answers to the records. The battle registers them when one
    // of its managers is built; Reset leaves them, because they only forward
    // to whichever battle managers exist. Without them every answer is neutral.
    static void SetBattle(BattleQuery* battle);
    // Inline, one load: the records ask many times per card and unit rebuild.
    static BattleQuery& Battle() { return *battle_; }

private:
    // Never null: neutral answers until a battle registers.
    static BattleQuery* battle_;
};

}  // namespace tovran
