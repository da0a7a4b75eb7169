#include "SimRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "SimBot.h"
#include "SimScript.h"
#include "SimUIManager.h"
#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/Choice.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/RandomManager.h"
#include "data/TableLoader.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveFiles.h"
#include "presentation/GameScenes.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"
#include "support/BattleInvariants.h"
#include "ui/shell/UIActionQueue.h"

namespace tovran::sim {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTag = 0x5349;
// Frames played after the run's end so that its last saves are written.
constexpr int kSettleFrames = 5;

struct Counters {
    int scenes = 0;
    int battles = 0;
    int turns = 0;
    bool ended = false;
    std::string result;
};
Counters* gCounters = nullptr;

// The run's seams as the game has them, but every random stream is drawn
// from the run's seed, as in a challenge run (a player run shuffles and picks
// targets unseeded), so a seed repeats; texts are shown as their keys.
void InstallHooks() {
    RunSeamOptions seams;
    seams.seedEveryStream = true;
    seams.getText = [](const std::string& key) { return key; };
    InstallRunSeams(seams);
}

// The game's scenes with their managers, the interface manager being the
// simulator's own.
void RegisterScenes() {
    SceneOptions options;
    options.addUIManager = [](engine::GameObject& holder) -> UIManager* {
        return holder.AddComponent<SimUIManager>();
    };
    RegisterGameScenes(options, [](engine::Scene& scene) {
        if (gCounters && scene.name() != kMainSceneName) ++gCounters->scenes;
    });
}

void JoinCounters(Counters& c) {
    EventManager::OnBattleStartEvent.Join(&c, kTag, [&c](int) { ++c.battles; });
    EventManager::OnTurnStartEvent.Join(&c, kTag, [&c](UnitPtr u) {
        GameManager* g = GameManager::GetInstance();
        if (u && g && u == g->player) ++c.turns;
    });
    EventManager::OnGameFinishEvent.Join(&c, kTag, [&c] {
        if (c.ended) return;
        c.ended = true;
        c.result = "win";
    });
    EventManager::OnGameOverEvent.Join(&c, kTag, [&c] {
        if (c.ended) return;
        c.ended = true;
        c.result = "lose";
    });
    EventManager::OnDialogEvent.Join(&c, kTag, [](int id, DialogState state) {
        // Dialogues are answered at once: by the choice that only ends them,
        // as a click on it would, else finished without a choice.
        if (state != DialogState::Start) return;
        int place = -1;
        const ChoicePtr choice = FinishingChoice(id, &place);
        if (SimScript* script = SimScript::Active()) {
            script->Dialog(id, place);
            // The game holds the skills still to resolve while a dialogue
            // waits in its queue; the bot's answer comes before they resolve,
            // so a click, which comes after, plays them on another board.
            GameManager* game = GameManager::GetInstance();
            if (place >= 0 && game && !game->skillInfos.empty()) {
                ++script->unscriptable;
                script->Note("dialogue " + std::to_string(id) +
                             " opened while skills were still to resolve");
            }
        }
        if (choice && choice->results)
            EventManager::Status(choice->results);
        else
            EventManager::Dialog(id, DialogState::Finish);
    });
}

// In the open shop the backpack and the piles hold the same cards: the
// backpack is what a reopened shop restores, the piles what leaving it keeps.
std::string ShopProblem() {
    ShopManager* shop = ShopManager::GetInstance();
    BackPackManager* bag = BackPackManager::GetInstance();
    CardManager* cards = CardManager::GetInstance();
    if (!shop || shop->shopState != ShopState::Normal || !bag || !cards) return {};
    // The two sides are compared as sorted lists of card identifiers, kept
    // from one frame to the next (the check runs after every frame the shop
    // is open).
    thread_local std::vector<int> owned, held;
    owned.clear();
    held.clear();
    for (const EffectPtr& e : bag->ItemEffects())
        if (DataPtr d = BackPackManager::GetEffectItemData(e)) owned.push_back(d->ID);
    for (const ItemList* pile : {&cards->libraryCards, &cards->discardCards, &cards->handCards,
                                 &cards->equippedCards, &cards->playerCards})
        for (const ItemPtr& c : *pile)
            if (c) held.push_back(c->ID);
    for (const auto& [id, under] : cards->unitCards)
        for (const ItemPtr& c : under)
            if (c) held.push_back(c->ID);
    std::sort(owned.begin(), owned.end());
    std::sort(held.begin(), held.end());
    if (owned == held) return {};
    return "in the shop the backpack holds " + std::to_string(owned.size()) +
           " cards and the piles " + std::to_string(held.size());
}

std::string FirstProblem() {
    GameManager* game = GameManager::GetInstance();
    if (game && game->isSkillRunning) return "a skill is still marked running at frame end";
    // The place rules are those of a running battle: once it has ended the
    // hand's cards count as back in the life pile.
    if (game && game->gameState != GameState::BattleEnd) {
        std::vector<std::string> broken = test::CheckBattleInvariants();
        if (!broken.empty()) return broken.front();
    }
    return ShopProblem();
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            out += ' ';
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::filesystem::path RunDataDir(long pid, int seed) {
    // The run's folder lives in memory when the system offers it: its save
    // files are held in memory anyway, but anything else a run writes there
    // is thrown away with it. Where it lives is settled once for the process.
    static const std::filesystem::path base = [] {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec)
                   ? std::filesystem::path("/dev/shm")
                   : std::filesystem::temp_directory_path();
    }();
    // The name has the same length in every child: a run's memory use, and so
    // where the allocator puts things, must not depend on the process number.
    char name[64];
    std::snprintf(name, sizeof name, "tovran-sim-%010ld-%d", pid, seed);
    return base / name;
}

RunResult PlayRun(const RunOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    RunResult r;
    r.seed = options.seed;
    r.character = options.character;
    SimScript script;
    if (!options.script.empty() && !script.Open(options.script)) {
        r.result = "error";
        r.reason = "cannot write the script " + options.script;
        return r;
    }
    if (!options.actionLog.empty() && !UIActionQueue::OpenActionLog(options.actionLog)) {
        r.result = "error";
        r.reason = "cannot write the action log " + options.actionLog;
        return r;
    }

    std::error_code ec;
    const std::filesystem::path dataDir = RunDataDir(static_cast<long>(::getpid()), options.seed);
    // The folder is new unless a process of the same number left one behind:
    // only then is it cleared first. A run leaves it empty, so one removal
    // takes it away; anything left in it is cleared with it.
    if (!std::filesystem::create_directory(dataDir, ec)) {
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir, ec);
    }
    engine::Paths::SetDataDir(dataDir);
    engine::SaveFiles::Reset();
    // Nothing a run saves outlives it: its files are held in memory, encoded
    // and read back as the game's are, and never touch the folder.
    engine::SaveFiles::SetDirectory(dataDir, engine::SaveFiles::Keep::InMemory);
    engine::Time::Reset();
    EventManager::ResetAll();
    BattleServices::Reset();
    DataManager::SetContentDir(options.contentDir);

