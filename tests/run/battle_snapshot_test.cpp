// A battle in progress survives quitting the game: a fixture battle played
// through the real managers is saved at the start of the player's turns, the
// game is closed, and a new session restores the battle from the save files
// the way the scene start does. The restored board, piles, buffs, statuses,
// object identifiers, boss flag and random streams are compared with what the
// first session held when it saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Buff.h"
#include "data/BuffDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/RandomManager.h"
#include "data/SceneDB.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveFiles.h"
#include "run/ArchiveManager.h"
#include "run/RunServices.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "support/BattleHarness.h"

namespace tovran {
namespace {

using test::BattleHarness;
using AT = AttributeType;

// The card whose damage grows in battle and is kept, and its table damage.
constexpr int kGrowingCard = 346;
constexpr float kGrowingCardTableDamage = 5;
constexpr int kPlayerTurnSaved = 3;

struct CardView {
    int id = 0;
    int level = 0;
    int maxLevel = 0;
    float damage = 0;
    std::vector<std::pair<int, int>> buffs;
    bool operator==(const CardView&) const = default;
};

struct SlotView {
    int col = 0;
    int row = 0;
    int unitID = -1;
    int objectID = -1;
    std::map<int, float> basic;
    std::vector<std::pair<int, int>> buffs;
    std::vector<CardView> under;
    bool operator==(const SlotView&) const = default;
};

struct BattleView {
    std::vector<SlotView> board;
    std::vector<CardView> library, discard, hand, equipped, playerCards;
    std::optional<CardView> librarySummon, discardSummon;
    std::map<int, float> playerBasic;
    std::vector<std::pair<int, int>> playerBuffs;
    bool hasBoss = false;
};

std::vector<std::pair<int, int>> BuffsOf(const BuffList& buffs) {
    std::vector<std::pair<int, int>> out;
    for (const BuffPtr& b : buffs)
        if (b) out.push_back({b->ID, b->times});
    return out;
}

std::map<int, float> AttributesOf(const StatusPtr& status) {
    std::map<int, float> out;
    if (!status) return out;
    for (const DataPtr& d : status->list)
        if (d && d->dataType == DataType::Attribute) out[d->ID] = d->value;
    return out;
}

CardView ViewOf(const ItemPtr& card) {
    return {card->ID, static_cast<int>(card->GetBasicAttribute(AT::CardLevel)),
            static_cast<int>(card->GetBasicAttribute(AT::MaxCardLevel)),
            card->GetBasicAttribute(AT::Damage), BuffsOf(card->buffs)};
}

std::vector<CardView> ViewOf(const ItemList& pile) {
    std::vector<CardView> out;
    for (const ItemPtr& c : pile)
        if (c) out.push_back(ViewOf(c));
    return out;
}

BattleView Capture(BattleHarness& h) {
    BattleView v;
    for (Slot* slot : h.slots->GetAllSlots()) {
        SlotView s{slot->coord.x, slot->coord.y};
        if (slot->unit && slot->unit->ID >= 0) {
            s.unitID = slot->unit->ID;
            s.objectID = slot->unit->objectID;
            s.basic = AttributesOf(slot->unit->basicStatus);
            s.buffs = BuffsOf(slot->unit->buffs);
            if (auto it = h.cards->unitCards.find(s.objectID); it != h.cards->unitCards.end())
                s.under = ViewOf(it->second);
        }
        v.board.push_back(s);
    }
    v.library = ViewOf(h.cards->libraryCards);
    v.discard = ViewOf(h.cards->discardCards);
    v.hand = ViewOf(h.cards->handCards);
    v.equipped = ViewOf(h.cards->equippedCards);
    v.playerCards = ViewOf(h.cards->playerCards);
    if (h.cards->librarySummonCard) v.librarySummon = ViewOf(h.cards->librarySummonCard);
    if (h.cards->discardSummonCard) v.discardSummon = ViewOf(h.cards->discardSummonCard);
    UnitPtr player = h.camp->player;
    v.playerBasic = AttributesOf(player->basicStatus);
    v.playerBuffs = BuffsOf(player->buffs);
    v.hasBoss = h.slots->hasBoss;
    return v;
}

// The next draws of every stream, in turn.
std::vector<int> NextDraws(int count) {
    RandomManager* random = RandomManager::GetInstance();
    std::vector<RandomSeed> streams = random->GetRandomSeed();
    std::vector<int> out;
    if (streams.empty()) return out;
    for (int i = 0; i < count; ++i)
        out.push_back(random->RandomRange0(1000000, streams[i % streams.size()].key));
    return out;
}

BuffPtr TableBuff(int id, int times) {
    BuffPtr b = DataManager::GetInstance()->GetDB<BuffDB>()->GetBuffByID(id)->Clone();
    b->times = times;
    return b;
}

class BattleSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("tovran-snapshot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        RunServices::Reset();
    }
    void TearDown() override {
        RunServices::Reset();
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A session's save files are the test's folder, read afresh.
    void UseSaveFolder() {
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetDirectory(dir_);
    }

    // The fixture battle's cards and enemies in the session's tables (so that
    // a restore finds them), one scene whose board is the harness's column of
    // four rows, and the manager of the run.
    ArchiveManager* OpenSession(BattleHarness& h) {
        UseSaveFolder();
        DataManager* registry = DataManager::GetInstance();
        auto items = registry->GetDB<ItemDB>();
        for (const ItemPtr& c : h.DefaultDeck()) items->items.push_back(c);
        ItemPtr growing = h.MakeCard(kGrowingCard, CardAbilityType::Attack, 1,
                                     {BattleHarness::kStrike, BattleHarness::kDiscardPlayed});
        growing->SetBasicAttribute(AT::Damage, kGrowingCardTableDamage);
        items->items.push_back(growing);
        items->Index();
        auto units = registry->GetDB<UnitDB>();
        for (int id : {501, 502, 503}) {
            UnitPtr u = units->GetUnitByID(201)->Clone();
            u->ID = id;
            units->units.push_back(u);
        }
        ScenePtr scene = registry->GetDB<SceneDB>()->GetSceneByOrder(0);
        scene->maxCol = 1;
        while (scene->levels.size() < 4) scene->levels.push_back(scene->levels.front());
        return engine::GameObject::Create("Archive")->AddComponent<ArchiveManager>();
    }

    std::filesystem::path dir_;
};

TEST_F(BattleSnapshotTest, ABattleSavedAtThePlayersTurnResumesAsItStood) {
    BattleView expected;
    std::vector<int> expectedDraws;
    std::vector<RandomSeed> expectedStreams;
    int expectedObjectID = 0;
    int savedAtTurn = -1;
    std::vector<int> sceneStoredAtTurn;  // gameTurn on storage at each player turn start
    {
        BattleHarness a(777);
        ArchiveManager* archive = OpenSession(a);
        ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, BattleHarness::kPlayer, 1, ""));
        // Enemies tough enough to outlive the turns played; row 2 stays empty.
        ItemList deck = a.DefaultDeck();
        deck.push_back(a.MakeCard(kGrowingCard, CardAbilityType::Attack, 1,
                                  {BattleHarness::kStrike, BattleHarness::kDiscardPlayed}));
        a.BuildFixtureBattle(
            {{501, 0, 200, 1, 30, false}, {502, 1, 200, 1, 20, true}, {503, 3, 200, 1, 10, false}},
            deck);

