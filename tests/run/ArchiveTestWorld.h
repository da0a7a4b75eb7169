#pragma once
// A run world for the run-lifecycle tests: save files in a temporary folder,
// the fixture content as the registry (character 101 starts with backpack 1:
// cards 10001 and 10002; two scenes; two difficulty rows), the random source,
// recorded answers of the score, achievement, backpack, loading and
// leaderboard managers, and helpers that reopen the game as a restart would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestFixture.h"
#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameServices.h"
#include "bridge/EventManager.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/RandomManager.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/GameObject.h"
#include "presentation/GameScenes.h"
#include "run/ArchiveManager.h"
#include "run/RunServices.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"

namespace tovran::test {

// What the managers around the run were asked.
struct RunCalls {
    int createNewScore = 0;
    int scoreGameOver = 0;
    int scoreGameFinish = 0;
    int scoreSurrender = 0;
    int achieveGameOver = 0;
    int achieveGameFinish = 0;
    int showUnlockCards = 0;
    std::vector<std::string> loadedScenes;
    std::vector<int> coins;
    std::vector<CardAbilityType> removedTypes;
    std::vector<std::pair<int, std::string>> sentScores;
    std::vector<std::pair<int, std::string>> sentStdScores;
    std::vector<int> scenesFinished;
    std::vector<int> results;  // ResultEvent types raised
};

class ArchiveTestWorld : public SaveTestFixture {
protected:
    static constexpr int kCharacter = 101;
    static constexpr int kOtherCharacter = 105;
    static constexpr int kSeed = 4242;

    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        // The registry then loads the general card table.
        DataHooks::SetMainSceneQuery([] { return true; });
        DataManager::SetContentDir(std::filesystem::path(TOVRAN_FIXTURES_DIR) / "content");
        InstallRecorders();
        EventManager::OnResultEvent.Join(this, 0, [this](ResultEventType type, int) {
            calls.results.push_back(static_cast<int>(type));
        });
        BuildWorld();
    }

    void TearDown() override {
        ClearRunSeams();
        if (camp) camp->player.reset();
        SaveTestFixture::TearDown();
    }

    void InstallRecorders() {
        RunServices::Hooks h;
        h.createNewScore = [this] { ++calls.createNewScore; };
        h.scoreGameOver = [this] {
            ++calls.scoreGameOver;
            // The score statistics end by storing the score.
            if (ArchiveManager* m = ArchiveManager::GetInstance()) m->SetScore(scoreToSet);
        };
        h.scoreGameFinish = [this] {
            ++calls.scoreGameFinish;
            if (ArchiveManager* m = ArchiveManager::GetInstance()) m->SetScore(scoreToSet);
        };
        h.scoreSurrender = [this] { ++calls.scoreSurrender; };
        h.lastScores = [] {
            auto line = std::make_shared<Score>();
            line->value = 3;
            line->scorePoint = 30;
            return std::vector<ScorePtr>{line};
        };
        h.achieveGameOver = [this] { ++calls.achieveGameOver; };
        h.achieveGameFinish = [this] { ++calls.achieveGameFinish; };
        h.countAchieve = [this](AchieveType type, int ID) {
            if (type == AchieveType::SceneFinish) calls.scenesFinished.push_back(ID);
            return false;
        };
        h.setCoin = [this](int change) { calls.coins.push_back(change); };
        h.removeCardsByType = [this](CardAbilityType t) { calls.removedTypes.push_back(t); };
        h.showUnlockCards = [this] { ++calls.showUnlockCards; };
        h.createLoadingPanel = [this](const std::string& scene, int) {
            calls.loadedScenes.push_back(scene);
        };
        h.sentScore = [this](int s, const std::string& d) { calls.sentScores.push_back({s, d}); };
        h.sentStdScore = [this](int s, const std::string& n) {
            calls.sentStdScores.push_back({s, n});
        };
        RunServices::Install(h);
    }

    // The scene's managers and the registry, with character 101 given backpack 1.
    void BuildWorld() {
        // The battle layer of the game's scene; the archive manager comes
        // apart (Open), as each test opens and reopens it.
        SceneOptions layers;
        layers.ui = false;
        layers.run = false;
        const SceneManagers built = BuildSceneManagers(scene(), layers);
        world = built.holder;
        ASSERT_NE(DataManager::GetInstance(), nullptr);
        ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
        auto units = DataManager::GetInstance()->GetDB<UnitDB>();
        for (int id : {kCharacter, kOtherCharacter})
            units->GetUnitByID(id)->SetBasicAttribute(AttributeType::BackPack, 1);
        RandomManager::GetInstance()->SetChallengeRootSeed(kSeed);
        camp = built.battle.camp;
        cards = built.battle.cards;
    }

    // A new archive manager, reading the save files as the game's start does.
    ArchiveManager* Open() {
        engine::GameObject* go = engine::GameObject::Create("Archive");
        archive = go->AddComponent<ArchiveManager>();
        return archive;
    }
    // Ends this session normally (the frame's flush runs) and starts the game
    // again from storage.
    ArchiveManager* Reopen() {
        if (archive) engine::Destroy(archive->gameObject());
        archive = nullptr;
        Step();
        Restart();
        return Open();
    }

    // The player's unit of a battle with the given basic values.
    UnitPtr Player(float coin = 0, float exp = 0) {
        auto p = std::make_shared<Unit>();
        p->ID = kCharacter;
        p->objectID = camp->GetNewObjectID();
        p->SetBasicAttribute(AttributeType::CampID, 100);
        p->SetBasicAttribute(AttributeType::Coin, coin);
        p->SetBasicAttribute(AttributeType::ExpGained, exp);
        p->UpdateStatus();
        camp->player = p;
        return p;
    }
    // A copy of a card of the table, at a level.
    ItemPtr Card(int id, int level = 0) {
        ItemPtr original = DataManager::GetInstance()->GetDB<ItemDB>()->GetItemByID(id);
        EXPECT_NE(original, nullptr) << id;
        ItemPtr c = original ? original->Clone() : std::make_shared<Item>();
        c->ID = id;
        if (level > 0) {
            c->SetBasicAttribute(AttributeType::CardLevel, static_cast<float>(level));
            c->SetBasicAttribute(AttributeType::MaxCardLevel, 3);
        }
        return c;
    }

    // The card identifiers of a backpack, in order, with their levels.
    static std::vector<std::pair<int, int>> Backpack(const EffectList& itemEffects) {
        std::vector<std::pair<int, int>> out;
        for (const EffectPtr& e : itemEffects) {
            int level = static_cast<int>(e->status->GetAttribute(AttributeType::CardLevel));
            out.push_back({e->status->GetItemID(), level});
        }
        return out;
    }

    // The archive of runs as stored on disk (not the in-memory copy).
    ArchiveDB StoredHistory() const {
        ArchiveDB db;
        auto decoded = Decode("SaveKey.bc");
        if (!decoded.ok) return db;
        auto it = decoded.entries.find("TOVRAN_ArchiveDB");
        if (it != decoded.entries.end()) db.LoadJsonText(std::get<std::string>(it->second));
        return db;
    }

    engine::GameObject* world = nullptr;
    CampManager* camp = nullptr;
    CardManager* cards = nullptr;
    ArchiveManager* archive = nullptr;
    RunCalls calls;
    int scoreToSet = 100;
};

}  // namespace tovran::test
