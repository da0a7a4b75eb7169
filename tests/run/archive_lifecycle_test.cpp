// The run from its creation to its end: what a new run holds, how it moves
// through its states after battles and shops (also across a restart of the
// game), endless loops, difficulty unlocks, giving up, and that game over and
// game finish act once per run.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ArchiveTestWorld.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Buff.h"
#include "data/CustomDB.h"
#include "engine/core/Log.h"

namespace tovran {
namespace {

class ArchiveLifecycleTest : public test::ArchiveTestWorld {};

TEST_F(ArchiveLifecycleTest, NewRunHoldsBackpackDifficultyCarriedRewardsAndIsStored) {
    Open();
    auto card = std::make_shared<Effect>();
    card->status->AddData(DataType::Item, 10003, 0);
    auto coins = std::make_shared<Effect>();
    coins->status->AddAttribute(AttributeType::Coin, 7);
    auto debt = std::make_shared<Effect>();
    debt->status->AddAttribute(AttributeType::Coin, -4);
    archive->archiveDB.nextGameEffects = {card, coins, debt};
    archive->archiveDB.nextStartGameReward = true;

    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 2, "2026-12-31"));
    ArchivePtr run = archive->GetCurrentArchive();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->ID, 1);
    EXPECT_EQ(run->unitID, kCharacter);
    EXPECT_EQ(run->archiveState, ArchiveState::Fight);
    EXPECT_EQ(run->gameOverState, GameOverState::None);
    EXPECT_EQ(run->hardLevel, 2);
    EXPECT_TRUE(run->startGameReward);
    EXPECT_FALSE(archive->archiveDB.nextStartGameReward);
    EXPECT_EQ(Backpack(run->itemEffects),
              (std::vector<std::pair<int, int>>{{10001, 0}, {10002, 0}, {10003, 0}}));
    // Only positive coin rewards count; the debt is not carried.
    EXPECT_EQ(run->playerStatus->GetAttribute(AttributeType::Coin), 7);
    EXPECT_TRUE(archive->archiveDB.nextGameEffects.empty());
    // Both difficulty rows apply at level 2; the second has one enemy effect.
    EXPECT_EQ(run->enemyEffects.size(), 1u);
    EXPECT_EQ(run->seed, kSeed);
    EXPECT_EQ(run->time, "2026-12-31");
    EXPECT_EQ(calls.loadedScenes, std::vector<std::string>{"VuvorEred"});
    EXPECT_EQ(calls.createNewScore, 1);
    EXPECT_EQ(SaveManager::Get(SaveKeys::CharacterType), 100);

    ArchiveManager* reopened = Reopen();
    ASSERT_NE(reopened->GetCurrentArchive(), nullptr);
    EXPECT_EQ(reopened->GetCurrentArchive()->ID, 1);
    EXPECT_EQ(Backpack(reopened->GetCurrentArchive()->itemEffects).size(), 3u);
    EXPECT_FALSE(reopened->archiveDB.nextStartGameReward);
}

TEST_F(ArchiveLifecycleTest, ChallengeRunsAndUnknownCharacters) {
    Open();
    auto coins = std::make_shared<Effect>();
    coins->status->AddAttribute(AttributeType::Coin, 7);
    archive->archiveDB.nextGameEffects = {coins};
    archive->archiveDB.nextStartGameReward = true;
    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Challenge, kCharacter, 1, "day"));
    // A challenge run takes neither the start reward nor the carried coins.
    EXPECT_FALSE(archive->GetCurrentArchive()->startGameReward);
    EXPECT_EQ(archive->GetCurrentArchive()->playerStatus->GetAttribute(AttributeType::Coin), 0);
    EXPECT_EQ(archive->archiveDB.nextGameEffects.size(), 1u);

    ArchivePtr before = archive->GetCurrentArchive();
    engine::LogCapture log;
    EXPECT_FALSE(archive->CreateNewArchive(ArchiveType::Player, 99999, 1, ""));
    EXPECT_EQ(archive->GetCurrentArchive(), before);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ArchiveLifecycleTest, RunIdentifiersFollowTheLargestInTheHistory) {
    Open();
    for (int id : {3, 7, 5}) {
        auto old = std::make_shared<Archive>();
        old->ID = id;
        old->gameOverState = GameOverState::Fail;
        archive->archiveDB.archives.push_back(old);
    }
    EXPECT_EQ(archive->GenerateNewID(), 8);
    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
    EXPECT_EQ(archive->GetCurrentArchive()->ID, 8);
    archive->archiveDB.archives.clear();
    EXPECT_EQ(archive->GenerateNewID(), 1);
}

