/*
 * Builds a complete set of run managers in a scene for each test and keeps pointers to them, so
 * that a test can drive cards, backpack, score and archive together. SetUp prepares the seams,
 * content and tables first; Build then creates the managers, seeds the random streams, and last
 * makes the player and the card pools. The helpers work on those same managers: FillLifePile
 * enters a card in both the pile and the backpack, and PileIDs and BackpackIDs give the two sides
 * as multisets that can be compared.
 */
#pragma once
// A game scene for the run-progression tests: save files in a temporary
// folder, the fixture content with character 106's card table, the battle
// managers, the interface manager, and the score, achievement, backpack, shop
// and scene managers with the archive manager, as the game's scene has them.
// A player unit stands in the camp; the card pools are built for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SaveTestFixture.h"
#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/RandomManager.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "presentation/GameScenes.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/RunServices.h"
#include "run/SaveManager.h"
#include "run/SceneManager.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {

class ProgressionWorld : public SaveTestFixture {
protected:
    static constexpr int kSeed = 9090;
    static constexpr int kCharacter = 106;

    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        // Stored before Build runs, and the same 100 is given to the player unit there, so the
        // setting and the unit agree when the card pools are built.
        DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
        DataManager::SetContentDir(std::filesystem::path(TOVRAN_FIXTURES_DIR) / "content");
        AchieveManager::ProvideTable();
        ScoreManager::ProvideTable();
        Build();
    }

    void TearDown() override {
        ClearRunSeams();
        // Game, camp and fixture share one player unit, and each lets go of it before the base
        // class tears down. The null checks cover a Build that stopped before it assigned the
        // managers.
        if (game) game->player.reset();
        if (camp) camp->player.reset();
        player.reset();
        SaveTestFixture::TearDown();
    }

    void Build() {
        // The game scene's whole set of managers.
        const SceneManagers built = BuildSceneManagers(scene());
        world = built.holder;
        // A failure returns from Build with the manager pointers still null; gtest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
        RandomManager::GetInstance()->SetChallengeRootSeed(kSeed);
        game = built.battle.game;
        cards = built.battle.cards;
        camp = built.battle.camp;
        ui = built.ui;
        score = built.run.score;
        achieve = built.run.achieve;
        bag = built.run.bag;
        shop = built.run.shop;
        scenes = built.run.scenes;
        archive = built.run.archive;

        player = std::make_shared<Unit>();
        player->ID = kCharacter;
        player->unitName = "UnitName106";
        player->SetBasicAttribute(AttributeType::CampID, 100);
        player->SetBasicAttribute(AttributeType::CharacterType, 100);
        player->UpdateStatus();
        game->SetPlayer(player);
        camp->player = player;
        // Comes last because the pools depend on the character, which the game and the camp have
        // to know first.
        cards->InitAllAvailableCards();
    }

    // A plain player run of the character, current in the archive manager.
    ArchivePtr StartRun() {
        auto run = std::make_shared<Archive>();
        run->unitID = kCharacter;
        // Both places hold the same Archive object, so a change made through one is seen through
        // the other.
        archive->currentArchive = run;
        archive->archiveObject.archive = run;
        return run;
    }

    void SetPlayer(AttributeType a, float v) {
        player->SetBasicAttribute(a, v);
        player->UpdateStatus();
    }

    // Hands out a clone, so a test can change its card without touching the database's record. An
    // unknown id fails the test, names the id and gives null.
    ItemPtr Card(int id) {
        ItemPtr original = DataManager::GetInstance()->GetDB<ItemDB>()->GetItemByID(id);
        EXPECT_NE(original, nullptr) << id;
        if (!original) return nullptr;
        ItemPtr c = original->Clone();
        c->UpdateStatus();
        return c;
    }

    // Cards in the life pile, each with its backpack entry.
    void FillLifePile(const std::vector<int>& ids) {
        // The ids must exist in the fixture content. A repeated id gives two separate clones, each
        // with its own backpack entry.
        for (int id : ids) {
            ItemPtr c = Card(id);
            c->SetBasicAttribute(AttributeType::CurCardPosition,
                                 static_cast<float>(TargetPileType::Library));
            cards->libraryCards.push_back(c);
            c->backpackEffect = bag->AddItemEffect(c);
        }
    }

    // A multiset keeps duplicates apart from single cards; entries without item data are left out.
    std::multiset<int> BackpackIDs() {
        std::multiset<int> ids;
        for (const EffectPtr& e : bag->ItemEffects())
            if (DataPtr d = BackPackManager::GetEffectItemData(e)) ids.insert(d->ID);
        return ids;
    }

    std::multiset<int> PileIDs() const {
        std::multiset<int> ids;
        for (const ItemList* pile : {&cards->libraryCards, &cards->discardCards, &cards->handCards,
                                     &cards->equippedCards, &cards->playerCards})
            for (const ItemPtr& c : *pile) ids.insert(c->ID);
        return ids;
    }

    // The wide bound makes a chance match between two draws unlikely, so equal numbers point to
    // streams in the same state.
    static int Draw(SeedKey key) {
        return RandomManager::GetInstance()->RandomRange0(1000000, key);
    }
    static void Reseed() { RandomManager::GetInstance()->SetChallengeRootSeed(kSeed); }

    // Plain pointers that this fixture does not delete; they are null until Build fills them.
    engine::GameObject* world = nullptr;
    GameManager* game = nullptr;
    CardManager* cards = nullptr;
    CampManager* camp = nullptr;
    UIManager* ui = nullptr;
    ScoreManager* score = nullptr;
    AchieveManager* achieve = nullptr;
    BackPackManager* bag = nullptr;
    ShopManager* shop = nullptr;
    SceneManager* scenes = nullptr;
    ArchiveManager* archive = nullptr;
    UnitPtr player;
};

}  // namespace tovran::test
