/*
 * Keeps the replaceable answers behind the data layer's questions. Settings, scene, run and player
 * go through functions held in one shared state, while battle questions go through a separate
 * pointer. Installing an empty function or a null battle puts a default in its place, so the
 * queries call straight through without testing first.
 */
#include "data/DataHooks.h"

#include <map>
#include <variant>

#include "data/Unit.h"

namespace tovran {
namespace {

// One slot for each question. MakeDefaults fills them all and the setters never leave one empty,
// because calling an empty std::function throws.
struct HookState {
    DataHooks::IntReader loadInt;
    DataHooks::IntWriter saveInt;
    DataHooks::StringReader loadString;
    DataHooks::StringWriter saveString;
    DataHooks::Flag isMainScene;
    DataHooks::Flag isChallengeRun;
    DataHooks::UnitQuery player;
};

// Settings kept in memory while no save store is installed.
std::map<std::string, std::variant<int, std::string>>& MemorySettings() {
    static std::map<std::string, std::variant<int, std::string>> settings;
    return settings;
}

HookState MakeDefaults() {
    HookState s;
    // The fallback also answers for a key that holds the other type: after saving the number 3
    // under a key, reading that key as a string gives the fallback, not "3". Saving replaces the
    // value whatever its type was.
    s.loadInt = [](const std::string& key, int fallback) {
        auto it = MemorySettings().find(key);
        if (it == MemorySettings().end()) return fallback;
        if (auto* v = std::get_if<int>(&it->second)) return *v;
        return fallback;
    };
    s.saveInt = [](const std::string& key, int value) { MemorySettings()[key] = value; };
    s.loadString = [](const std::string& key, const std::string& fallback) {
        auto it = MemorySettings().find(key);
        if (it == MemorySettings().end()) return fallback;
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
        return fallback;
    };
    s.saveString = [](const std::string& key, const std::string& value) {
        MemorySettings()[key] = value;
    };
    s.isMainScene = [] { return false; };
    s.isChallengeRun = [] { return false; };
    s.player = [] { return std::shared_ptr<Unit>(); };
    return s;
}

// Built at the first call, so a hook can be installed or asked during another file's static
// initialisation.
HookState& State() {
    static HookState state = MakeDefaults();
    return state;
}

}  // namespace

void DataHooks::SetSettings(IntReader loadInt, IntWriter saveInt, StringReader loadString,
                            StringWriter saveString) {
    // Each function is chosen on its own, so a reader and its writer should be passed together.
    // The defaults made here use the same in-memory table as earlier ones, so values saved there
    // before are found again.
    HookState defaults = MakeDefaults();
    State().loadInt = loadInt ? std::move(loadInt) : defaults.loadInt;
    State().saveInt = saveInt ? std::move(saveInt) : defaults.saveInt;
    State().loadString = loadString ? std::move(loadString) : defaults.loadString;
    State().saveString = saveString ? std::move(saveString) : defaults.saveString;
}

void DataHooks::SetMainSceneQuery(Flag isMainScene) {
    State().isMainScene = isMainScene ? std::move(isMainScene) : [] { return false; };
}

void DataHooks::SetChallengeRunQuery(Flag isChallengeRun) {
    State().isChallengeRun = isChallengeRun ? std::move(isChallengeRun) : [] { return false; };
}

void DataHooks::SetPlayerQuery(UnitQuery player) {
    State().player = player ? std::move(player) : [] { return std::shared_ptr<Unit>(); };
}

void DataHooks::Reset() {
    // The table lives outside the state, so fresh defaults alone would still read the old values.
    MemorySettings().clear();
    State() = MakeDefaults();
}

int DataHooks::LoadSettingInt(const std::string& key, int fallback) {
    return State().loadInt(key, fallback);
}
void DataHooks::SaveSettingInt(const std::string& key, int value) {
    State().saveInt(key, value);
}
std::string DataHooks::LoadSettingString(const std::string& key, const std::string& fallback) {
    return State().loadString(key, fallback);
}
void DataHooks::SaveSettingString(const std::string& key, const std::string& value) {
    State().saveString(key, value);
}
bool DataHooks::IsMainScene() {
    return State().isMainScene();
}
bool DataHooks::IsChallengeRun() {
    return State().isChallengeRun();
}
std::shared_ptr<Unit> DataHooks::Player() {
    return State().player();
}

// False for any identifier when there is no player, so a caller need not check for a battle first.
bool BattleQuery::IsPlayerObject(int objectID) const {
    const UnitPtr player = Player();
    return player && player->objectID == objectID;
}

namespace {

// No battle: no piles, no player, no board, the battle over.
class NoBattle final : public BattleQuery {
public:
    bool HasGame() const override { return false; }
    UnitPtr Player() const override { return nullptr; }
    // The player is null here, so a null unit counts as the player, just as comparing it with
    // Player() would give.
    bool IsPlayer(const Unit* unit) const override { return unit == nullptr; }
    bool BattleRunning() const override { return false; }
    int CurTurn() const override { return 0; }
    Now AskNow() const override { return {}; }
    void FollowUpEffect(const UnitPtr&, const StatusPtr&, const ItemPtr&, const UnitPtr&) override {
    }
    const CardPiles* Cards() const override { return nullptr; }
    void UpdateAllCardsStatus() override {}
    ItemList GetCardsByID(UnitType, int) const override { return {}; }
    ItemList GetUnderEnemyCardsByObjectID(int) const override { return {}; }
    size_t CountUnderEnemyCardsByObjectID(int) const override { return 0; }
    ItemList GetSkillTarget(int, const UnitPtr&) const override { return {}; }
    bool HasBoard() const override { return false; }
    Sides AskSides() const override { return {}; }
    std::vector<UnitPtr> GetUnits(int) const override { return {}; }
};

// Constant-initialised, so the answers are neutral even before any dynamic
// initialisation has run.
constinit NoBattle noBattle;

}  // namespace

// Set before any code runs: a dynamic initialiser could come after an early registration and
// overwrite it.
constinit BattleQuery* DataHooks::battle_ = &noBattle;

void DataHooks::SetBattle(BattleQuery* battle) {
    // Only the address is kept, so a registered battle must outlive its use here or be replaced
    // first. Passing null brings back the neutral answers.
    battle_ = battle ? battle : &noBattle;
}

}  // namespace tovran