TEST_F(ArchiveLifecycleTest, ChosenModifiersAreAppliedAndKept) {
    Open();
    auto table = DataManager::GetInstance()->GetDB<CustomDB>();
    archive->SetCustoms({table->GetCustomByID(1), table->GetCustomByID(2)});
    EXPECT_TRUE(archive->HaveCustom(2));
    EXPECT_FALSE(archive->HaveCustom(3));
    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
    ArchivePtr run = archive->GetCurrentArchive();
    ASSERT_EQ(run->customs.size(), 2u);
    EXPECT_EQ(run->customs[1]->ID, 2);
    EXPECT_EQ(run->playerEffects.size(), 1u);  // modifier 1; level 1 has no effects
    EXPECT_EQ(run->enemyEffects.size(), 1u);   // modifier 2
    EXPECT_EQ(archive->GetCustomCount(CustomType::Negative), 1);
    // Copies: changing the run's effects leaves the table's modifier as it was.
    run->playerEffects[0]->status->SetAttribute(AttributeType::Coin, 99);
    EXPECT_EQ(table->GetCustomByID(1)->playerEffects[0]->status->GetAttribute(AttributeType::Coin),
              0);
}

TEST_F(ArchiveLifecycleTest, ChallengeModifiersAreCompatibleAndANegativeThirdGoesFirst) {
    Open();
    auto table = DataManager::GetInstance()->GetDB<CustomDB>();
    // Character 105 is offered positive 4, negative 5 and neutral 3 (2 excludes
    // it, 1 is not for challenges): one of each, the neutral one last.
    std::vector<CustomPtr> drawn = archive->GetChallengeCustoms(kOtherCharacter, false);
    std::vector<int> ids;
    for (const CustomPtr& c : drawn) ids.push_back(c->ID);
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 3}));
    // Character 101 has no positive to draw: a negative, then the other
    // negative (which goes to the front) or the neutral one (to the end).
    for (int round = 0; round < 20; ++round) {
        drawn = archive->GetChallengeCustoms(kCharacter, false);
        ASSERT_EQ(drawn.size(), 2u) << round;
        if (drawn[0]->ID == 3) ADD_FAILURE() << "the neutral third pick went to the front";
        for (const CustomPtr& c : drawn) {
            EXPECT_EQ(c->ID == 2 || c->ID == 3 || c->ID == 5, true) << c->ID;
            EXPECT_EQ(c->customType == CustomType::Negative || c == drawn.back(), true);
        }
        EXPECT_NE(drawn[0], drawn[1]);
    }
    // With fewer negatives the third comes from the positives and neutrals only.
    drawn = archive->GetChallengeCustoms(kCharacter, true);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1]->ID, 3);
    EXPECT_TRUE(
        ArchiveManager::HaveMutexCustom({table->GetCustomByID(1)}, table->GetCustomByID(3)));
    EXPECT_FALSE(
        ArchiveManager::HaveMutexCustom({table->GetCustomByID(3)}, table->GetCustomByID(1)));
}

// ---- The state machine ------------------------------------------------------------

class ArchiveStateTest : public test::ArchiveTestWorld {
protected:
    void StartRun(int sceneIndex) {
        Open();
        ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
        archive->GetCurrentArchive()->sceneIndex = sceneIndex;
        calls.loadedScenes.clear();
        player = Player(/*coin=*/12, /*exp=*/5);
        cards->libraryCards = {Card(10002), Card(10001, 2)};
        cards->handCards = {Card(10003)};
    }
    // A new cell of the board's first row at column `col` (the slot manager
    // must exist).
    static Slot* Cell(int col) {
        auto* s = engine::GameObject::Create("Slot")->AddComponent<Slot>();
        s->coord = {col, 0};
        SlotManager::GetInstance()->colSlots.Set(col, 0, s);
        return s;
    }
    UnitPtr player;
};