        GameServices::Hooks& game = GameServices::Get();
        ASSERT_TRUE(game.saveGameTurn);
        auto save = game.saveGameTurn;
        int saves = 0;
        game.saveGameTurn = [&, save] {
            // The first save comes at the player's second turn.
            if (++saves != kPlayerTurnSaved - 1) {
                save();
                return;
            }
            // What a battle can hold besides what the fixture plays: buffs on
            // the player, a unit and a card, levels, grown damage, a summon
            // card on one pile only, cards under a unit and the player, a boss.
            a.player->buffs.push_back(TableBuff(2, 4));
            UnitPtr front = a.slots->GetSlot(0, 0)->unit;
            front->buffs.push_back(TableBuff(3, 2));
            ItemList& pile =
                a.cards->libraryCards.empty() ? a.cards->discardCards : a.cards->libraryCards;
            ASSERT_FALSE(pile.empty());
            pile.front()->SetBasicAttribute(AT::CardLevel, 2);
            pile.front()->SetBasicAttribute(AT::MaxCardLevel, 3);
            pile.front()->buffs.push_back(TableBuff(2, 1));
            for (ItemList* list :
                 {&a.cards->libraryCards, &a.cards->discardCards, &a.cards->handCards}) {
                for (const ItemPtr& c : *list) {
                    if (c->ID == kGrowingCard) c->SetBasicAttribute(AT::Damage, 23);
                    if (c->ID == BattleHarness::kStrikeCard) c->SetBasicAttribute(AT::Damage, 17);
                }
            }
            auto placed = [&](int id, TargetPileType where) {
                ItemPtr c = a.MakeCard(id, CardAbilityType::Skill, 1, {});
                c->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(where));
                return c;
            };
            a.cards->unitCards[front->objectID] = {
                placed(BattleHarness::kGuardCard, TargetPileType::Unit)};
            a.cards->NotePileChange();
            a.cards->playerCards = {placed(BattleHarness::kDrawCard, TargetPileType::Player)};
            a.cards->NotePileChange();
            // The hand is empty at the start of the turn; one card kept back.
            a.cards->handCards.push_back(placed(BattleHarness::kGuardCard, TargetPileType::Hand));
            a.cards->NotePileChange();
            a.cards->librarySummonCard =
                placed(BattleHarness::kSelectCard, TargetPileType::Library);
            a.cards->discardSummonCard.reset();
            a.cards->NotePileChange();
            a.slots->hasBoss = true;