    Counters counters;
    gCounters = &counters;
    {
        auto engine = std::make_unique<engine::Engine>();
        InstallHooks();
        JoinCounters(counters);
        RegisterScenes();
        engine::Scenes::LoadNow(kMainSceneName);
        if (options.log) engine::Log::SetEnabled(true);
        if (RandomManager* random = RandomManager::GetInstance())
            random->SetChallengeRootSeed(options.seed);

        SimBot bot;
        bot.character = options.character;
        bot.difficulty = options.difficulty;
        bot.customs = options.customs;
        int settle = -1;
        while (r.frames < options.maxFrames) {
            if (options.log) engine::Log::SetEnabled(true);
            if (settle < 0) bot.Step();
            engine->Step(kFrame);
            ++r.frames;
            const std::string problem = FirstProblem();
            if (!problem.empty()) {
                r.result = "invariant";
                r.reason = "frame " + std::to_string(r.frames) + ": " + problem;
                break;
            }
            if (counters.ended && settle < 0) settle = kSettleFrames;
            if (settle > 0 && --settle == 0) break;
            if (bot.runRefused) {
                r.result = "no-run";
                r.reason = "no run could be made for character " +
                           std::to_string(options.character) +
                           " (an unknown character or modifier)";
                break;
            }
            if (bot.runStarted && !ArchiveManager::GetInstance()) {
                r.result = "no-run";
                r.reason = "the run's scene has no archive manager";
                break;
            }
        }
        if (r.result.empty()) {
            if (counters.ended) {
                r.result = counters.result;
                r.passed = true;
            } else {
                r.result = "frame-limit";
                r.reason =
                    "the run did not end within " + std::to_string(options.maxFrames) + " frames";
            }
        }
        if (ScoreManager* score = ScoreManager::GetInstance()) r.score = score->totalPoint;
        if (counters.ended) {
            // A won run shows the cards it unlocked, a screen per group,
            // before its score.
            int unlockScreens = 0;
            BackPackManager* bag = BackPackManager::GetInstance();
            AchieveManager* achieves = AchieveManager::GetInstance();
            if (counters.result == "win" && bag && achieves && !bag->unlockCards.empty())
                unlockScreens = static_cast<int>(achieves->GetUnlockInfos(bag->unlockCards).size());
            script.Score(unlockScreens);
        }
        r.unscriptable = script.unscriptable;
        if (!options.script.empty() && script.unscriptable > 0)
            std::fprintf(stderr,
                         "tovran-sim: %d decisions of the bot in %s cannot be made by pointer "
                         "(see its comments)\n",
                         script.unscriptable, options.script.c_str());
        r.scenes = counters.scenes;
        r.battles = counters.battles;
        r.turns = counters.turns;
        EventManager::ResetAll();
        BattleServices::Reset();
        engine.reset();
    }
    gCounters = nullptr;
    if (!options.actionLog.empty()) UIActionQueue::OpenActionLog({});
    engine::SaveFiles::Reset();
    engine::SaveFiles::SetDirectory({});
    engine::Paths::SetDataDir({});
    if (!std::filesystem::remove(dataDir, ec)) std::filesystem::remove_all(dataDir, ec);
    r.microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count();
    return r;
}

void ReadContent(const std::string& contentDir) {
    DataManager::SetContentDir(contentDir);
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(contentDir) / "tables", ec))
        if (entry.path().extension() == ".json")
            TableLoader::ReadDocument(entry.path().stem().string());
}

std::string ToJsonLine(const RunResult& r) {
    std::ostringstream os;
    os << "{\"seed\":" << r.seed << ",\"character\":" << r.character << ",\"result\":\""
       << Escape(r.result) << "\",\"scenes\":" << r.scenes << ",\"battles\":" << r.battles
       << ",\"turns\":" << r.turns << ",\"score\":" << r.score << ",\"frames\":" << r.frames;
    if (!r.passed && !r.reason.empty()) os << ",\"reason\":\"" << Escape(r.reason) << "\"";
    os << ",\"microseconds\":" << r.microseconds << "}";
    return os.str();
}

}  // namespace tovran::sim