TEST_F(ArchiveStateTest, RewardSurvivesAReopenAndTheRewardScreenRestoresEquipment) {
    StartRun(0);
    SaveManager::Set(SaveKeys::SceneRecord, "{}");
    archive->KillAllUnit();
    ArchivePtr run = archive->GetCurrentArchive();
    EXPECT_EQ(run->archiveState, ArchiveState::Reward);
    EXPECT_FALSE(SaveManager::IsKeyExists(SaveKeys::SceneRecord.name, SaveKeys::kGame));
    EXPECT_EQ(Backpack(run->itemEffects),
              (std::vector<std::pair<int, int>>{{10002, 0}, {10001, 2}, {10003, 0}}));
    EXPECT_EQ(run->playerStatus->GetAttribute(AttributeType::Coin), 12);
    EXPECT_EQ(run->playerStatus->GetAttribute(AttributeType::ExpGained), 5);

    // The game is quit on the reward screen and opened again.
    ArchiveManager* reopened = Reopen();
    run = reopened->GetCurrentArchive();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->archiveState, ArchiveState::Reward);
    // The scene start shows the reward screen again; at its end the equipment
    // of the backpack is replaced by the equipped cards, and the shop opens.
    run->archiveState = ArchiveState::ContinueReward;
    cards->equippedCards = {Card(10001, 1)};
    reopened->StartRewardEnd();
    EXPECT_EQ(calls.removedTypes, std::vector<CardAbilityType>{CardAbilityType::Equip});
    EXPECT_EQ(run->archiveState, ArchiveState::Shop);
    EXPECT_EQ(calls.results, std::vector<int>{static_cast<int>(ResultEventType::Shop)});
    EXPECT_EQ(calls.scenesFinished, std::vector<int>{1});
}

TEST_F(ArchiveStateTest, BattleEndLeadsToTheShopWithRewardCoinsAndTheShopReopens) {
    StartRun(0);
    player->SetBasicAttribute(AttributeType::RewardGoldOnOpenShop, 6.7f);
    archive->KillAllUnit();
    EventManager::BattleEnd();
    ArchivePtr run = archive->GetCurrentArchive();
    EXPECT_EQ(run->archiveState, ArchiveState::Shop);
    EXPECT_FALSE(run->startGameReward);
    EXPECT_EQ(calls.coins, std::vector<int>{6});
    EXPECT_EQ(calls.results, std::vector<int>{static_cast<int>(ResultEventType::Shop)});

    ArchiveManager* reopened = Reopen();
    ASSERT_NE(reopened->GetCurrentArchive(), nullptr);
    EXPECT_EQ(reopened->GetCurrentArchive()->archiveState, ArchiveState::Shop);
    reopened->ShopFinish();
    reopened->ShopFinish();  // a second close of the same shop changes nothing
    run = reopened->GetCurrentArchive();
    EXPECT_EQ(run->archiveState, ArchiveState::Fight);
    EXPECT_EQ(run->sceneIndex, 1);
    EXPECT_EQ(calls.loadedScenes, std::vector<std::string>{"VuvorEred"});
    ArchiveManager* again = Reopen();
    EXPECT_EQ(again->GetCurrentArchive()->sceneIndex, 1);
}

TEST_F(ArchiveStateTest, AResultRaisedBySceneFinishReachesTheSavedBackpackAndCoins) {
    // Counting the scene's finish may reach an unlock record whose result
    // gives the player a card and coins after the reward saved the backpack.
    StartRun(0);
    archive->KillAllUnit();
    RunServices::Get().countAchieve = [&](AchieveType, int) {
        cards->handCards.push_back(Card(10001, 2));
        player->SetBasicAttribute(AttributeType::Coin, 20);
        return true;
    };
    EventManager::BattleEnd();
    ASSERT_EQ(archive->GetCurrentArchive()->archiveState, ArchiveState::Shop);
    ArchiveManager* reopened = Reopen();
    ArchivePtr run = reopened->GetCurrentArchive();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(Backpack(run->itemEffects),
              (std::vector<std::pair<int, int>>{{10002, 0}, {10001, 2}, {10003, 0}, {10001, 2}}));
    EXPECT_EQ(run->playerStatus->GetAttribute(AttributeType::Coin), 20);
}

TEST_F(ArchiveStateTest, LastSceneEndsTheRunOrLoopsWhenEndless) {
    struct Row {
        bool endless;
        GameOverState state;
        int sceneAfterShop;
    };
    for (const Row& row : {Row{false, GameOverState::Win, -1}, Row{true, GameOverState::None, 0}}) {
        SCOPED_TRACE(row.endless ? "endless" : "normal");
        StartRun(1);  // the last of the two scenes
        if (row.endless) player->SetBasicAttribute(AttributeType::C_EndLessMode, 1);
        archive->KillAllUnit();
        // Every enemy dead in the last scene keeps the state.
        EXPECT_EQ(archive->GetCurrentArchive()->archiveState, ArchiveState::Fight);
        ArchivePtr run = archive->GetCurrentArchive();
        EventManager::BattleEnd();
        EXPECT_EQ(run->gameOverState, row.state);
        if (row.endless) {
            EXPECT_EQ(run->archiveState, ArchiveState::Shop);
            archive->ShopFinish();
            EXPECT_EQ(run->sceneIndex, row.sceneAfterShop);
            EXPECT_EQ(run->endlessIndex, 1);
            EXPECT_EQ(archive->GetEndLessTimes(), 1);
            EXPECT_EQ(run->archiveState, ArchiveState::Fight);
            EXPECT_EQ(StoredHistory().archives.size(), 0u);
            ArchiveManager* reopened = Reopen();
            EXPECT_EQ(reopened->GetCurrentArchive()->endlessIndex, 1);
            EXPECT_EQ(reopened->GetCurrentArchive()->sceneIndex, 0);
        } else {
            EXPECT_EQ(calls.scoreGameFinish, 1);
            EXPECT_EQ(calls.showUnlockCards, 1);
            Step();
            ASSERT_EQ(StoredHistory().archives.size(), 1u);
            EXPECT_EQ(StoredHistory().archives[0]->gameOverState, GameOverState::Win);
            EXPECT_FALSE(OnDisk("Game.bc"));
        }
        // The next row starts from empty files.
        engine::Destroy(archive->gameObject());
        archive = nullptr;
        Step();
        engine::SaveFiles::Reset();
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        calls = {};
    }
}

