// The saved records in their JSON form: field order, numbers for
// enumerations, exact floats and random streams, absent summon cards, loading
// in place, whole-or-nothing loads of malformed text, cards no table knows.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttributeType.h"
#include "data/Condition.h"
#include "data/Conditions.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "run/AchieveDB.h"
#include "run/AchieveObject.h"
#include "run/ArchiveDB.h"
#include "run/ArchiveObject.h"
#include "run/RecordText.h"
#include "run/SaveJson.h"
#include "run/SceneObject.h"
#include "run/ScoreDB.h"
#include "support/EngineFixture.h"
#include "support/SampleRecords.h"

namespace tovran {
namespace {

// Copies the float's bytes into an integer of the same size, so that a comparison sees what == on
// floats hides: 0.0f and -0.0f compare equal, but their bits are 0x00000000 and 0x80000000. The
// copy goes through memcpy because reading a float through an integer pointer would break the
// aliasing rules.
uint32_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Floats that a decimal round trip of too few digits would change.
// Whole numbers on both sides of the snapshot writer's short way for them
// (below ten million) are among them.
const std::vector<float> kAwkwardFloats = {
    0.1f,       1.0f / 3.0f, 16777217.0f, 1e-38f, 1.4e-45f,    std::numeric_limits<float>::max(),
    -2.5f,      -0.0f,       123456.789f, 0.0f,   100.0f,      -37.0f,
    9999999.0f, -9999999.0f, 1e7f,        -1e7f,  123456792.0f};

// Builds the backpack form of a card: an Item entry first, then, for a level above zero, the level
// and a fixed maximum of 3. CardEffect(10001, 0) therefore has one entry and CardEffect(10002, 2)
// has three. The round-trip test counts on both shapes, so a change here changes what it proves.
EffectPtr CardEffect(int cardID, int level) {
    auto effect = std::make_shared<Effect>();
    effect->status->AddData(DataType::Item, cardID, 0);
    if (level > 0) {
        effect->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::CardLevel),
                                static_cast<float>(level));
        effect->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::MaxCardLevel),
                                3);
    }
    return effect;
}

// An effect that uses every field of its records.
EffectPtr RichEffect(float value) {
    // This entry carries the parameter and ends up first in the effect's status list, where the
    // round-trip test looks for it. The separate 3.25f entry passed to SampleEffect below becomes
    // the data of the effect's first trigger condition, so the two values cannot be mistaken for
    // each other.
    auto data = MakeData(DataType::Attribute, 1050, value);
    data->affectType = AffectType::Target;
    data->valueType = ValueType::ValuePercentAdd;
    data->skillID = 12;
    data->skillIDCondition = 13;
    // The last character takes three bytes in UTF-8, so the text also shows whether characters
    // beyond ASCII come back as they went in.
    data->strValue = "free text ☃";
    // 0.1f has no exact binary form, which makes it a good witness for lost digits. The round-trip
    // test compares its bits, whereas 2.75f on the next line is exact in binary.
    data->multiple = 0.1f;
    data->weight = 2.75f;
    return test::SampleEffect(MakeData(DataType::Attribute, 1050, 3.25f), data);
}

// Adds to the sample run whatever its other fields leave out: a custom, both forms of backpack
// card, a score line, statuses, effects and random streams. Tests rely on positions here, such as
// customs[0] and the order of itemEffects, so put further entries at the end and expect the size
// checks to need the new count.
ArchivePtr RichArchive() {
    ArchivePtr archive = test::SampleRun();
    CustomPtr custom = test::SampleCustom(RichEffect);
    archive->customs.push_back(custom);
    archive->itemEffects = {CardEffect(10001, 0), CardEffect(10002, 2)};
    archive->scorePoint = 987;
    archive->time = "2026-12-31";
    archive->scores.push_back(test::SampleScore());
    archive->playerStatus->AddData(DataType::Attribute, 1050, 150);
    archive->playerStatus->AddData(DataType::Attribute, 3002, 0.1f);
    // One effect per awkward float, in the list's own order: playerEffects[i] holds
    // kAwkwardFloats[i]. The round-trip test compares them index by index and first checks that
    // the sizes match, so no other player effect may be added to this run.
    for (float f : kAwkwardFloats) archive->playerEffects.push_back(RichEffect(f));
    archive->enemyEffects.push_back(RichEffect(-7.0f));
    archive->seed = 65535;
    // The counts cover both ends of int as well as zero, and one key is negative, so a reader or
    // writer that uses a narrower or unsigned type changes at least one of them.
    archive->randomSeeds = {{100, 3}, {2012, INT_MAX}, {-5, INT_MIN}, {6000, 0}};
    archive->startGameReward = true;
    return archive;
}

// A level above zero brings two more things with it: a maximum level of 3 and buff 5001 with the
// level as its count. Card(10002, 1) thus holds the buff {5001, 1}, which the snapshot round trip
// looks for, while Card(10001) has zeros and no buffs.
ItemDataPtr Card(int itemID, int level = 0, int damage = 0) {
    auto card = std::make_shared<ItemData>();
    card->itemID = itemID;
    card->cardLevel = level;
    card->maxCardLevel = level > 0 ? 3 : 0;
    card->damage = damage;
    if (level > 0) card->buffDatas.push_back({5001, level});
    return card;
}

// Builds a two by two board with one occupied slot, piles that repeat a card, and just one of the
// two summon cards, so that present and absent records both get written. Several tests change the
// result by index, which makes the order of the slots and of the pile entries part of what this
// function promises.
SceneObject RichScene() {
    SceneObject scene;
    scene.playerStatus->AddData(DataType::Attribute, 3002, 12.5f);
    scene.playerBuffDatas = {{3001, 2}, {3002, -1}};
    // Columns are the outer loop, so the slots come in the order (0,0), (0,1), (1,0), (1,1). The
    // occupied slot (1,0) is therefore slotDatas[2], the index the status test uses to reach a
    // unit with entries of its own.
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row) {
            auto slot = std::make_shared<SlotData>();
            slot->coord = {col, row};
            if (col == 1 && row == 0) {
                slot->unitID = 201;
                slot->objectID = 7;
                slot->unitStatus->AddData(DataType::Attribute, 2030, 0.3f);
                slot->buffDatas = {{4001, 1}};
                slot->unitCardDatas = {Card(10090)};
            }
            scene.slotDatas.push_back(slot);
        }
    }
    // Card 10001 appears twice with 10002 between, so a pile that was sorted or stripped of
    // duplicates on the way would not come back as 10001, 10002, 10001.
    scene.libraryCardDatas = {Card(10001), Card(10002, 1), Card(10001)};
    scene.discardCardDatas = {Card(10003)};
    scene.handCardDatas = {Card(346, 0, 17), Card(10002)};
    scene.equippedCardDatas = {Card(10090, 2)};
    scene.playerCardDatas = {Card(322, 0, 4)};
    // librarySummonCardData is left at its null default on purpose for the tests: one summon card
    // is written as a record and the other as null.
    scene.discardSummonCardData = Card(10003);
    scene.gameTurn = 4;
    scene.objectID = 12;
    scene.hasBoss = true;
    scene.randomSeeds = {{2000, 9}, {300, 1}, {5300, 77}};
    return scene;
}