            save();

            expected = Capture(a);
            expectedObjectID = a.camp->GetObjectID();
            expectedStreams = RandomManager::GetInstance()->GetRandomSeed();
            expectedDraws = NextDraws(100);
            savedAtTurn = archive->sceneObject.gameTurn;
        };
        EventManager::OnTurnStartEvent.Join(&sceneStoredAtTurn, 1, [&](UnitPtr u) {
            if (u != a.player) return;
            const std::string text = SaveManager::Get(SaveKeys::SceneRecord);
            sceneStoredAtTurn.push_back(text.empty() ? 0 : archive->sceneObject.gameTurn);
        });

        a.botEnabled = true;
        a.StartBattle();
        ASSERT_TRUE(a.RunUntil([&] { return savedAtTurn >= 0; }, 3000))
            << "the player reached turn " << a.playerTurns;
        a.Step();  // the frame's end writes the files
        EXPECT_TRUE(a.violations.empty()) << a.violations.front();
    }
    // A snapshot at every player turn start but the first, counted from 1.
    EXPECT_EQ(savedAtTurn, kPlayerTurnSaved - 1);
    EXPECT_EQ(sceneStoredAtTurn, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(expectedDraws.size(), 100u);

    // The game is started again: the save files are all there is.
    BattleHarness b(1);
    ArchiveManager* archive = OpenSession(b);
    ASSERT_NE(archive->GetCurrentArchive(), nullptr);
    EXPECT_EQ(archive->sceneObject.gameTurn, kPlayerTurnSaved - 1);
    EXPECT_EQ(b.camp->GetObjectID(), expectedObjectID);
    ASSERT_TRUE(archive->ContinueGame());
    EXPECT_EQ(RandomManager::GetInstance()->GetRandomSeed(), expectedStreams);

    BattleServices::Hooks hooks;
    ArchiveManager::AddBattleHooks(hooks);
    hooks.getCurrentScene = [] {
        return DataManager::GetInstance()->GetDB<SceneDB>()->GetSceneByOrder(0);
    };
    BattleServices::Install(hooks);
    b.slots->GenerateSlot();
    b.camp->CreatePlayer();
    b.cards->SetArchiveCards();
    b.slots->ArchivePutUnderCards();
    ASSERT_NE(b.camp->player, nullptr);
    b.player = b.camp->player;

    const BattleView restored = Capture(b);
    EXPECT_EQ(NextDraws(100), expectedDraws);

    // The documented exceptions: only the growing card keeps its battle
    // damage (others take the table's again); the player is made afresh, so
    // only the saved basic values are carried (and it gets a new object
    // identifier, above every saved one).
    for (std::vector<CardView>* pile :
         {&expected.library, &expected.discard, &expected.hand, &expected.playerCards}) {
        for (CardView& c : *pile) c.damage = c.id == kGrowingCard ? 23 : 0;
    }
    for (SlotView& s : expected.board)
        for (CardView& c : s.under) c.damage = 0;
    if (expected.librarySummon) expected.librarySummon->damage = 0;

    // Every pile but the equipment holds cards, so that each one is compared.
    EXPECT_FALSE(expected.library.empty());
    EXPECT_FALSE(expected.discard.empty());
    EXPECT_FALSE(expected.hand.empty());
    EXPECT_FALSE(expected.playerCards.empty());
    ASSERT_EQ(restored.board.size(), expected.board.size());
    for (size_t i = 0; i < expected.board.size(); ++i)
        EXPECT_EQ(restored.board[i], expected.board[i])
            << "slot (" << expected.board[i].col << ", " << expected.board[i].row << ")";
    EXPECT_EQ(expected.board[2].unitID, -1) << "row 2 is the empty slot";
    EXPECT_EQ(restored.library, expected.library);
    EXPECT_EQ(restored.discard, expected.discard);
    EXPECT_EQ(restored.hand, expected.hand);
    EXPECT_EQ(restored.equipped, expected.equipped);
    EXPECT_EQ(restored.playerCards, expected.playerCards);
    EXPECT_EQ(restored.librarySummon, expected.librarySummon);
    EXPECT_FALSE(restored.discardSummon.has_value());
    EXPECT_TRUE(restored.hasBoss);
    EXPECT_EQ(restored.playerBuffs, expected.playerBuffs);
    for (const auto& [attribute, value] : expected.playerBasic) {
        EXPECT_EQ(
            restored.playerBasic.count(attribute) ? restored.playerBasic.at(attribute) : -1e9f,
            value)
            << "player attribute " << attribute;
    }
    for (const SlotView& s : expected.board) {
        if (s.objectID >= 0) {
            EXPECT_NE(b.player->objectID, s.objectID);
        }
    }
    EXPECT_GE(b.player->objectID, expectedObjectID);
}

}  // namespace
}  // namespace tovran