TEST_F(ArchiveLifecycleTest, WinningUnlocksTheNextLevelOnlyWithoutModifiers) {
    struct Row {
        const char* what;
        int hardLevel;
        int storedUnlock;
        bool withModifier;
        int unlockAfter;
        int selectedAfter;
    };
    const Row rows[] = {
        {"highest unlocked, no modifiers", 1, 1, false, 2, 2},
        {"with a modifier", 1, 1, true, 1, 1},
        {"below the highest unlocked", 1, 2, false, 2, 1},
        {"at the last difficulty row", 2, 2, false, 2, 1},
    };
    auto table = DataManager::GetInstance()->GetDB<CustomDB>();
    const std::string name = "UnitName101";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SaveManager::Set(SaveKeys::UnlockHardLevel(name), row.storedUnlock);
        SaveManager::Set(SaveKeys::SelectedHardLevel(name), 1);
        if (!archive) Open();
        archive->SetCustoms(row.withModifier ? std::vector<CustomPtr>{table->GetCustomByID(5)}
                                             : std::vector<CustomPtr>{});
        ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, row.hardLevel, ""));
        EventManager::GameFinish();
        EXPECT_EQ(archive->GetCurrentGameOverState(), GameOverState::Win);
        EXPECT_EQ(ArchiveManager::GetUnlockHardLevel(name), row.unlockAfter);
        EXPECT_EQ(ArchiveManager::GetSelectedHardLevel(name), row.selectedAfter);
    }
    // Another character's levels are its own.
    EXPECT_EQ(ArchiveManager::GetUnlockHardLevel("UnitName105"), 1);
}

TEST_F(ArchiveLifecycleTest, SelectedLevelMigratesOnceFromTheOldSharedKey) {
    SaveManager::Set(SaveKeys::HardLevel, 3);
    EXPECT_EQ(ArchiveManager::GetSelectedHardLevel("UnitName86"), 3);
    EXPECT_EQ(SaveManager::Get(SaveKeys::HardLevel), 1);
    ArchiveManager::SetSelectedHardLevel(2, "UnitName86");
    EXPECT_EQ(ArchiveManager::GetSelectedHardLevel("UnitName86"), 2);
    EXPECT_EQ(ArchiveManager::GetSelectedHardLevel("UnitName101"), 1);
    SaveManager::Set(SaveKeys::MaxHardLevel, 4);
    EXPECT_EQ(ArchiveManager::GetUnlockHardLevel("UnitName101"), 4);
}

// ---- Snapshots turn after turn ---------------------------------------------------------