// Collects the names in the order in which the tree holds them. Comparing the result with a list
// therefore checks the order of the fields as well as their presence, and a field added, dropped
// or moved fails the test.
std::vector<std::string> Keys(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Accepts any card ID, so the round-trip tests lose no card to the loader's filter even though no
// card table is loaded here. Tests about unknown cards pass a check of their own.
const CardCheck kAllCards = [](int) { return true; };

// These tests need no running engine, so the fixture adds nothing to the plain test class. The one
// test that needs a loaded card table has its own fixture, TableCardCheckTest, at the end.
class SavedRecordsTest : public ::testing::Test {};

// Literal texts pin the names, the order and the number form of the fields. Many tests below
// compare the direct writer with the tree writer, and those would still agree if both changed in
// the same way; the literals here and in the next test would not.
TEST_F(SavedRecordsTest, SmallRecordsHaveTheirExactForm) {
    BuffData buff{3001, -2};
    EXPECT_EQ(SaveJson::Dump(ToJson(buff)), R"({"buffID":3001,"times":-2})");
    ItemData card;
    card.itemID = 346;
    card.cardLevel = 1;
    card.maxCardLevel = 3;
    card.damage = 17;
    card.buffDatas = {{5, 1}};
    EXPECT_EQ(SaveJson::Dump(ToJson(card)),
              R"({"itemID":346,"cardLevel":1,"maxCardLevel":3,"damage":17,)"
              R"("buffDatas":[{"buffID":5,"times":1}]})");
    // Just the coordinate is set, so the text also pins the defaults of a slot: -1 for both the
    // unit and the object, an empty status and empty lists. The coordinate is written as a nested
    // record whose fields are m_X and m_Y.
    SlotData slot;
    slot.coord = {2, 1};
    EXPECT_EQ(SaveJson::Dump(ToJson(slot)),
              R"({"unitID":-1,"objectID":-1,"coord":{"m_X":2,"m_Y":1},)"
              R"("unitStatus":{"list":[],"effectiveType":0,"randomCount":0,"removeOthers":false},)"
              R"("buffDatas":[],"unitCardDatas":[]})");
    EXPECT_EQ(SaveJson::Dump(ToJson(RandomSeed{2000, 41})), R"({"key":2000,"buf":41})");
    ConditionData condition{AchieveType::BattleVictory, 201, 3, 0};
    EXPECT_EQ(SaveJson::Dump(ToJson(condition)),
              R"({"achieveType":1,"unitID":201,"value":3,"goValue":0})");
}

// Pins the defaults a new record starts from. Not all are zero: hardLevel is 1, seed is -1, and
// gameOverState is 2, which is GameOverState::None, as the test of the archive of runs shows for a
// fresh Archive. Reading a missing field as zero would therefore change its meaning.
TEST_F(SavedRecordsTest, AFreshArchiveIsInProgressAtLevelOneWithNoSeed) {
    EXPECT_EQ(
        ArchiveObject().ToJsonText(),
        R"({"archive":{"ID":0,"archiveType":0,"unitID":0,"gameOverState":2,"sceneIndex":0,)"
        R"("archiveState":0,"lastGameBossIndex":0,"endlessIndex":0,"hardLevel":1,)"
        R"("customs":[],"itemEffects":[],"scorePoint":0,"time":"","scores":[],)"
        R"("playerStatus":{"list":[],"effectiveType":0,"randomCount":0,"removeOthers":false},)"
        R"("playerEffects":[],"enemyEffects":[],"seed":-1,"randomSeeds":[],)"
        R"("startGameReward":false}})");
    EXPECT_EQ(ArchiveDB().ToJsonText(),
              R"({"archives":[],"archiveID":0,"unlockUnitIDs":[],"nextGameEffects":[],)"
              R"("achieveDBData":{"achieveDatas":[],"unlockItemIDs":[]},"diamonds":0,)"
              R"("nextStartGameReward":false})");
    // An absent summon card is written as an explicit null and keeps its place in the record. That
    // differs from a null entry in a list, which is left out of the text.
    EXPECT_EQ(
        SceneObject().ToJsonText(),
        R"({"playerStatus":{"list":[],"effectiveType":0,"randomCount":0,"removeOthers":false},)"
        R"("playerBuffDatas":[],"slotDatas":[],"libraryCardDatas":[],"discardCardDatas":[],)"
        R"("handCardDatas":[],"equippedCardDatas":[],"playerCardDatas":[],)"
        R"("librarySummonCardData":null,"discardSummonCardData":null,"gameTurn":0,)"
        R"("objectID":0,"hasBoss":false,"randomSeeds":[]})");
}

// Compares names by themselves, without values, for the records that are too large to pin as one
// literal. The trees come from the tree writer; the tests further down tie the direct writer to
// the same order by comparing whole texts.
TEST_F(SavedRecordsTest, NestedRecordsKeepTheirFieldOrder) {
    OrderedJson effect = ToJson(*RichEffect(1));
    EXPECT_EQ(Keys(effect),
              (std::vector<std::string>{"auraConditions", "chance", "chanceAttributeType",
                                        "triggerTime", "triggerConditions", "status", "popup"}));
    EXPECT_EQ(
        Keys(effect["status"]["list"][0]),
        (std::vector<std::string>{"affectType", "dataType", "ID", "valueType", "value", "skillID",
                                  "skillIDCondition", "strValue", "multiple", "weight"}));
    EXPECT_EQ(Keys(effect["triggerConditions"]),
              (std::vector<std::string>{"isOnlySelfCondition", "list", "conditionOperation"}));
    EXPECT_EQ(Keys(ToJson(*RichArchive()->customs[0])),
              (std::vector<std::string>{"ID", "name", "desc", "customType", "mutexCustomIDs",
                                        "mutexUnitIDs", "allowChallenge", "playerEffects",
                                        "enemyEffects"}));
    EXPECT_EQ(Keys(ToJson(*test::SampleScore())),
              (std::vector<std::string>{"name", "ID", "icon", "lockIcon", "desc", "steamID",
                                        "conditions", "result", "isAchievement", "unlockUnit",
                                        "unLock", "scoreType", "updateValueType", "calculateType",
                                        "scoreMergeType", "value", "scorePoint"}));
    EXPECT_EQ(Keys(ToJson(*test::SampleScore()->conditions[0])),
              (std::vector<std::string>{"achieveType", "victoryType", "clearanceType",
                                        "valueOperation", "unitID", "value", "goValue",
                                        "updateValueType", "clearValueType"}));
    // Enumerations as numbers, flags as true/false.
    EXPECT_EQ(effect["triggerTime"]["unitType"], static_cast<int>(UnitType::HandCard));
    // The sample effect sets this flag, so the test sees a true here and not the false that a
    // default status would give.
    EXPECT_EQ(effect["status"]["removeOthers"], true);
}

// Saves, loads and saves again, then also looks at single fields. The second part is needed
// because a field that neither the writer nor the reader handled would leave both texts equal and
// still be lost.
TEST_F(SavedRecordsTest, TheRunRoundTripsExactly) {
    ArchiveObject saved;
    saved.archive = RichArchive();
    const std::string text = saved.ToJsonText();

    ArchiveObject loaded;
    ASSERT_TRUE(loaded.LoadJsonText(text, kAllCards));
    EXPECT_EQ(loaded.ToJsonText(), text);
    const Archive& a = *loaded.archive;
    // These values differ from those of a fresh archive, such as ID 42 against 0 and hardLevel 4
    // against 1, so a field the loader passed over would show up as its default.
    EXPECT_EQ(a.ID, 42);
    EXPECT_EQ(a.archiveType, ArchiveType::Challenge);
    EXPECT_EQ(a.gameOverState, GameOverState::Fail);
    EXPECT_EQ(a.archiveState, ArchiveState::ContinueReward);
    EXPECT_EQ(a.hardLevel, 4);
    EXPECT_EQ(a.time, "2026-12-31");
    EXPECT_TRUE(a.startGameReward);
    ASSERT_EQ(a.customs.size(), 1u);
    EXPECT_EQ(a.customs[0]->customType, CustomType::Neutral);
    EXPECT_FALSE(a.customs[0]->allowChallenge);
    // The counts are worked out from the loaded customs and are not stored themselves: the one
    // custom is Neutral, which gives 1 for that type and 0 for Positive.
    EXPECT_EQ(a.GetCustomCount(CustomType::Neutral), 1);
    EXPECT_EQ(a.GetCustomCount(CustomType::Positive), 0);
    ASSERT_EQ(a.itemEffects.size(), 2u);
    EXPECT_EQ(a.itemEffects[0]->status->GetItemID(), 10001);
    EXPECT_EQ(a.itemEffects[0]->status->Count(), 1u) << "a level-0 card has its item entry only";
    // A card's level is not a field of the effect but an entry of its status, so reading it back
    // here also shows that the second card kept its further entries.
    EXPECT_EQ(a.itemEffects[1]->status->GetAttribute(AttributeType::CardLevel), 2);
    ASSERT_EQ(a.scores.size(), 1u);
    EXPECT_EQ(a.scores[0]->calculateType, CalculateType::TotalPercent);
    EXPECT_EQ(a.scores[0]->conditions[0]->clearValueType, ClearValueType::BattleEnd);
    EXPECT_EQ(a.scores[0]->result->GetDataList()[0]->dataType, DataType::UnlockItem);
    EXPECT_EQ(a.seed, 65535);
    EXPECT_EQ(a.randomSeeds, saved.archive->randomSeeds);

    // Every float comes back bit for bit.
    ASSERT_EQ(a.playerEffects.size(), kAwkwardFloats.size());
    // The assertion on the sizes above comes first because this loop indexes both lists with i.
    // Values are compared by their bits: a plain comparison would let -0.0f come back as 0.0f
    // unnoticed.
    for (size_t i = 0; i < kAwkwardFloats.size(); ++i) {
        const Data& entry = *a.playerEffects[i]->status->GetDataList()[0];
        EXPECT_EQ(Bits(entry.value), Bits(kAwkwardFloats[i])) << kAwkwardFloats[i];
        EXPECT_EQ(Bits(entry.multiple), Bits(0.1f));
        EXPECT_EQ(entry.strValue, "free text ☃");
        EXPECT_EQ(entry.affectType, AffectType::Target);
    }
    // The first effect stands for the rest of its fields, which SampleEffect sets alike. 37.5f and
    // 3.25f are exact in binary, so an ordinary comparison is enough for them.
    const Effect& e = *a.playerEffects[0];
    EXPECT_EQ(e.chance, 37.5f);
    EXPECT_EQ(e.triggerTime, TriggerTime(UnitType::HandCard, TriggerState::TurnStart));
    EXPECT_EQ(e.triggerConditions->conditionOperation, ConditionOperation::Or);
    EXPECT_EQ(e.triggerConditions->list[0]->data->value, 3.25f);
    EXPECT_EQ(e.status->effectiveType, EffectiveType::RandomEffective);
    EXPECT_TRUE(e.status->removeOthers);
}

// Nests a full run and a fresh one inside the archive. No card check is passed, as this loader
// takes the text alone. archiveID is -1 because the default is 0, so a value that was not read
// would be noticed.
TEST_F(SavedRecordsTest, TheArchiveOfRunsRoundTrips) {
    ArchiveDB saved;
    saved.archives = {RichArchive(), std::make_shared<Archive>()};
    saved.archiveID = -1;
    saved.unlockUnitIDs = {86, 109};
    saved.nextGameEffects = {CardEffect(10003, 1), RichEffect(150)};
    auto entry = std::make_shared<AchieveData>();
    entry->ID = 3;
    entry->unLock = true;
    entry->conditionDatas = {{AchieveType::Clearance, 65, 2, 0}};
    saved.achieveDBData->achieveDatas.push_back(entry);
    saved.achieveDBData->unlockItemIDs = {10090};
    saved.diamonds = 15;
    saved.nextStartGameReward = true;
    const std::string text = saved.ToJsonText();

    ArchiveDB loaded;
    ASSERT_TRUE(loaded.LoadJsonText(text));
    EXPECT_EQ(loaded.ToJsonText(), text);
    ASSERT_EQ(loaded.archives.size(), 2u);
    EXPECT_EQ(loaded.archives[0]->ID, 42);
    // The second run was never changed, so its state must still be None, which is stored as 2. A
    // reader that fell back to zero for it would give another state.
    EXPECT_EQ(loaded.archives[1]->gameOverState, GameOverState::None);
    EXPECT_EQ(loaded.archiveID, -1);
    EXPECT_EQ(loaded.diamonds, 15);
    EXPECT_TRUE(loaded.nextStartGameReward);
    ASSERT_NE(loaded.achieveDBData->GetAchieveDataByID(3), nullptr);
    EXPECT_TRUE(loaded.achieveDBData->GetAchieveDataByID(3)->unLock);
    // An ID that no entry has gives null and not a new or default entry, so callers have to test
    // the result before they use it.
    EXPECT_EQ(loaded.achieveDBData->GetAchieveDataByID(4), nullptr);
}

// Covers two more top-level records. The progress is held against a literal, in which SceneFinish
// is 7 and Player is 5, so renumbering that enumeration fails here before it can change the
// meaning of stored progress. The score table is checked by a round trip.
TEST_F(SavedRecordsTest, AchievementProgressAndTheScoreTableRoundTrip) {
    AchieveObject progress;
    auto entry = std::make_shared<AchieveData>();
    entry->ID = 8;
    entry->conditionDatas = {{AchieveType::SceneFinish, 0, 5, 0}, {AchieveType::Player, 65, 1, 0}};
    progress.achieveDBData->achieveDatas = {entry};
    progress.achieveDBData->unlockItemIDs = {10001, 10090};
    const std::string progressText = progress.ToJsonText();
    EXPECT_EQ(progressText,
              R"({"achieveDBData":{"achieveDatas":[{"ID":8,"unLock":false,"conditionDatas":[)"
              R"({"achieveType":7,"unitID":0,"value":5,"goValue":0},)"
              R"({"achieveType":5,"unitID":65,"value":1,"goValue":0}]}],)"
              R"("unlockItemIDs":[10001,10090]}})");
    AchieveObject loadedProgress;
    ASSERT_TRUE(loadedProgress.LoadJsonText(progressText));
    EXPECT_EQ(loadedProgress.ToJsonText(), progressText);

    ScoreDB table;
    // The second line is a default Score, and the test expects Multiply as its calculateType after
    // the trip, so a default that is not simply the absence of a value is covered beside the
    // filled sample line.
    table.scores = {test::SampleScore(), std::make_shared<Score>()};
    const std::string tableText = table.ToJsonText();
    ScoreDB loadedTable;
    ASSERT_TRUE(loadedTable.LoadJsonText(tableText));
    EXPECT_EQ(loadedTable.ToJsonText(), tableText);
    EXPECT_EQ(loadedTable.scores[1]->calculateType, CalculateType::Multiply);
    EXPECT_EQ(loadedTable.scores[0]->scorePoint, 250);
}

// Checks a snapshot first as text and then pile by pile. The order within a pile matters, so the
// IDs are compared as sequences: the library must read 10001, 10002, 10001 and the hand 346,
// 10002.
TEST_F(SavedRecordsTest, TheBattleSnapshotRoundTripsWithItsPilesInOrder) {
    SceneObject saved = RichScene();
    const std::string text = saved.ToJsonText();
    SceneObject loaded;
    ASSERT_TRUE(loaded.LoadJsonText(text, kAllCards));
    EXPECT_EQ(loaded.ToJsonText(), text);
    auto ids = [](const ItemDataList& pile) {
        std::vector<int> out;
        for (const auto& card : pile) out.push_back(card->itemID);
        return out;
    };
    EXPECT_EQ(ids(loaded.libraryCardDatas), (std::vector<int>{10001, 10002, 10001}));
    EXPECT_EQ(ids(loaded.handCardDatas), (std::vector<int>{346, 10002}));
    EXPECT_EQ(loaded.handCardDatas[0]->damage, 17);
    EXPECT_EQ(loaded.libraryCardDatas[1]->buffDatas, (std::vector<BuffData>{{5001, 1}}));
    EXPECT_EQ(loaded.librarySummonCardData, nullptr) << "no summon card stays none";
    ASSERT_NE(loaded.discardSummonCardData, nullptr);
    EXPECT_EQ(loaded.discardSummonCardData->itemID, 10003);
    EXPECT_EQ(loaded.gameTurn, 4);
    EXPECT_EQ(loaded.objectID, 12);
    EXPECT_TRUE(loaded.hasBoss);
    EXPECT_EQ(loaded.randomSeeds, saved.randomSeeds);
    EXPECT_EQ(Bits(loaded.playerStatus->GetDataList()[0]->value), Bits(12.5f));

    // The index by column is not part of the saved text, so it has to be built after a load and
    // before GetSlotData is used. Three columns are asked for although the slots fill columns 0
    // and 1: column 2 then exists but is empty, and (2,0) gives null, as does (5,5) beyond the
    // index.
    loaded.BuildSlotIndex(3);
    EXPECT_EQ(loaded.colSlotDatas.size(), 3u);
    ASSERT_NE(loaded.GetSlotData(1, 0), nullptr);
    EXPECT_EQ(loaded.GetSlotData(1, 0)->unitID, 201);
    EXPECT_EQ(loaded.GetSlotData(1, 0)->unitCardDatas[0]->itemID, 10090);
    ASSERT_NE(loaded.GetSlotData(0, 1), nullptr);
    EXPECT_EQ(loaded.GetSlotData(0, 1)->unitID, -1) << "an empty slot stays empty";
    EXPECT_EQ(loaded.GetSlotData(2, 0), nullptr);
    EXPECT_EQ(loaded.GetSlotData(5, 5), nullptr);
}

// The snapshot's text is written directly, not through the JSON tree; it must
// be the tree's text byte for byte, whatever the values.
TEST_F(SavedRecordsTest, TheSnapshotTextIsTheTreesTextExactly) {
    SceneObject scene = RichScene();
    // RichScene already has one player entry, so these 17 follow it from index 1 on. Negating 0.0f
    // gives -0.0f, and tripling the largest float overflows to infinity, so the derived fields add
    // cases that the list itself does not hold.
    for (float f : kAwkwardFloats) {
        DataPtr d = scene.playerStatus->AddData(DataType::Attribute, 1000, f);
        d->multiple = -f;
        d->weight = f * 3;
        d->valueType = ValueType::SpecialValue;
        d->skillID = INT_MIN;
        d->skillIDCondition = INT_MAX;
    }
    scene.playerStatus->GetDataList()[0]->strValue = "plain text";
    // The quote, the backslash and the tab must be escaped in JSON, while the two bytes of the
    // last letter are valid UTF-8. The next line has 0xff and 0xfe, which never occur in valid
    // UTF-8, so there both writers must treat broken bytes alike.
    scene.playerStatus->GetDataList()[1]->strValue = "a \"quote\", a \\ and\ta tab, caf\xc3\xa9";
    scene.playerStatus->GetDataList()[2]->strValue = std::string("broken \xff\xfe bytes");
    // From here on, records are made null one by one: a status entry, a slot, a slot's status, a
    // library card. The direct writer has to handle each as the tree does, including the commas
    // around an entry that is left out.
    scene.playerStatus->GetDataList().push_back(nullptr);
    scene.playerStatus->effectiveType = EffectiveType::RandomEffective;
    scene.playerStatus->randomCount = 3;
    scene.playerStatus->removeOthers = true;
    scene.slotDatas.push_back(nullptr);
    scene.slotDatas[0]->unitStatus = nullptr;
    scene.libraryCardDatas.push_back(nullptr);
    scene.librarySummonCardData = Card(10002, 2, -3);
    scene.discardSummonCardData = nullptr;
    EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
    // A second comparison is needed because without a player status none of the entries prepared
    // above are written any more.
    scene.playerStatus = nullptr;
    EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
    EXPECT_EQ(SceneObject().ToJsonText(), SaveJson::Dump(ToJson(SceneObject())));

    // Numbers JSON cannot hold are written as the tree writes them, with its
    // warning.
    SceneObject odd;
    odd.playerStatus->AddData(DataType::Attribute, 1050, std::numeric_limits<float>::infinity());
    odd.playerStatus->AddData(DataType::Attribute, 1050, std::nanf(""));
    engine::LogCapture log;
    EXPECT_EQ(odd.ToJsonText(), SaveJson::Dump(ToJson(odd)));
    // Four warnings come from two values, infinity and NaN, each written twice: once by ToJsonText
    // and once by the tree for the comparison.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

// Most saved effects (one per backpack card) have the conditions, chance and
// trigger time of a new effect; one that differs from it in any of these is
// written as its own fields say, also between two that do not.
TEST_F(SavedRecordsTest, AnEffectIsWrittenAsEveryFieldBeforeItsStatusSays) {
    // Each change touches one thing that comes before the status in an effect's text. The first
    // changes nothing and shows that three plain effects already match, so a later failure points
    // at its own change.
    const std::vector<std::function<void(Effect&)>> changes = {
        [](Effect&) {},
        [](Effect& e) { e.auraConditions = nullptr; },
        [](Effect& e) { e.triggerConditions = nullptr; },
        [](Effect& e) { e.auraConditions->isOnlySelfCondition = false; },
        [](Effect& e) { e.auraConditions->conditionOperation = ConditionOperation::Or; },
        [](Effect& e) { e.triggerConditions->conditionOperation = ConditionOperation::AndRemove; },
        [](Effect& e) { e.triggerConditions->AddCondition(std::make_shared<Condition>()); },
        [](Effect& e) { e.chance = 37.5f; },
        [](Effect& e) { e.chance = -100.0f; },
        [](Effect& e) { e.chanceAttributeType = AttributeType::CardLevel; },
        [](Effect& e) { e.triggerTime.unitType = UnitType::Self; },
        [](Effect& e) { e.triggerTime.triggerState = TriggerState::LevelUp; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        ArchiveObject object;
        // The changed effect sits in the middle: the one before it shows that plain effects are
        // still written as such, and the one after it that nothing of the changed effect carries
        // over. The three differ in card and level, so a text taken from the wrong neighbour would
        // be noticed too.
        object.archive->itemEffects = {CardEffect(1001, 0), CardEffect(1002, 2),
                                       CardEffect(1003, 1)};
        changes[i](*object.archive->itemEffects[1]);
        EXPECT_EQ(object.ToJsonText(), SaveJson::Dump(ToJson(object))) << "change " << i;
    }
}

// Records written again (every turn) come out as their fields say, also when
// they differ from a record written before only in a float's sign or in the
// last bit, and numbers JSON cannot hold keep their warning every time.
TEST_F(SavedRecordsTest, RepeatedRecordsAreWrittenAsTheirOwnFieldsSay) {
    SceneObject scene;
    // 0.0f and -0.0f are equal under ==, and nextafter(1.0f, 2.0f) is the float directly above
    // 1.0f. A writer that recognised earlier records by comparing floats, or by rounded text,
    // would mix these up. The list ends with 1.0f and 0.0f again, so values seen earlier return.
    for (float f : {0.0f, -0.0f, 1.0f, std::nextafter(1.0f, 2.0f), 1.0f, 0.0f}) {
        // Each value is added twice, and the whole scene is written after every addition. The
        // status thus grows to 12 entries, and the early ones are written again in each later
        // text.
        for (int round = 0; round < 2; ++round) {
            scene.playerStatus->AddData(DataType::Attribute, 1000, f);
            EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene))) << f;
        }
    }
    scene.playerStatus->GetDataList()[0]->multiple = -0.0f;
    scene.playerStatus->GetDataList()[1]->weight = 2.0f;
    scene.playerStatus->GetDataList()[2]->strValue = "text";
    EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));

    SceneObject odd;
    odd.playerStatus->AddData(DataType::Attribute, 1050, std::numeric_limits<float>::infinity());
    engine::LogCapture log;
    odd.ToJsonText();
    odd.ToJsonText();
    // One infinite value saved twice gives two warnings: having written the same record before
    // must not silence the second. Just ToJsonText runs here, so the tree writer adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// Cards written again (every turn, in every pile) come out as their numbers
// say: cards that differ from one written before in any one number, cards
// with buffs beside cards without, and the extremes of every number.
TEST_F(SavedRecordsTest, RepeatedCardsAreWrittenAsTheirOwnNumbersSay) {
    // Takes the four numbers independently, unlike Card above, which derives the maximum level and
    // a buff from the level. That lets the rows below differ in exactly one number.
    auto card = [](int itemID, int level, int maxLevel, int damage) {
        auto data = std::make_shared<ItemData>();
        data->itemID = itemID;
        data->cardLevel = level;
        data->maxCardLevel = maxLevel;
        data->damage = damage;
        return data;
    };
    SceneObject scene;
    // The rows after the first change one number of {10001, 1, 3, 0} at a time: the ID, the level,
    // the maximum level, then the damage to 5 and to -5. The last two rows hold the ends of int
    // and four zeros.
    const std::vector<std::array<int, 4>> numbers = {{10001, 1, 3, 0},
                                                     {10002, 1, 3, 0},
                                                     {10001, 2, 3, 0},
                                                     {10001, 1, 4, 0},
                                                     {10001, 1, 3, 5},
                                                     {10001, 1, 3, -5},
                                                     {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
                                                     {0, 0, 0, 0}};
    // In the second round the same numbers arrive in new objects. The library grows at its end and
    // the hand at its front, so the two piles hold the cards in opposite orders and each card
    // meets different neighbours in the text.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [itemID, level, maxLevel, damage] : numbers) {
            scene.libraryCardDatas.push_back(card(itemID, level, maxLevel, damage));
            scene.handCardDatas.insert(scene.handCardDatas.begin(),
                                       card(itemID, level, maxLevel, damage));
            EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)))
                << itemID << " " << level << " " << maxLevel << " " << damage;
        }
    }
    // The same numbers with buffs, and a summon card, beside those without.
    auto buffed = card(10001, 1, 3, 0);
    buffed->buffDatas = {{3001, 2}};
    scene.discardCardDatas = {buffed, card(10001, 1, 3, 0)};
    scene.librarySummonCardData = card(10002, 1, 3, 0);
    scene.discardSummonCardData = buffed;
    EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
    // The discard pile and the discard summon card point at this same object, so clearing its
    // buffs changes both places at once. The card must now be written like the plain one although
    // it had buffs in the text before.
    buffed->buffDatas.clear();
    EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
    // Changes a card that has already been written many times, in place and through the same
    // pointer. Its text must follow the numbers it has now, not the object's identity.
    scene.libraryCardDatas[0]->damage = 7;
    EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
}

// The score table's text is written directly too, field for field as its
// tree: texts to escape, missing lines, conditions and results.
TEST_F(SavedRecordsTest, TheScoreTableTextIsTheTreesTextExactly) {
    // The four lines of the table are a sample with awkward content, a null line, a line without a
    // result and a default line. Texts to escape, null conditions and extreme numbers all sit in
    // the first, so a mismatch in the later ones points at an absent part.
    ScoreDB table;
    ScorePtr rich = test::SampleScore();
    rich->name = "a \"quote\", a \\ and\ta tab, caf\xc3\xa9";
    rich->icon = std::string("broken \xff bytes");
    rich->lockIcon = "Locked";
    rich->steamID = "ACH_7";
    rich->unlockUnit = true;
    rich->unLock = true;
    rich->conditions.push_back(nullptr);
    auto extreme = std::make_shared<AchieveCondition>();
    extreme->unitID = INT_MIN;
    extreme->value = INT_MAX;
    extreme->goValue = -1;
    rich->conditions.push_back(extreme);
    for (float f : kAwkwardFloats) rich->result->AddData(DataType::Attribute, 1000, f);
    ScorePtr noResult = test::SampleScore();
    noResult->result = nullptr;
    table.scores = {rich, nullptr, noResult, std::make_shared<Score>()};
    EXPECT_EQ(table.ToJsonText(), SaveJson::Dump(ToJson(table)));
    EXPECT_EQ(ScoreDB().ToJsonText(), SaveJson::Dump(ToJson(ScoreDB())));
}