// A snapshot is taken at the start of every player turn. Each one holds the
// battle of its own turn whatever the last one held (cards moved between
// piles, levels changed, summon cards come and gone, a slot emptied or taken,
// buffs and the cards under a unit gone), exactly as a first snapshot of that
// battle would; and a record of an earlier snapshot still held elsewhere
// keeps what it said.
TEST_F(ArchiveStateTest, EachSnapshotHoldsItsOwnTurnsBattle) {
    StartRun(0);
    ASSERT_NE(SlotManager::GetInstance(), nullptr);
    auto enemy = [&](int id) {
        auto u = std::make_shared<Unit>();
        u->ID = id;
        u->objectID = camp->GetNewObjectID();
        u->SetBasicAttribute(AttributeType::HealthPoint, static_cast<float>(id));
        return u;
    };
    auto buff = [](int id, int times) {
        auto b = std::make_shared<Buff>();
        b->ID = id;
        b->times = times;
        return b;
    };
    Slot* left = Cell(0);
    Slot* right = Cell(1);
    Slot* far = Cell(2);
    UnitPtr a = enemy(201), c = enemy(203);
    left->unit = a;
    far->unit = c;
    a->buffs = {buff(4001, 2)};
    c->buffs = {buff(4002, 1)};
    cards->unitCards[a->objectID] = {Card(10002, 1), Card(10003)};
    cards->unitCards[c->objectID] = {Card(10001)};
    player->buffs = {buff(3001, 1), buff(3002, 4)};
    cards->librarySummonCard = Card(10001, 3);
    archive->SaveGameTurn();
    const ItemDataPtr held = archive->sceneObject.libraryCardDatas.at(0);
    const SlotDataPtr heldSlot = archive->sceneObject.slotDatas.at(0);

    // The next turn's battle.
    UnitPtr b = enemy(202);
    left->unit = nullptr;
    far->unit = nullptr;
    right->unit = b;
    cards->unitCards.erase(a->objectID);
    cards->unitCards.erase(c->objectID);
    cards->unitCards[b->objectID] = {Card(10001, 2)};
    player->buffs = {buff(3002, 5)};
    cards->libraryCards = {Card(10001, 1)};
    cards->discardCards = {Card(10002, 2), Card(10003), Card(10001)};
    cards->handCards.clear();
    cards->librarySummonCard = nullptr;
    cards->discardSummonCard = Card(10002, 1);
    archive->SaveGameTurn();
    const SceneObject& scene = archive->sceneObject;
    const std::string text = scene.ToJsonText();

    auto cardsOf = [](const ItemDataList& pile) {
        std::vector<std::array<int, 3>> out;
        for (const ItemDataPtr& d : pile) out.push_back({d->itemID, d->cardLevel, d->damage});
        return out;
    };
    using Cards = std::vector<std::array<int, 3>>;
    EXPECT_EQ(scene.gameTurn, 2);
    EXPECT_EQ(cardsOf(scene.libraryCardDatas), (Cards{{10001, 1, 0}}));
    EXPECT_EQ(cardsOf(scene.discardCardDatas),
              (Cards{{10002, 2, 0}, {10003, 0, 0}, {10001, 0, 0}}));
    EXPECT_TRUE(scene.handCardDatas.empty());
    EXPECT_EQ(scene.librarySummonCardData, nullptr);
    ASSERT_NE(scene.discardSummonCardData, nullptr);
    EXPECT_EQ(scene.discardSummonCardData->itemID, 10002);
    EXPECT_EQ(scene.playerBuffDatas, (std::vector<BuffData>{{3002, 5}}));
    ASSERT_EQ(scene.slotDatas.size(), 3u);
    for (size_t emptied : {0u, 2u}) {
        const SlotData& slot = *scene.slotDatas[emptied];
        EXPECT_EQ(slot.unitID, -1) << emptied;
        EXPECT_EQ(slot.objectID, -1) << emptied;
        ASSERT_NE(slot.unitStatus, nullptr) << emptied;
        EXPECT_EQ(slot.unitStatus->Count(), 0u) << emptied;
        EXPECT_TRUE(slot.buffDatas.empty()) << emptied;
        EXPECT_TRUE(slot.unitCardDatas.empty()) << emptied;
    }
    const SlotData& taken = *scene.slotDatas[1];
    EXPECT_EQ(taken.unitID, 202);
    EXPECT_EQ(taken.objectID, b->objectID);
    EXPECT_EQ(taken.unitStatus->GetAttribute(AttributeType::HealthPoint), 202);
    EXPECT_TRUE(taken.buffDatas.empty());
    EXPECT_EQ(cardsOf(taken.unitCardDatas), (Cards{{10001, 2, 0}}));

    // What the earlier snapshot gave out is as it was.
    EXPECT_EQ(held->itemID, 10002);
    EXPECT_EQ(heldSlot->unitID, 201);
    EXPECT_EQ(heldSlot->buffDatas, (std::vector<BuffData>{{4001, 2}}));
    EXPECT_EQ(cardsOf(heldSlot->unitCardDatas), (Cards{{10002, 1, 0}, {10003, 0, 0}}));

    // A first snapshot of the same battle is the same text, and so is the
    // stored one.
    EXPECT_EQ(SaveManager::Get(SaveKeys::SceneRecord), text);
    archive->sceneObject.ClearAll();
    archive->sceneObject.gameTurn = 1;
    archive->SaveGameTurn();
    EXPECT_EQ(archive->sceneObject.ToJsonText(), text);
}