// Saves the record, changes it and saves it again: each text is the tree
// writer's, the change shows in the text (an absent entry is left out of
// the text, as the tree leaves it out), and a save with nothing changed
// gives the same text. Returns the text before the change.
template <class Record, class Change>
std::string ExpectTextFollows(Record& record, std::string_view what, const Change& change) {
    // The first save has to come before the change: it gives the writer the chance to keep
    // something from the old record, which is what the later comparisons are meant to catch.
    const std::string before = record.ToJsonText();
    EXPECT_EQ(before, SaveJson::Dump(ToJson(record)));
    change(record);
    const std::string after = record.ToJsonText();
    // The name of a change steers this check. Adding a null entry leaves the text as it was, so a
    // name that contains "absent" skips the demand for a difference. A new change that adds a null
    // needs the word in its name; a change that must show in the text must not have it.
    if (what.find("absent") == std::string_view::npos) {
        EXPECT_NE(after, before);
    }
    EXPECT_EQ(after, SaveJson::Dump(ToJson(record)));
    EXPECT_EQ(record.ToJsonText(), after) << "saved again unchanged";
    return before;
}

// A table saved again after a change anywhere in one line has that change in
// its text: every field of a line, of its conditions and of its result, lines
// that come, go or change places, with the lines around kept as they were.
TEST_F(SavedRecordsTest, TheScoreTableTextFollowsEveryChangeOfALine) {
    using Change = std::function<void(ScoreDB&)>;
    // Picks the middle of the three lines, so each change has an unchanged line before and after
    // it. data then reaches the first entry of that line's result.
    auto line = [](ScoreDB& t) -> Score& { return *t.scores[1]; };
    auto data = [&](ScoreDB& t) -> Data& { return *line(t).result->list[0]; };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"name", [&](ScoreDB& t) { line(t).name = "Other"; }},
        {"name to escape", [&](ScoreDB& t) { line(t).name = "a \"quote\""; }},
        {"ID", [&](ScoreDB& t) { line(t).ID = 8; }},
        {"icon", [&](ScoreDB& t) { line(t).icon = "icon"; }},
        {"lockIcon", [&](ScoreDB& t) { line(t).lockIcon = "lock"; }},
        {"desc", [&](ScoreDB& t) { line(t).desc = ""; }},
        {"steamID", [&](ScoreDB& t) { line(t).steamID = "ACH_1"; }},
        {"condition kind",
         [&](ScoreDB& t) { line(t).conditions[0]->achieveType = AchieveType::Player; }},
        {"condition victory",
         [&](ScoreDB& t) { line(t).conditions[0]->victoryType = VictoryType(1); }},
        {"condition clearance",
         [&](ScoreDB& t) { line(t).conditions[0]->clearanceType = ClearanceType(1); }},
        {"condition test",
         [&](ScoreDB& t) { line(t).conditions[0]->valueOperation = ValueOperation::LessThan; }},
        {"condition unit", [&](ScoreDB& t) { line(t).conditions[0]->unitID = 86; }},
        {"condition value", [&](ScoreDB& t) { line(t).conditions[0]->value = 5; }},
        {"condition goal", [&](ScoreDB& t) { line(t).conditions[0]->goValue = 10; }},
        {"condition update",
         [&](ScoreDB& t) { line(t).conditions[0]->updateValueType = UpdateValueType::Accumulate; }},
        {"condition clear",
         [&](ScoreDB& t) { line(t).conditions[0]->clearValueType = ClearValueType::None; }},
        {"a condition more",
         [&](ScoreDB& t) { line(t).conditions.push_back(std::make_shared<AchieveCondition>()); }},
        {"an absent condition",
         [&](ScoreDB& t) { line(t).conditions.insert(line(t).conditions.begin(), nullptr); }},
        {"no conditions", [&](ScoreDB& t) { line(t).conditions.clear(); }},
        {"result kind", [&](ScoreDB& t) { data(t).affectType = AffectType::Target; }},
        {"result data", [&](ScoreDB& t) { data(t).dataType = DataType::Attribute; }},
        {"result ID", [&](ScoreDB& t) { data(t).ID = 10091; }},
        {"result value kind", [&](ScoreDB& t) { data(t).valueType = ValueType::ValueFixed; }},
        {"result value", [&](ScoreDB& t) { data(t).value = 0.5f; }},
        {"result minus zero", [&](ScoreDB& t) { data(t).value = -0.0f; }},
        {"result skill", [&](ScoreDB& t) { data(t).skillID = 3; }},
        {"result skill condition", [&](ScoreDB& t) { data(t).skillIDCondition = 4; }},
        {"result text", [&](ScoreDB& t) { data(t).strValue = std::string(2, 'x'); }},
        {"result multiple", [&](ScoreDB& t) { data(t).multiple = 2.0f; }},
        {"result weight", [&](ScoreDB& t) { data(t).weight = 3.0f; }},
        {"result entry more",
         [&](ScoreDB& t) { line(t).result->AddData(DataType::Attribute, 1000, 1); }},
        {"result entry absent", [&](ScoreDB& t) { line(t).result->list.push_back(nullptr); }},
        {"result effective", [&](ScoreDB& t) { line(t).result->effectiveType = EffectiveType(1); }},
        {"result random count", [&](ScoreDB& t) { line(t).result->randomCount = 2; }},
        {"result removes others", [&](ScoreDB& t) { line(t).result->removeOthers = true; }},
        {"no result", [&](ScoreDB& t) { line(t).result = nullptr; }},
        {"isAchievement", [&](ScoreDB& t) { line(t).isAchievement = false; }},
        {"unlockUnit", [&](ScoreDB& t) { line(t).unlockUnit = true; }},
        {"unLock", [&](ScoreDB& t) { line(t).unLock = true; }},
        {"scoreType", [&](ScoreDB& t) { line(t).scoreType = ScoreType::UseCondition; }},
        {"updateValueType",
         [&](ScoreDB& t) { line(t).updateValueType = UpdateValueType::Accumulate; }},
        {"calculateType", [&](ScoreDB& t) { line(t).calculateType = CalculateType::Multiply; }},
        {"scoreMergeType", [&](ScoreDB& t) { line(t).scoreMergeType = ScoreMergeType::None; }},
        {"value", [&](ScoreDB& t) { line(t).value = 12; }},
        {"scorePoint", [&](ScoreDB& t) { line(t).scorePoint = -1; }},
        {"lines change places", [&](ScoreDB& t) { std::swap(t.scores[0], t.scores[1]); }},
        {"a line goes", [&](ScoreDB& t) { t.scores.erase(t.scores.begin()); }},
        {"an absent line", [&](ScoreDB& t) { t.scores.insert(t.scores.begin(), nullptr); }},
        {"a line more", [&](ScoreDB& t) { t.scores.push_back(test::SampleScore()); }},
    };
    // Each change gets a new table, so the changes do not depend on one another, nor on their
    // order in the list. The snapshot test below does the opposite and piles its changes up on one
    // scene.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        ScoreDB table;
        table.scores = {test::SampleScore(), test::SampleScore(), test::SampleScore()};
        // The outer lines get IDs of their own because the three samples are otherwise alike. Were
        // two of them equal, swapping them would leave the text the same and the demand for a
        // difference would fail.
        table.scores[0]->ID = 1;
        table.scores[2]->ID = 3;
        ExpectTextFollows(table, what, change);
    }
    // A number that is not finite is reported at every save, as it is written.
    ScoreDB odd;
    odd.scores = {test::SampleScore()};
    odd.scores[0]->result->AddData(DataType::Attribute, 1000, std::nanf(""));
    engine::LogCapture log;
    odd.ToJsonText();
    odd.ToJsonText();
    // The NaN is written by two saves and no tree text is made here, hence two warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// The snapshot saved turn after turn, its statuses changed a little each
// time: each text is the tree's, whether an entry changes in place (any one
// field, or only a float's sign), comes, goes or moves, a status moves to
// another slot or is gone, or the slots themselves come and go.
TEST_F(SavedRecordsTest, TheSnapshotTextFollowsEveryChangeOfAStatus) {
    using Change = std::function<void(SceneObject&)>;
    // Returns the list itself by reference, so the changes below act on the scene and not on a
    // copy. The same holds for unit, which reaches the list of a slot's unit and so needs both the
    // slot and its status to be present.
    auto player = [](SceneObject& s) -> std::vector<DataPtr>& { return s.playerStatus->list; };
    auto unit = [](SceneObject& s, size_t slot) -> std::vector<DataPtr>& {
        return s.slotDatas[slot]->unitStatus->list;
    };
    auto entry = [](int id, float value) { return MakeData(DataType::Attribute, id, value); };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"a middle entry's value", [&](SceneObject& s) { player(s)[2]->value = 40; }},
        {"the first entry's ID", [&](SceneObject& s) { player(s)[0]->ID = 3009; }},
        {"the last entry's kind",
         [&](SceneObject& s) { player(s).back()->affectType = AffectType::Target; }},
        {"a value's sign only", [&](SceneObject& s) { player(s)[1]->value = -0.0f; }},
        {"a multiple", [&](SceneObject& s) { player(s)[3]->multiple = 2.5f; }},
        {"a weight", [&](SceneObject& s) { player(s)[3]->weight = 1.0f; }},
        {"a skill", [&](SceneObject& s) { player(s)[4]->skillID = 77; }},
        {"a skill condition", [&](SceneObject& s) { player(s)[4]->skillIDCondition = -2; }},
        {"a value kind", [&](SceneObject& s) { player(s)[0]->valueType = ValueType::ValueFixed; }},
        {"a data kind", [&](SceneObject& s) { player(s)[1]->dataType = DataType::Unit; }},
        {"an entry more at the end", [&](SceneObject& s) { player(s).push_back(entry(3100, 1)); }},
        {"an entry more in front",
         [&](SceneObject& s) { player(s).insert(player(s).begin(), entry(3101, 2)); }},
        {"an entry goes", [&](SceneObject& s) { player(s).erase(player(s).begin() + 3); }},
        {"the last entry goes", [&](SceneObject& s) { player(s).pop_back(); }},
        {"entries change places", [&](SceneObject& s) { std::swap(player(s)[0], player(s)[5]); }},
        {"an entry with text", [&](SceneObject& s) { player(s)[2]->strValue = "a \"quote\""; }},
        {"its text changes", [&](SceneObject& s) { player(s)[2]->strValue = "other"; }},
        {"an absent entry", [&](SceneObject& s) { player(s)[1] = nullptr; }},
        {"a value JSON cannot hold",
         [&](SceneObject& s) { player(s)[3]->value = std::numeric_limits<float>::infinity(); }},
        {"it is a number again", [&](SceneObject& s) { player(s)[3]->value = 4; }},
        {"the status's own fields", [&](SceneObject& s) { s.playerStatus->randomCount = 2; }},
        {"a unit's entry", [&](SceneObject& s) { unit(s, 2).front()->value = 9; }},
        {"units change slots",
         [&](SceneObject& s) {
             // Slot 1 is in column 0 and slot 2 is the occupied one in column 1, so their statuses
             // differ and the swap must show in the text. The Status objects themselves move, with
             // unchanged content.
             std::swap(s.slotDatas[1]->unitStatus, s.slotDatas[2]->unitStatus);
         }},
        {"one status in two slots",
         [&](SceneObject& s) { s.slotDatas[3]->unitStatus = s.slotDatas[2]->unitStatus; }},
        {"an absent status", [&](SceneObject& s) { s.slotDatas[1]->unitStatus = nullptr; }},
        {"the player's status absent", [&](SceneObject& s) { s.playerStatus = nullptr; }},
        {"the player's status back",
         [&](SceneObject& s) {
             // An earlier change in the list set this pointer to null, so a new Status has to be
             // made before an entry can be added. The writer then meets a new object in the place
             // of the one it wrote before.
             s.playerStatus = std::make_shared<Status>();
             s.playerStatus->AddData(DataType::Attribute, 3002, 1);
         }},
        {"a slot goes", [&](SceneObject& s) { s.slotDatas.erase(s.slotDatas.begin()); }},
        {"an absent slot",
         [&](SceneObject& s) { s.slotDatas.insert(s.slotDatas.begin(), nullptr); }},
        {"a slot more",
         [&](SceneObject& s) { s.slotDatas.push_back(std::make_shared<SlotData>()); }},
        {"a status emptied", [&](SceneObject& s) { unit(s, 2).clear(); }},
        {"it fills again",
         [&](SceneObject& s) {
             // Slot 2 is still the slot the test began with: one slot was removed from the front
             // and a null one was put there afterwards, which restored the indexes. Slot 3 shares
             // its status since an earlier change, so these entries appear in both slots.
             for (int i = 0; i < 4; ++i) unit(s, 2).push_back(entry(2000 + i, i));
         }},
    };
    SceneObject scene = RichScene();
    // Five entries join the one from RichScene, giving indexes 0 to 5. The values are the
    // remainders by 7, and 3003 is a multiple of 7, so entry 1 starts at 0. The change named "a
    // value's sign only" needs that zero: it sets -0.0f there, and with another start it would
    // change more than the sign.
    for (int id = 3003; id < 3008; ++id)
        scene.playerStatus->AddData(DataType::Attribute, id, id % 7);
    // Gives each slot three entries whose values depend on its column: 0, 1, 2 in column 0 and 1,
    // 2, 3 in column 1. This way statuses in different columns do not look alike.
    for (const SlotDataPtr& slot : scene.slotDatas)
        for (int i = 0; i < 3; ++i)
            slot->unitStatus->AddData(DataType::Attribute, 2040 + i, slot->coord.x + i);
    engine::LogCapture log;
    // One after another on the same snapshot, so that every change meets the
    // text of the turn before it.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The scene is kept from one change to the next, so the order of the list matters: "it is
        // a number again" follows an infinite value, and "it fills again" follows an emptied
        // status. A change inserted in the middle can shift the indexes that later ones use.
        ExpectTextFollows(scene, what, change);
    }
    // Two battles' snapshots written in turn: neither takes the other's text.
    SceneObject other = RichScene();
    // The second scene starts from the same RichScene content but gets its own entry, and the two
    // are then saved alternately. Much of their text is the same, which is the situation in which
    // text kept from one could slip into the other.
    other.playerStatus->AddData(DataType::Attribute, 3003, 5);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(other.ToJsonText(), SaveJson::Dump(ToJson(other)));
        EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
    }
}

// The values of a snapshot's entries change from turn to turn while the
// rest of each entry stands: each turn's text is the tree's whatever the
// values become (whole or not, signs, extremes, a length of text that grows
// or shrinks), in entries whose other fields are plain or not, and an entry
// whose value comes back to an earlier one is written as it says.
TEST_F(SavedRecordsTest, TheSnapshotTextFollowsEveryValueOfAnEntry) {
    // Three entries are used so that a value's text sits at the start, in the middle and at the
    // end of a list. The first has otherwise plain fields, the second has extremes in nearly every
    // other field, and the third is of another data type.
    SceneObject scene;
    DataPtr plain = scene.playerStatus->AddData(DataType::Attribute, 3002, 0);
    DataPtr rich = scene.playerStatus->AddData(DataType::Attribute, 1050, 0);
    rich->affectType = AffectType::Target;
    rich->valueType = ValueType::SpecialValue;
    rich->skillID = INT_MIN;
    rich->skillIDCondition = 77;
    rich->multiple = -0.0f;
    rich->weight = 1e-38f;
    DataPtr last = scene.playerStatus->AddData(DataType::Unit, 201, 0);
    std::vector<float> values = kAwkwardFloats;
    // Appends short whole numbers and their returns: 0 comes back after 3, so an entry meets an
    // earlier value again, and the text shrinks and grows between 3 and 123456.789.
    values.insert(values.end(), {0.0f, 3.0f, 0.0f, -3.0f, 123456.789f});
    for (size_t turn = 0; turn < values.size(); ++turn) {
        SCOPED_TRACE(turn);
        // The three entries walk through the 22 values differently: forwards, backwards, and in
        // steps of 7. As 7 and 22 share no factor, the third also takes each value once. On turn
        // 1, for example, it takes values[7], which is -0.0f, while the first entry takes
        // values[1].
        plain->value = values[turn];
        rich->value = values[values.size() - 1 - turn];
        last->value = values[(turn * 7) % values.size()];
        EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene)));
    }
    // A value JSON cannot hold, between finite ones, keeps its warning.
    engine::LogCapture log;
    for (float v : {5.0f, std::numeric_limits<float>::infinity(), 5.0f, 6.5f}) {
        plain->value = v;
        EXPECT_EQ(scene.ToJsonText(), SaveJson::Dump(ToJson(scene))) << v;
    }
    // Only the infinite turn warns, once for ToJsonText and once for the tree. The return to 5.0f
    // afterwards must add no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// The achievement progress saved again after any change has that change in
// its text: each field of an entry and of its conditions, entries that come,
// go or change places, the cards unlocked, the whole record gone and back.
TEST_F(SavedRecordsTest, TheProgressTextFollowsEveryChange) {
    using Change = std::function<void(AchieveObject&)>;
    // Picks the middle one of three entries, with ID 2, and condition below picks the first of its
    // two conditions. Unchanged text therefore stands on both sides of what is altered.
    auto entry = [](AchieveObject& p) -> AchieveData& { return *p.achieveDBData->achieveDatas[1]; };
    auto condition = [&](AchieveObject& p) -> ConditionData& { return entry(p).conditionDatas[0]; };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"ID", [&](AchieveObject& p) { entry(p).ID = 9; }},
        {"unLock", [&](AchieveObject& p) { entry(p).unLock = true; }},
        {"condition kind",
         [&](AchieveObject& p) { condition(p).achieveType = AchieveType::Player; }},
        {"condition unit", [&](AchieveObject& p) { condition(p).unitID = 86; }},
        {"condition value", [&](AchieveObject& p) { condition(p).value = 3; }},
        {"condition goal", [&](AchieveObject& p) { condition(p).goValue = 5; }},
        {"a condition more", [&](AchieveObject& p) { entry(p).conditionDatas.push_back({}); }},
        {"no conditions", [&](AchieveObject& p) { entry(p).conditionDatas.clear(); }},
        {"entries change places",
         [&](AchieveObject& p) {
             std::swap(p.achieveDBData->achieveDatas[0], p.achieveDBData->achieveDatas[1]);
         }},
        {"an entry goes",
         [&](AchieveObject& p) {
             p.achieveDBData->achieveDatas.erase(p.achieveDBData->achieveDatas.begin());
         }},
        {"an absent entry",
         [&](AchieveObject& p) { p.achieveDBData->achieveDatas.push_back(nullptr); }},
        {"an unlocked card more",
         [&](AchieveObject& p) { p.achieveDBData->unlockItemIDs.push_back(10091); }},
        {"an unlocked card other",
         [&](AchieveObject& p) { p.achieveDBData->unlockItemIDs[0] = 1; }},
        {"no record", [&](AchieveObject& p) { p.achieveDBData = nullptr; }},
    };
    // Builds the same progress anew on each call, with no objects shared between calls. The test
    // needs that twice per change: for the record it alters and for an untouched one afterwards.
    auto made = [] {
        AchieveObject progress;
        for (int id : {1, 2, 3}) {
            auto achieve = std::make_shared<AchieveData>();
            achieve->ID = id;
            achieve->conditionDatas = {{AchieveType::Clearance, 65, 2, 0},
                                       {AchieveType::BattleVictory, 0, 1, 0}};
            progress.achieveDBData->achieveDatas.push_back(achieve);
        }
        progress.achieveDBData->unlockItemIDs = {10090};
        return progress;
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        AchieveObject progress = made();
        const std::string before = ExpectTextFollows(progress, what, change);
        // After the changed progress was saved, a newly built one with the old content must give
        // the old text again. This catches a writer that keeps the last text and takes a similar
        // record for the changed one.
        EXPECT_EQ(made().ToJsonText(), before) << "and back as it was";
    }
}