// A snapshot holds the values of its own turn: the player's and a unit's
// values set after it is taken leave it as it was, in memory as in its saved
// text. The text an entry carries is not saved.
TEST_F(ArchiveStateTest, ASnapshotKeepsItsTurnsValuesWhenTheUnitsChangeAfterIt) {
    StartRun(0);
    ASSERT_NE(SlotManager::GetInstance(), nullptr);
    Slot* cell = Cell(0);
    auto enemy = std::make_shared<Unit>();
    enemy->ID = 201;
    enemy->objectID = camp->GetNewObjectID();
    enemy->SetBasicAttribute(AttributeType::HealthPoint, 40);
    cell->unit = enemy;
    player->basicStatus->AddData(DataType::Attribute, 3002, 4)->strValue = "a note";
    archive->SaveGameTurn();
    const std::string text = SaveManager::Get(SaveKeys::SceneRecord);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("a note"), std::string::npos);

    player->SetBasicAttribute(AttributeType::Coin, 30);
    player->UpdateStatus();
    enemy->SetBasicAttribute(AttributeType::HealthPoint, 3);
    enemy->UpdateStatus();
    const SceneObject& scene = archive->sceneObject;
    EXPECT_EQ(scene.playerStatus->GetAttribute(AttributeType::Coin), 12);
    EXPECT_EQ(player->basicStatus->GetAttribute(AttributeType::Coin), 30);
    ASSERT_EQ(scene.slotDatas.size(), 1u);
    EXPECT_EQ(scene.slotDatas[0]->unitStatus->GetAttribute(AttributeType::HealthPoint), 40);
    EXPECT_EQ(scene.ToJsonText(), text);
}

// An empty slot is saved with an empty status turn after turn, whatever was
// done to the status the last snapshot saved for it: filled, given other
// settings or owners, or held elsewhere and changed there.
TEST_F(ArchiveStateTest, AnEmptySlotIsSavedAsNewWhateverBecameOfItsLastStatus) {
    StartRun(0);
    ASSERT_NE(SlotManager::GetInstance(), nullptr);
    Cell(0);
    archive->SaveGameTurn();
    const std::string fresh = archive->sceneObject.ToJsonText();
    auto status = [&]() -> StatusPtr& { return archive->sceneObject.slotDatas.at(0)->unitStatus; };

    StatusPtr held;
    const std::vector<std::pair<const char*, std::function<void(Status&)>>> changes = {
        {"nothing", [](Status&) {}},
        {"an entry", [](Status& s) { s.AddData(DataType::Attribute, 3002, 4); }},
        {"an empty entry", [](Status& s) { s.list.push_back(nullptr); }},
        {"its kind", [](Status& s) { s.effectiveType = EffectiveType::RandomEffective; }},
        {"its draw count", [](Status& s) { s.randomCount = 2; }},
        {"removing others", [](Status& s) { s.removeOthers = true; }},
        {"a unit owner", [&](Status& s) { s.unit = player; }},
        {"held elsewhere and filled there",
         [&](Status& s) {
             held = status();
             s.AddData(DataType::Attribute, 3002, 4);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        ASSERT_NE(status(), nullptr);
        change(*status());
        archive->SaveGameTurn();
        Status& saved = *status();
        EXPECT_EQ(saved.Count(), 0u);
        EXPECT_EQ(saved.effectiveType, EffectiveType::AllEffective);
        EXPECT_EQ(saved.randomCount, 0);
        EXPECT_FALSE(saved.removeOthers);
        EXPECT_TRUE(saved.unit.expired());
        EXPECT_EQ(saved.GetAttribute(static_cast<AttributeType>(3002)), 0);
        // The text differs from the first only in the turn count.
        std::string text = archive->sceneObject.ToJsonText();
        const std::string turn = "\"gameTurn\":" + std::to_string(archive->sceneObject.gameTurn);
        const size_t at = text.find(turn);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, turn.size(), "\"gameTurn\":1");
        EXPECT_EQ(text, fresh);
        EXPECT_EQ(SaveManager::Get(SaveKeys::SceneRecord), archive->sceneObject.ToJsonText());
    }
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Count(), 1u);
    EXPECT_NE(held, status());
}

// ---- Giving up -------------------------------------------------------------------------

TEST_F(ArchiveStateTest, GivingUpWithoutASnapshotKeepsTheBackpackAsLastSaved) {
    StartRun(0);
    archive->KillAllUnit();  // backpack saved: 10002, 10001+2, 10003
    cards->libraryCards.clear();
    archive->RemoveCurrentArchive();
    EXPECT_EQ(archive->GetCurrentArchive(), nullptr);
    EXPECT_EQ(archive->archiveDB.archiveID, -1);
    EXPECT_EQ(calls.scoreSurrender, 1);
    Step();
    ArchiveDB stored = StoredHistory();
    ASSERT_EQ(stored.archives.size(), 1u);
    EXPECT_EQ(stored.archives[0]->gameOverState, GameOverState::Fail);
    EXPECT_EQ(stored.archiveID, -1);
    EXPECT_EQ(Backpack(stored.archives[0]->itemEffects),
              (std::vector<std::pair<int, int>>{{10002, 0}, {10001, 2}, {10003, 0}}));
    ASSERT_EQ(stored.archives[0]->scores.size(), 1u);
    EXPECT_EQ(stored.archives[0]->scores[0]->scorePoint, 30);
    EXPECT_FALSE(OnDisk("Game.bc"));
    EXPECT_EQ(Reopen()->GetCurrentArchive(), nullptr);
}

TEST_F(ArchiveStateTest, GivingUpInABattleArchivesTheSnapshotsCardsWithoutVanishingOnes) {
    StartRun(0);
    // Card 10003 vanishes when used up; it is not kept.
    DataManager::GetInstance()->GetDB<ItemDB>()->GetItemByID(10003)->SetBasicAttribute(
        AttributeType::KeyWordVanish, 1);
    player->SetBasicAttribute(AttributeType::ExpGained, 40);
    cards->discardCards = {Card(10002, 1)};
    cards->libraryCards = {Card(10001)};
    cards->handCards = {Card(10003)};
    archive->SaveGameTurn();
    ArchiveManager* reopened = Reopen();
    ASSERT_EQ(reopened->sceneObject.gameTurn, 1);
    reopened->RemoveCurrentArchive();
    Step();
    ArchiveDB stored = StoredHistory();
    ASSERT_EQ(stored.archives.size(), 1u);
    EXPECT_EQ(Backpack(stored.archives[0]->itemEffects),
              (std::vector<std::pair<int, int>>{{10001, 0}, {10002, 1}}));
    EXPECT_EQ(stored.archives[0]->playerStatus->GetAttribute(AttributeType::ExpGained), 40);
}

// ---- Once per run ----------------------------------------------------------------------

TEST_F(ArchiveStateTest, GameOverAndGameFinishActOncePerRun) {
    StartRun(1);
    archive->GetCurrentArchive()->archiveType = ArchiveType::Challenge;
    archive->GetCurrentArchive()->time = "day 9";
    EventManager::GameOver();
    EventManager::GameOver();
    EventManager::GameFinish();
    // Back in the menu: a new game archives the current run unless it is already archived.
    archive->CreateNewGameOption();
    EXPECT_EQ(archive->GetCurrentGameOverState(), GameOverState::Fail);
    EXPECT_EQ(calls.scoreGameOver, 1);
    EXPECT_EQ(calls.achieveGameOver, 1);
    EXPECT_EQ(calls.scoreGameFinish, 0);
    EXPECT_EQ(calls.sentScores, (std::vector<std::pair<int, std::string>>{{100, "day 9"}}));
    // A second score for the same run is kept but not sent again.
    archive->SetScore(120);
    EXPECT_EQ(calls.sentScores.size(), 1u);
    Step();
    EXPECT_EQ(StoredHistory().archives.size(), 1u);
    EXPECT_EQ(archive->GetHistoryArchives().size(), 1u);
}

TEST_F(ArchiveLifecycleTest, BestScoreIsKeptAndSentOnlyForPlayerRunsWithoutModifiers) {
    Open();
    auto table = DataManager::GetInstance()->GetDB<CustomDB>();
    const std::string name = "UnitName101";
    ArchiveManager::SetGameName("Ana");
    struct Row {
        const char* what;
        ArchiveType type;
        bool modifier;
        int score;
        int maxAfter;
        size_t stdSent;
        size_t sent;
    };
    const Row rows[] = {
        {"player run, new best", ArchiveType::Player, false, 50, 50, 1, 0},
        {"player run, lower", ArchiveType::Player, false, 40, 50, 1, 0},
        {"player run with a modifier", ArchiveType::Player, true, 90, 50, 1, 0},
        {"challenge run", ArchiveType::Challenge, false, 95, 50, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        archive->SetCustoms(row.modifier ? std::vector<CustomPtr>{table->GetCustomByID(5)}
                                         : std::vector<CustomPtr>{});
        ASSERT_TRUE(archive->CreateNewArchive(row.type, kCharacter, 1, "d"));
        archive->SetScore(row.score);
        EXPECT_EQ(archive->GetCurrentArchive()->scorePoint, row.score);
        EXPECT_EQ(ArchiveManager::GetMaxScore(name), row.maxAfter);
        EXPECT_EQ(calls.sentStdScores.size(), row.stdSent);
        EXPECT_EQ(calls.sentScores.size(), row.sent);
    }
    EXPECT_EQ(calls.sentStdScores[0], (std::pair<int, std::string>{50, name}));
}

TEST_F(ArchiveStateTest, HistoryKeepsTheNewestTwentyRuns) {
    StartRun(0);
    EventManager::GameOver();
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
        if (i % 2) {
            EventManager::GameOver();
        } else {
            archive->RemoveCurrentArchive();
        }
    }
    ASSERT_EQ(archive->archiveDB.archives.size(), 20u);
    // Newest first: runs 25 down to 6; the five oldest were dropped.
    EXPECT_EQ(archive->archiveDB.archives.front()->ID, 25);
    EXPECT_EQ(archive->archiveDB.archives.back()->ID, 6);
    std::vector<ArchivePtr> history = archive->GetHistoryArchives();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front()->ID, 6);  // oldest first
    EXPECT_EQ(
        ArchiveManager::GetHistoryArchivesByGameOverState(history, GameOverState::Fail).size(),
        20u);
    EXPECT_EQ(archive->GetArchiveByArchiveID(25), archive->archiveDB.archives.front());
    EXPECT_EQ(archive->GetArchiveByArchiveID(5), nullptr);
    Step();
    EXPECT_EQ(StoredHistory().archives.size(), 20u);
    EXPECT_EQ(Reopen()->archiveDB.archives.size(), 20u);
}