// The progress read back right after it was saved is what reading its text
// gives (the same fields, absent entries left out, the same refusal of a kind
// of condition that names no value) and shares nothing with the record that
// was saved; a text this thread did not save last is read as it says.
TEST_F(SavedRecordsTest, TheProgressSavedLastReadsBackAsItsTextAndSharesNothing) {
    // Writes the record's fields straight through RecordText, without ToJsonText. Looking at a
    // record in this test is then not itself a save, which matters because the test is about the
    // text saved last.
    auto directText = [](const AchieveObject& p) {
        return RecordText::OneRecordText("achieveDBData", p.achieveDBData,
                                         &RecordText::AchieveDBDataText);
    };
    auto sample = [] {
        AchieveObject progress;
        for (int id : {4, 7}) {
            auto achieve = std::make_shared<AchieveData>();
            achieve->ID = id;
            achieve->unLock = id == 7;
            achieve->conditionDatas = {{AchieveType::SceneFinish, 0, 5, 2},
                                       {AchieveType::Player, 65, 1, 0}};
            progress.achieveDBData->achieveDatas.push_back(achieve);
        }
        // The null goes between the two entries, so the order becomes ID 4, null, ID 7. That is
        // why the case with the unknown condition kind uses achieveDatas[2] for the entry with ID
        // 7.
        progress.achieveDBData->achieveDatas.insert(
            progress.achieveDBData->achieveDatas.begin() + 1, nullptr);
        progress.achieveDBData->unlockItemIDs = {10001, 10090};
        return progress;
    };
    using Change = std::function<void(AchieveObject&)>;
    // A case is a change to the sample and up to one disturbance between saving and reading:
    // another save, or an edit of the text. With both flags false, the text read is the one saved
    // last.
    struct Case {
        const char* what;
        Change change;         // of the sample before it is saved
        bool savedAgainAfter;  // another progress is saved before the read
        bool editedText;       // the saved text is changed before the read
    };
    const Case cases[] = {
        {"as saved", [](AchieveObject&) {}, false, false},
        {"no entries and no cards",
         [](AchieveObject& p) {
             p.achieveDBData->achieveDatas.clear();
             p.achieveDBData->unlockItemIDs.clear();
         },
         false, false},
        {"an entry without conditions",
         [](AchieveObject& p) { p.achieveDBData->achieveDatas[0]->conditionDatas.clear(); }, false,
         false},
        {"a kind of condition that names no value",
         [](AchieveObject& p) {
             p.achieveDBData->achieveDatas[2]->conditionDatas[1].achieveType =
                 static_cast<AchieveType>(9999);
         },
         false, false},
        {"no record", [](AchieveObject& p) { p.achieveDBData = nullptr; }, false, false},
        {"another progress saved since", [](AchieveObject&) {}, true, false},
        {"the text edited since", [](AchieveObject&) {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AchieveObject saved = sample();
        c.change(saved);
        std::string text = saved.ToJsonText();
        // Saving an empty progress makes that the last one saved. The older text must then be read
        // for what it says, not answered from the record that was saved after it.
        if (c.savedAgainAfter) (void)AchieveObject{}.ToJsonText();
        if (c.editedText) {
            // The search finds the first condition of entry 4, whose value is 5. The text replaced
            // and its replacement are both 9 characters long, so the edited text keeps its length
            // and differs in a single digit; length alone cannot tell it from the saved one.
            const size_t at = text.find("\"value\":5");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 9, "\"value\":6");
        }
        AchieveObject parsed;
        engine::LogCapture parseLog;
        // The general record reader gives the reference here, and LoadJsonText below has to match
        // it in result, in number of log lines and in content. The line count is taken before the
        // second capture starts, so the two reads are counted separately.
        const bool parsedOk = SaveJson::LoadRecord(text, "achievement progress", parsed);
        const size_t parseLines = parseLog.Lines().size();

        engine::LogCapture log;
        AchieveObject loaded;
        EXPECT_EQ(loaded.LoadJsonText(text), parsedOk);
        EXPECT_EQ(log.Lines().size(), parseLines);
        EXPECT_EQ(directText(loaded), directText(parsed));
        ASSERT_EQ(loaded.achieveDBData == nullptr, parsed.achieveDBData == nullptr);
        if (!loaded.achieveDBData) continue;
        const auto& entries = loaded.achieveDBData->achieveDatas;
        ASSERT_EQ(entries.size(), parsed.achieveDBData->achieveDatas.size());
        // The sample has a null entry, but the text leaves it out. A copy taken straight from the
        // saved record would bring it back, and this check and the size comparison above would
        // both notice.
        for (const AchieveDataPtr& entry : entries) EXPECT_NE(entry, nullptr);
        // In the case without a record there is nothing left on the saved side that could be
        // shared, so the checks on sharing end here.
        if (!saved.achieveDBData) continue;
        for (const AchieveDataPtr& entry : entries)
            for (const AchieveDataPtr& original : saved.achieveDBData->achieveDatas)
                EXPECT_NE(entry, original);
        // Progress made on the saved record afterwards is not in the one read.
        const std::string read = directText(loaded);
        for (const AchieveDataPtr& original : saved.achieveDBData->achieveDatas)
            if (original && !original->conditionDatas.empty())
                original->conditionDatas[0].value = 77;
        saved.achieveDBData->unlockItemIDs.push_back(1);
        EXPECT_EQ(directText(loaded), read);
    }
}

// The run, the history of runs and the achievement progress are written
// directly too: every field as their trees, with absent records left out,
// texts to escape and awkward numbers.
TEST_F(SavedRecordsTest, TheRunAndHistoryTextsAreTheTreesTextsExactly) {
    // One run gathers the texts to escape and the null entries of customs, backpack, scores and
    // effects, and is then used both alone and inside the history. The two writers of a run are
    // thus held against the same difficult content.
    ArchivePtr rich = RichArchive();
    rich->time = "a \"quote\", a \\ and\ta tab, caf\xc3\xa9";
    rich->customs.push_back(nullptr);
    rich->customs[0]->name = std::string("broken \xff bytes");
    rich->itemEffects.push_back(nullptr);
    rich->scores.push_back(nullptr);
    // Takes away the parts inside one effect: the aura conditions, the status, and the data of its
    // first trigger condition, with a null condition added after it. Dropping the trigger
    // conditions as a whole would hide the last two, so noTrigger below does that separately.
    EffectPtr bare = RichEffect(2.5f);
    bare->auraConditions = nullptr;
    bare->triggerConditions->list.push_back(nullptr);
    bare->triggerConditions->list[0]->data = nullptr;
    bare->status = nullptr;
    rich->enemyEffects.push_back(bare);
    EffectPtr noTrigger = RichEffect(-0.0f);
    noTrigger->triggerConditions = nullptr;
    rich->enemyEffects.push_back(noTrigger);
    ArchivePtr noStatus = RichArchive();
    noStatus->playerStatus = nullptr;

    ArchiveObject run;
    run.archive = rich;
    EXPECT_EQ(run.ToJsonText(), SaveJson::Dump(ToJson(run)));
    // A run record without a run is also something the writer must handle, and it must give the
    // tree's text for it.
    run.archive = nullptr;
    EXPECT_EQ(run.ToJsonText(), SaveJson::Dump(ToJson(run)));

    ArchiveDB history;
    history.archives = {rich, nullptr, noStatus, std::make_shared<Archive>()};
    history.archiveID = INT_MIN;
    history.unlockUnitIDs = {86, 109, INT_MAX};
    history.nextGameEffects = {CardEffect(10003, 1), nullptr, RichEffect(1e-38f)};
    auto entry = std::make_shared<AchieveData>();
    entry->ID = 3;
    entry->unLock = true;
    entry->conditionDatas = {{AchieveType::Clearance, 65, 2, 0},
                             {AchieveType::Player, -1, INT_MIN, 7}};
    history.achieveDBData->achieveDatas = {entry, nullptr, std::make_shared<AchieveData>()};
    history.achieveDBData->unlockItemIDs = {10090, 10001};
    history.diamonds = 15;
    history.nextStartGameReward = true;
    EXPECT_EQ(history.ToJsonText(), SaveJson::Dump(ToJson(history)));
    EXPECT_EQ(ArchiveDB().ToJsonText(), SaveJson::Dump(ToJson(ArchiveDB())));

    AchieveObject progress;
    // Both records now point at the same progress data, which is written once inside the history
    // and once alone. Setting history's pointer to null below does not touch this one, so each has
    // to be cleared by itself.
    progress.achieveDBData = history.achieveDBData;
    EXPECT_EQ(progress.ToJsonText(), SaveJson::Dump(ToJson(progress)));
    history.achieveDBData = nullptr;
    progress.achieveDBData = nullptr;
    EXPECT_EQ(history.ToJsonText(), SaveJson::Dump(ToJson(history)));
    EXPECT_EQ(progress.ToJsonText(), SaveJson::Dump(ToJson(progress)));

    // The achievement table, which is copied through its text.
    AchieveDB table;
    auto achieve = std::make_shared<Achieve>();
    static_cast<Achieve&>(*achieve) = *test::SampleScore();
    achieve->lockIcon = "a \"locked\" icon";
    achieve->conditions.push_back(nullptr);
    auto noResult = std::make_shared<Achieve>();
    noResult->result = nullptr;
    table.achieves = {achieve, nullptr, noResult};
    table.unlockItemIDs = {10090, INT_MIN};
    table.maxHardLevel = 5;
    // The versions are zero, 1.25, which is exact in binary, and 0.1, which is not, so the
    // shortest and the longer forms of a float are both compared.
    for (float version : {0.0f, 1.25f, 0.1f}) {
        table.version = version;
        std::string text;
        // The writer is a temporary that ends with this statement, and the text is read after
        // that. The next test shows the same rule for a named writer: its string is complete after
        // Finish or once the writer is gone.
        RecordText(text).AchieveDBText(table);
        EXPECT_EQ(text, SaveJson::Dump(ToJson(table)));
    }
}

// A text is made in place at the end of the string it goes to: whatever the
// string held stays before it, a text longer than the string's storage
// moves with it, what a writer writes after Finish follows, and writers on
// two strings at once keep to their own.
TEST_F(SavedRecordsTest, TextsAreWrittenAfterWhatTheirStringHeld) {
    const ArchivePtr archive = RichArchive();
    const std::string runText = SaveJson::Dump(ToJson(*archive));
    const std::vector<RandomSeed> seeds = {{1, 2}, {-3, 4}};
    const std::string seedsText = R"([{"key":1,"buf":2},{"key":-3,"buf":4}])";
    // The case named "room for part of the text" reserves 1000 characters. This assertion makes
    // sure that the run's text really outgrows that, so the string has to move while it is being
    // written; with a short run the case would prove nothing.
    ASSERT_GT(runText.size(), 4096u);
    struct Case {
        const char* what;
        std::string held;
        size_t reserved;
    };
    const std::vector<Case> cases = {
        {"an empty string", "", 0},
        {"a short text", "ab", 0},
        {"room for part of the text", "{", 1000},
        {"room for all of it", "[", 1 << 20},
        {"a long text", std::string(40000, 'x'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = c.held;
        out.reserve(c.reserved);
        {
            RecordText writer(out);
            writer.ArchiveText(*archive);
            // WrittenSince(0) gives what this writer has produced so far, without the characters
            // the string held before. For the held text "ab" it must start at the record's brace
            // and not at the a.
            EXPECT_EQ(writer.WrittenSince(0), runText);
            // Finish comes before the string itself is looked at. The writer can go on afterwards:
            // the seeds written next follow directly after the run.
            writer.Finish();
            EXPECT_EQ(out, c.held + runText);
            writer.RandomSeedsText(seeds);
            // After Finish the count starts again, so it must equal the length of the seeds' text
            // alone and not that of the run and the seeds together.
            EXPECT_EQ(writer.Written(), seedsText.size());
        }
        EXPECT_EQ(out, c.held + runText + seedsText);
        // A new writer on a string that is already filled must append to it. The string now ends
        // with a second copy of the run, and the parts before it are unchanged.
        RecordText(out).ArchiveText(*archive);
        EXPECT_EQ(out, c.held + runText + seedsText + runText);
    }

    std::string first = "1:";
    std::string second = "2:";
    {
        // The calls alternate between a long text and a short one, so state kept outside the
        // writers would mix the two. The strings are compared after the block, when both writers
        // have ended.
        RecordText one(first);
        RecordText two(second);
        for (int round = 0; round < 3; ++round) {
            one.ArchiveText(*archive);
            two.RandomSeedsText(seeds);
        }
    }
    EXPECT_EQ(first, "1:" + runText + runText + runText);
    EXPECT_EQ(second, "2:" + seedsText + seedsText + seedsText);
}

// Holds a table's Copy against a reference made by writing the table as text and reading that
// back. Equal content is half of it: each copy must also own its records, since progress is
// entered into copies and must reach neither the table nor a later copy.
TEST_F(SavedRecordsTest, AchievementTableCopiesAreItsTextReadBackAndShareNothing) {
    auto text = [](const AchieveDB& db) {
        std::string out;
        RecordText(out).AchieveDBText(db);
        return out;
    };
    AchieveDB table;
    auto achieve = std::make_shared<Achieve>();
    static_cast<Achieve&>(*achieve) = *test::SampleScore();
    achieve->lockIcon = "locked";
    achieve->unLock = true;
    achieve->result->removeOthers = true;
    achieve->result->AddData(DataType::Attribute, 1050, 2.5f)->strValue = "free text";
    // The line without a result makes sure that copying does not depend on that pointer being set,
    // and that the copy has two achievements like its source.
    auto noResult = std::make_shared<Achieve>();
    noResult->result = nullptr;
    table.achieves = {achieve, noResult};
    table.unlockItemIDs = {10090};
    table.maxHardLevel = 3;
    table.version = 1.25f;
    // This is read by the general reader and not by Copy, so it serves as an independent reference
    // for the first two copies. After the table is changed, a new reference has to be made, which
    // changedBack is.
    AchieveDB readBack;
    ASSERT_TRUE(SaveJson::LoadRecord(text(table), "achievement table", readBack));

    // Each copy is what the table's text reads back, however often it is made.
    const AchieveDBPtr first = table.Copy();
    ASSERT_EQ(first->achieves.size(), 2u);
    EXPECT_EQ(text(*first), text(readBack));
    EXPECT_EQ(first->achieves[0]->result->list.back()->strValue, "free text");
    EXPECT_TRUE(first->achieves[0]->result->removeOthers);
    // Progress made on one copy is not in the next.
    first->achieves[0]->conditions[0]->value = 99;
    // These edits reach three depths: a condition, an entry of the result and the achievement
    // itself. A copy that shared records at any of these depths would carry the edit into the
    // second copy, and the text comparison would fail.
    first->achieves[0]->result->list[0]->value = 5;
    first->achieves[0]->unLock = false;
    const AchieveDBPtr second = table.Copy();
    EXPECT_EQ(text(*second), text(readBack));
    // Compares addresses as well as text, because two copies could hold the same values and still
    // share the objects behind them.
    EXPECT_NE(second->achieves[0], first->achieves[0]);
    EXPECT_NE(second->achieves[0]->conditions[0], first->achieves[0]->conditions[0]);
    EXPECT_NE(second->achieves[0]->result, first->achieves[0]->result);
    // A changed table gives copies of the change.
    achieve->conditions[0]->value = 6;
    AchieveDB changedBack;
    ASSERT_TRUE(SaveJson::LoadRecord(text(table), "achievement table", changedBack));
    const AchieveDBPtr third = table.Copy();
    EXPECT_EQ(third->achieves[0]->conditions[0]->value, 6);
    EXPECT_EQ(text(*third), text(changedBack));
    // Guards the checks above it: if the change of the table had no effect on the text, a stale
    // copy would also have passed them.
    EXPECT_NE(text(*third), text(readBack));
}

// A table the scenes share is copied as its text reads back, whatever was
// copied in between: another shared table, a table of another text, or the
// same table again; each copy its own.
TEST_F(SavedRecordsTest, CopiesOfASharedAchievementTableAreItsTextReadBack) {
    auto text = [](const AchieveDB& db) {
        std::string out;
        RecordText(out).AchieveDBText(db);
        return out;
    };
    // Builds tables that differ in a number and a note but are alike otherwise. The null
    // achievement is left out of the text, so a copy has one achievement where the table's list
    // has two entries, which the size check below relies on.
    auto table = [](int value, const char* note) {
        auto db = std::make_shared<AchieveDB>();
        auto achieve = std::make_shared<Achieve>();
        static_cast<Achieve&>(*achieve) = *test::SampleScore();
        achieve->conditions[0]->value = value;
        achieve->result->AddData(DataType::Attribute, 1050, 2.5f)->strValue = note;
        db->achieves = {achieve, nullptr};
        db->unlockItemIDs = {10090};
        db->maxHardLevel = value;
        return db;
    };
    const std::shared_ptr<const AchieveDB> first = table(3, "first");
    const std::shared_ptr<const AchieveDB> second = table(4, "second");
    const std::shared_ptr<AchieveDB> local = table(5, "local");
    struct Step {
        const char* what;
        std::shared_ptr<const AchieveDB> shared;  // null: local.Copy()
    };
    // The order covers a repeat straight away, a return after another shared table, and a return
    // after a table copied with Copy. A copier that remembers its last source must notice each of
    // these switches and still give new records on the repeats.
    const Step steps[] = {
        {"the first shared table", first}, {"it again", first},
        {"another shared table", second},  {"the first again", first},
        {"a table not shared", nullptr},   {"the first after it", first},
        {"the second after it", second},   {"the second again", second},
    };
    // Holds on to the copies made so far. Were they released, a later copy could be placed at the
    // same address, and comparing pointers would no longer say whether two copies are distinct.
    std::vector<AchieveDBPtr> copies;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const AchieveDB& source = step.shared ? *step.shared : *local;
        AchieveDB readBack;
        ASSERT_TRUE(SaveJson::LoadRecord(text(source), "achievement table", readBack));
        const AchieveDBPtr copy =
            step.shared ? AchieveDB::CopyOfShared(step.shared) : local->Copy();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(text(*copy), text(readBack));
        ASSERT_EQ(copy->achieves.size(), 1u);
        for (const AchieveDBPtr& earlier : copies) {
            EXPECT_NE(copy, earlier);
            EXPECT_NE(copy->achieves[0], earlier->achieves[0]);
            EXPECT_NE(copy->achieves[0]->conditions[0], earlier->achieves[0]->conditions[0]);
        }
        // Progress made on this copy is in no later one.
        copy->achieves[0]->conditions[0]->value = 99;
        copy->achieves[0]->unLock = !copy->achieves[0]->unLock;
        copies.push_back(copy);
    }
    // With no table to copy, the result is an empty table and not null, so the caller can use it
    // without a check.
    EXPECT_EQ(AchieveDB::CopyOfShared(nullptr)->achieves.size(), 0u);
}

// After ClearAll the player's status still exists but is empty, as the test reads its count
// through the pointer. The summon card becomes null, while the three random streams and the turn
// number stay, so clearing the board does not restart the random numbers.
TEST_F(SavedRecordsTest, ClearAllKeepsOnlyTheRandomStreamsAndTheCounters) {
    SceneObject scene = RichScene();
    scene.ClearAll();
    EXPECT_EQ(scene.playerStatus->Count(), 0u);
    EXPECT_TRUE(scene.playerBuffDatas.empty());
    EXPECT_TRUE(scene.slotDatas.empty());
    EXPECT_TRUE(scene.libraryCardDatas.empty() && scene.discardCardDatas.empty() &&
                scene.handCardDatas.empty() && scene.equippedCardDatas.empty() &&
                scene.playerCardDatas.empty());
    EXPECT_EQ(scene.discardSummonCardData, nullptr);
    EXPECT_EQ(scene.randomSeeds.size(), 3u);
    EXPECT_EQ(scene.gameTurn, 4);
}

TEST_F(SavedRecordsTest, SlotsOutsideTheBoardOrDoubledAreLeftOutOfTheIndex) {
    SceneObject scene;
    // With two columns, the first slot is good, the second has the same place, the third is at
    // column 4 and the last at column -1. That makes three errors, one per slot left out. The
    // first element names std::tuple because the braces after it take their type from it.
    for (auto [col, row, unit] : {std::tuple{0, 0, 1}, {0, 0, 2}, {4, 0, 3}, {-1, 0, 4}}) {
        auto slot = std::make_shared<SlotData>();
        slot->coord = {col, row};
        slot->unitID = unit;
        scene.slotDatas.push_back(slot);
    }
    engine::LogCapture log;
    scene.BuildSlotIndex(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    ASSERT_NE(scene.GetSlotData(0, 0), nullptr);
    EXPECT_EQ(scene.GetSlotData(0, 0)->unitID, 1) << "the first slot at a place is kept";
    EXPECT_EQ(scene.GetSlotData(4, 0), nullptr);
}

TEST_F(SavedRecordsTest, LoadingOverwritesOnlyTheFieldsTheTextHolds) {
    // Fields missing from the text keep what the record held: the hand stays at two cards and
    // hasBoss stays true. A missing field and a null one differ, though: the second load names
    // discardSummonCardData as null, and that does remove the card.
    SceneObject scene = RichScene();
    ASSERT_TRUE(
        scene.LoadJsonText(R"({"gameTurn":9,"librarySummonCardData":{"itemID":5}})", kAllCards));
    EXPECT_EQ(scene.gameTurn, 9);
    ASSERT_NE(scene.librarySummonCardData, nullptr);
    // The summon card was null before this load, so the reader had to create one. Its text holds
    // just the ID.
    EXPECT_EQ(scene.librarySummonCardData->itemID, 5);
    EXPECT_TRUE(scene.hasBoss);
    EXPECT_EQ(scene.handCardDatas.size(), 2u);
    ASSERT_TRUE(scene.LoadJsonText(R"({"discardSummonCardData":null})", kAllCards));
    EXPECT_EQ(scene.discardSummonCardData, nullptr);

    ArchiveDB db;
    db.diamonds = 3;
    ASSERT_TRUE(db.LoadJsonText(R"({"archiveID":5})"));
    EXPECT_EQ(db.archiveID, 5);
    EXPECT_EQ(db.diamonds, 3);
}

// Empty text means that there is no save yet, so the load fails without a log line. Other
// unreadable text, such as "{oops", fails as well but is reported as an error, which the test of
// refused texts checks.
TEST_F(SavedRecordsTest, EmptyTextIsNothingStoredAndSaysNothing) {
    engine::LogCapture log;
    ArchiveObject run;
    SceneObject scene;
    ArchiveDB db;
    EXPECT_FALSE(run.LoadJsonText("", kAllCards));
    EXPECT_FALSE(scene.LoadJsonText("", kAllCards));
    EXPECT_FALSE(db.LoadJsonText(""));
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Each record kind, loaded from text into a populated record.
struct RecordKind {
    const char* name;
    std::function<std::string()> populated;  // the text of a populated record
    std::function<bool(const std::string& populated, const std::string& text, std::string& after)>
        load;
};

template <class T, class... Check>
RecordKind Kind(const char* name, std::function<T()> make, Check... check) {
    // Both functions keep their own copies of make and the checks, so a RecordKind outlives the
    // call that made it. The load function builds a new populated record each time and does not
    // use the text passed as its first argument, so one case cannot affect the next.
    return {name, [make] { return make().ToJsonText(); },
            [make, check...](const std::string&, const std::string& text, std::string& after) {
                T record = make();
                bool ok = record.LoadJsonText(text, check...);
                // The record is written out even when the load failed. The test of refused texts
                // needs exactly that, to show that a failed load left the record as it was.
                after = record.ToJsonText();
                return ok;
            }};
}

// The order here must match the rows of specific in the next test: row 0 holds faults of a run,
// row 1 those of a snapshot, and so on. The names are not free labels either, because the test
// looks for them in the log lines.
std::vector<RecordKind> AllKinds() {
    return {
        Kind<ArchiveObject>(
            "run",
            [] {
                ArchiveObject o;
                o.archive = RichArchive();
                return o;
            },
            kAllCards),
        Kind<SceneObject>(
            "battle snapshot", [] { return RichScene(); }, kAllCards),
        Kind<ArchiveDB>("archive of runs",
                        [] {
                            ArchiveDB db;
                            db.archives = {RichArchive()};
                            db.diamonds = 4;
                            return db;
                        }),
        Kind<AchieveObject>("achievement progress",
                            [] {
                                AchieveObject o;
                                o.achieveDBData->unlockItemIDs = {1, 2};
                                return o;
                            }),
        Kind<ScoreDB>("score table",
                      [] {
                          ScoreDB t;
                          t.scores = {test::SampleScore()};
                          return t;
                      }),
    };
}

TEST_F(SavedRecordsTest, UnreadableTextIsRefusedAndABadFieldIsSkippedWithOneLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    // These texts cannot be read as a record by any of the kinds. The last one opens 100000 lists,
    // which has to end in an ordinary refusal and not exhaust the stack.
    const std::vector<Case> common = {
        {"not JSON", "{oops"},
        {"truncated", R"({"archiveID": 3, "archives": [)"},
        {"a list, not an object", "[1, 2]"},
        {"a number", "17"},
        {"null", "null"},
        {"trailing garbage", "{} {}"},
        {"nested deeper than the limit",
         "{\"archives\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    // Per kind, faults in one field: a wrong type, a bad enumeration, a fault
    // deep inside. Each is skipped with one warning naming it.
    const Case unknownField = {"an unknown field", R"({"surprise": 1})"};
    // Each row belongs to the kind at the same position in AllKinds. Every text has a single
    // fault, so exactly one warning is expected. The seed 4294967296, for instance, is 2 to the
    // power of 32 and does not fit a 32-bit int, though it is a valid JSON number.
    const std::vector<std::vector<Case>> specific = {
        {{"wrong type", R"({"archive": {"ID": "forty-two"}})"},
         {"enumeration naming nothing", R"({"archive": {"gameOverState": 9}})"},
         {"fault in the last backpack entry",
          R"({"archive": {"ID": 1, "itemEffects": [{"chance": 5}, {"status": {"list": [{"ID": 1.5}]}}]}})"},
         {"out of range", R"({"archive": {"seed": 4294967296}})"},
         {"flag as number", R"({"archive": {"startGameReward": 1}})"}},
        {{"wrong type", R"({"gameTurn": "3"})"},
         {"summon card not an object", R"({"gameTurn": 2, "librarySummonCardData": 5})"},
         {"bad coord", R"({"slotDatas": [{"coord": {"m_X": 1, "m_Z": 0}}]})"},
         {"pile entry null", R"({"handCardDatas": [null]})"},
         {"buff count fraction", R"({"playerBuffDatas": [{"buffID": 1, "times": 0.5}]})"}},
        {{"wrong type", R"({"archiveID": "x"})"},
         {"enumeration naming nothing", R"({"archives": [{"archiveState": 4}]})"},
         {"list of the wrong kind", R"({"unlockUnitIDs": [1, "2"]})"},
         {"nested custom wrong", R"({"archives": [{"customs": [{"customType": 7}]}]})"},
         {"flag as text", R"({"nextStartGameReward": "yes"})"}},
        {{"wrong type", R"({"achieveDBData": []})"},
         {"enumeration naming nothing",
          R"({"achieveDBData": {"achieveDatas": [{"conditionDatas": [{"achieveType": 8}]}]}})"},
         {"ids not numbers", R"({"achieveDBData": {"unlockItemIDs": ["a"]}})"},
         {"unlock as number", R"({"achieveDBData": {"achieveDatas": [{"unLock": 0}]}})"},
         {"unknown nested field", R"({"achieveDBData": {"extra": 1}})"}},
        {{"wrong type", R"({"scores": {}})"},
         {"enumeration naming nothing", R"({"scores": [{"scoreType": 11}]})"},
         {"condition wrong", R"({"scores": [{"conditions": [{"value": "x"}]}]})"},
         {"result wrong", R"({"scores": [{"result": {"list": 3}}]})"},
         {"value fraction", R"({"scores": [{"value": 2.5}]})"}},
    };
    std::vector<RecordKind> kinds = AllKinds();
    // Compares the number of rows only. A new kind needs both an entry in AllKinds and a row at
    // the same position above, and swapped rows would show up as failures in the loop.
    ASSERT_EQ(kinds.size(), specific.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        const std::string before = kinds[k].populated();
        std::vector<Case> fieldFaults = specific[k];
        fieldFaults.push_back(unknownField);
        for (const Case& c : fieldFaults) {
            SCOPED_TRACE(std::string(kinds[k].name) + ": " + c.what);
            engine::LogCapture log;
            std::string after;
            // A bad field does not make the load fail: it returns true and leaves one warning that
            // names the kind and says that something was skipped. So a single damaged value does
            // not cost the player the whole save.
            EXPECT_TRUE(kinds[k].load(before, c.text, after));
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
            EXPECT_NE(log.Lines()[0].text.find(kinds[k].name), std::string::npos)
                << log.Lines()[0].text;
            EXPECT_NE(log.Lines()[0].text.find("skipped"), std::string::npos)
                << log.Lines()[0].text;
        }
        for (const Case& c : common) {
            SCOPED_TRACE(std::string(kinds[k].name) + ": " + c.what);
            engine::LogCapture log;
            std::string after;
            // Here the load fails as a whole, with an error in place of the warning. The text
            // before and after must be the same, so the reader may not fill the record until it
            // knows that the text can be read.
            EXPECT_FALSE(kinds[k].load(before, c.text, after));
            EXPECT_EQ(after, before) << "nothing of a refused record is taken";
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_NE(log.Lines()[0].text.find(kinds[k].name), std::string::npos)
                << log.Lines()[0].text;
        }
    }
}

// Records are read again and again from the texts they had before: each read
// gives what its own text holds, records read from one text share nothing,
// and a text at fault says so at every read.
TEST_F(SavedRecordsTest, ReadingATextAgainGivesItsRecordAndItsLogLinesAgain) {
    // Gives the loaded ID, or -2 when the load was refused. The field is set to -1 beforehand, so
    // a load that succeeded without reading the ID would give -1 and could not pass for either
    // outcome.
    const auto archiveID = [](const std::string& text) {
        ArchiveDB db;
        db.archiveID = -1;
        return db.LoadJsonText(text) ? db.archiveID : -2;
    };
    const auto idText = [](int id) { return R"({"archiveID":)" + std::to_string(id) + "}"; };
    // More texts in between than are ever kept, and back.
    std::vector<int> order = {5, 6, 5, 5, 6};
    // Adds twice as many different texts as the reader keeps: for a limit of n, the IDs run from 7
    // to 6 + 2n. Texts 5 and 6 have been pushed out by then, and the IDs appended below ask for
    // them again, so both kept and dropped texts are read.
    for (int id = 7; id < 7 + 2 * static_cast<int>(SaveJson::kKeptTrees); ++id) order.push_back(id);
    order.insert(order.end(), {5, 6, 7, 5});
    for (int id : order) EXPECT_EQ(archiveID(idText(id)), id);

    struct Case {
        const char* what;
        std::string text;
        bool loads;
        engine::LogLevel level;
    };
    const Case faults[] = {
        {"a field skipped", R"({"archiveID":8,"surprise":1})", true, engine::LogLevel::Warning},
        {"unreadable", R"({"archiveID":8,)", false, engine::LogLevel::Error},
    };
    for (const Case& c : faults) {
        // Three reads of the same faulty text must each give the same result and one log line. If
        // the second read were answered from what was kept without its messages, the line would be
        // missing here.
        for (int read = 0; read < 3; ++read) {
            SCOPED_TRACE(std::string(c.what) + ", read " + std::to_string(read));
            engine::LogCapture log;
            EXPECT_EQ(archiveID(c.text), c.loads ? 8 : -2);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, c.level);
        }
    }

    ScoreDB table;
    table.scores = {test::SampleScore(), std::make_shared<Score>()};
    const std::string tableText = table.ToJsonText();
    ScoreDB first;
    ASSERT_TRUE(first.LoadJsonText(tableText));
    // Alters the records of the first read before the second is made. If both shared their lines,
    // the change would appear in the second table, which must instead give the original text.
    first.scores[0]->value = 99;
    first.scores[0]->conditions.clear();
    ScoreDB second;
    ASSERT_TRUE(second.LoadJsonText(tableText));
    EXPECT_EQ(second.ToJsonText(), tableText);
    // Shows that the edits did change the first table, without which the comparison before it
    // would prove nothing.
    EXPECT_NE(first.ToJsonText(), tableText);
}

TEST_F(SavedRecordsTest, BackpackCardsNoTableKnowsAreLeftOutWithOneLine) {
    ArchiveObject saved;
    saved.archive = RichArchive();
    // Unknown cards stand between and after known ones, one with a level and one without. The two
    // that remain must keep their order, 10001 and then 10002.
    saved.archive->itemEffects = {CardEffect(10001, 0), CardEffect(99999, 2), CardEffect(10002, 1),
                                  CardEffect(88888, 0)};
    const std::set<int> known = {10001, 10002};
    CardCheck check = [&](int id) { return known.count(id) != 0; };

    engine::LogCapture log;
    ArchiveObject loaded;
    ASSERT_TRUE(loaded.LoadJsonText(saved.ToJsonText(), check));
    ASSERT_EQ(loaded.archive->itemEffects.size(), 2u);
    EXPECT_EQ(loaded.archive->itemEffects[0]->status->GetItemID(), 10001);
    EXPECT_EQ(loaded.archive->itemEffects[1]->status->GetItemID(), 10002);
    EXPECT_EQ(loaded.archive->ID, 42) << "the rest of the run loads";
    ASSERT_EQ(log.Lines().size(), 1u);
    // One line names both missing cards in the order of the backpack, separated by a comma, so
    // several unknown cards do not flood the log.
    EXPECT_NE(log.Lines()[0].text.find("99999, 88888"), std::string::npos) << log.Lines()[0].text;

    // Effects that name no card (coins) are never taken for unknown cards.
    ArchiveObject coins;
    // The entry of this effect is an Attribute and not an Item, so there is no card ID to look up.
    // The check knows just two cards and would turn away whatever it was asked about beyond them,
    // so the effect survives only if it is not asked.
    coins.archive->itemEffects = {RichEffect(150)};
    ArchiveObject loadedCoins;
    ASSERT_TRUE(loadedCoins.LoadJsonText(coins.ToJsonText(), check));
    EXPECT_EQ(loadedCoins.archive->itemEffects.size(), 1u);
}

TEST_F(SavedRecordsTest, SnapshotCardsNoTableKnowsAreLeftOutWithOneLine) {
    SceneObject saved = RichScene();
    saved.librarySummonCardData = Card(77777);
    // Everything but 10002, 346 and the summon card 77777.
    CardCheck check = [](int id) { return id != 10002 && id != 346 && id != 77777; };
    engine::LogCapture log;
    SceneObject loaded;
    ASSERT_TRUE(loaded.LoadJsonText(saved.ToJsonText(), check));
    EXPECT_EQ(loaded.libraryCardDatas.size(), 2u);
    EXPECT_TRUE(loaded.handCardDatas.empty());
    EXPECT_EQ(loaded.librarySummonCardData, nullptr);
    ASSERT_NE(loaded.discardSummonCardData, nullptr);
    EXPECT_EQ(loaded.gameTurn, 4);
    // The cards left out come from the piles and from a summon card, yet they share one line. The
    // loader therefore has to gather them over the whole snapshot before it reports.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("10002"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("77777"), std::string::npos);
}

TEST_F(SavedRecordsTest, NumbersAndTextsJsonCannotHoldStillSaveAReadableRecord) {
    ArchiveObject saved;
    // The two last bytes are not valid UTF-8, which a strict JSON writer answers with an
    // exception. Saving must not end that way, because the run would then not be stored at all.
    saved.archive->time = std::string("20261231\xff\xfe");
    saved.archive->playerStatus->AddData(DataType::Attribute, 1050, 0);
    saved.archive->playerStatus->GetDataList()[0]->value = std::numeric_limits<float>::infinity();
    saved.archive->playerStatus->AddData(DataType::Attribute, 3002, 0);
    saved.archive->playerStatus->GetDataList()[1]->value = std::nanf("");
    engine::LogCapture log;
    std::string text;
    ASSERT_NO_THROW(text = saved.ToJsonText());
    // At least two warnings are expected, for the infinity and the NaN. The count is left open
    // upwards because the broken text may add one of its own.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2u);
    ArchiveObject loaded;
    // What was written has to be readable again with a usable number in each place: infinity comes
    // back as the largest float and NaN as 0. Of the text, just the eight good characters are
    // compared, so the test does not fix what stands for the broken bytes.
    ASSERT_TRUE(loaded.LoadJsonText(text, kAllCards));
    EXPECT_EQ(loaded.archive->playerStatus->GetDataList()[0]->value,
              std::numeric_limits<float>::max());
    EXPECT_EQ(loaded.archive->playerStatus->GetDataList()[1]->value, 0.0f);
    EXPECT_EQ(loaded.archive->time.substr(0, 8), "20261231");
}

// The check the run uses: the scene registry's card table.
class TableCardCheckTest : public test::EngineFixture {
protected:
    // The order matters: the hooks are reset before the scene query is set, and both the query and
    // the folder of fixture content are in place before the DataManager is added. Put the
    // component first and it would start under the settings left from before.
    void SetUp() override {
        EngineFixture::SetUp();
        DataHooks::Reset();
        DataHooks::SetMainSceneQuery([] { return true; });
        DataManager::SetContentDir(std::filesystem::path(TOVRAN_FIXTURES_DIR) / "content");
        world = engine::GameObject::Create("World");
        world->AddComponent<DataManager>();
    }
    // The engine is shut down first, while the hooks and the folder this fixture set are still in
    // force. Then the folder goes back to the regular content, since it is shared by the whole
    // test program and would otherwise stay on the fixtures for later tests.
    void TearDown() override {
        EngineFixture::TearDown();
        DataHooks::Reset();
        DataManager::SetContentDir(std::filesystem::path(TOVRAN_CONTENT_DIR));
    }
    engine::GameObject* world = nullptr;
};

TEST_F(TableCardCheckTest, KnowsTheCardsOfTheLoadedTable) {
    // The check can be empty, so it is asserted before it is called. The two known IDs come from
    // the fixture's card table and 99999 is not in it, which shows that the check looks cards up
    // and does not accept just any number.
    CardCheck check = SaveJson::TableCardCheck();
    ASSERT_TRUE(check) << "the fixture content has a card table";
    EXPECT_TRUE(check(10001));
    EXPECT_TRUE(check(10090));
    EXPECT_FALSE(check(99999));
}

}  // namespace
}  // namespace tovran