TEST_F(ArchiveStateTest, CoinsNeverGoBelowZero) {
    StartRun(0);
    player->SetBasicAttribute(AttributeType::Coin, -8);
    archive->UpdateArchiveData();
    EXPECT_EQ(archive->GetCurrentArchive()->playerStatus->GetAttribute(AttributeType::Coin), 0);
    player->SetBasicAttribute(AttributeType::RewardGoldOnOpenShop, -5);
    archive->KillAllUnit();
    EventManager::BattleEnd();
    // A negative shop reward gives no coins at all.
    EXPECT_TRUE(calls.coins.empty());
}

TEST_F(ArchiveLifecycleTest, OptionsAreCachedAndStored) {
    SaveManager::Set(SaveKeys::CardSpeedUp, true);
    SaveManager::Set(SaveKeys::LastPlayerID, 105);
    Open();
    EXPECT_TRUE(archive->GetCardSpeedUp());
    EXPECT_TRUE(archive->GetCameraShake());
    EXPECT_EQ(archive->GetLastPlayerID(), 105);
    archive->SetCameraShake(false);
    archive->SetShowKeyCode(true);
    EXPECT_FALSE(archive->LoadHintState("Draw"));
    archive->SaveHintState("Draw", 2);
    EXPECT_TRUE(archive->LoadHintState("Draw"));
    ArchiveManager* reopened = Reopen();
    EXPECT_FALSE(reopened->GetCameraShake());
    EXPECT_TRUE(reopened->GetShowKeyCode());
    EXPECT_TRUE(reopened->LoadHintState("Draw"));
    EXPECT_EQ(SaveManager::GetInt("TOVRAN_HintDraw_State", 0, "Settings"), 2);
}

// ---- The battle snapshot at start-up ------------------------------------------------------

TEST_F(ArchiveStateTest, TheSnapshotIsReadEverywhereButIndexedOnlyOutsideTheMainMenu) {
    StartRun(0);
    camp->SetObjectID(41);
    archive->SaveGameTurn();
    EXPECT_EQ(archive->sceneObject.gameTurn, 1);  // the first snapshot of a battle
    engine::Destroy(archive->gameObject());
    archive = nullptr;
    Step();
    for (const bool mainMenu : {true, false}) {
        SCOPED_TRACE(mainMenu ? "main menu" : "battle scene");
        Restart();
        camp->SetObjectID(0);
        // The scene's set-up marks the menu before the component starts.
        engine::GameObject* go = engine::GameObject::Create("Archive");
        go->SetActive(false);
        ArchiveManager* opened = go->AddComponent<ArchiveManager>();
        opened->isMainScene = mainMenu;
        go->SetActive(true);
        EXPECT_EQ(opened->sceneObject.gameTurn, 1);
        EXPECT_EQ(opened->sceneObject.slotDatas.size(), 0u);  // the fixture board has no slots
        // Scene 1 of the fixture has four columns.
        EXPECT_EQ(opened->sceneObject.colSlotDatas.size(), mainMenu ? 0u : 4u);
        EXPECT_EQ(camp->GetObjectID(), mainMenu ? 0 : 41);
        engine::Destroy(go);
        Step();
    }
}

}  // namespace
}  // namespace tovran
