/*
 * Checks how game data tables answer lookups by identifier, position and name, using the records
 * the shared fixture loads. Tests built on RegistryLookup fetch a table from the registry through
 * Table, query it, and compare the answer with literal values, so these expectations and the
 * fixture's records have to change together. Where a list may be longer than the part of interest,
 * only its leading entries are compared. Two tables the registry does not hold are loaded
 * directly, and the last test fills a table by hand without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/BackPackDB.h"
#include "data/BuffDB.h"
#include "data/CustomDB.h"
#include "data/DialogDB.h"
#include "data/DifficultyDB.h"
#include "data/EffectDB.h"
#include "data/ImageDB.h"
#include "data/InteractObjectDB.h"
#include "data/ItemDB.h"
#include "data/ObjectEventDB.h"
#include "data/SceneDB.h"
#include "data/ShopDB.h"
#include "data/SkillDB.h"
#include "data/UnitDB.h"
#include "engine/core/Log.h"
#include "registry_fixture.h"

namespace tovran {
namespace {

class RegistryLookup : public testing::RegistryFixture {
protected:
    // The base set-up has to run first, because the registry checked below comes from it. A failed
    // ASSERT here is fatal, so GoogleTest skips the test body instead of running it against tables
    // that did not load.
    void SetUp() override {
        RegistryFixture::SetUp();
        DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
        ASSERT_TRUE(Registry().IsLoaded());
    }
    // Fetches a table by its type. The tests dereference the result straight away, so T has to be
    // a type the registry holds; ImageDB and ObjectEventDB are not, and are loaded through their
    // own LoadDB instead.
    template <class T>
    std::shared_ptr<T> Table() {
        return Registry().GetDB<T>();
    }
};

// Reduces a list of record pointers to their identifiers so that order and content can be compared
// in one expectation. A null record becomes -999 rather than being skipped or dereferenced, so it
// keeps its place and shows up in the failure message.
template <class List>
std::vector<int> Ids(const List& list) {
    std::vector<int> ids;
    for (const auto& r : list) ids.push_back(r ? r->ID : -999);
    return ids;
}

// When two records share an ID, the lookup by ID returns the later one, but the lookup by position
// reports where the earlier one sits. For 11001 the ID gives "CardName11001b", while index 3 leads
// back to "CardName11001". Going from ID to index to record can therefore end at a different
// record than going by ID directly.
TEST_F(RegistryLookup, LaterDuplicateWinsTheIndexEarlierOneThePosition) {
    auto items = Table<ItemDB>();
    ASSERT_NE(items->GetItemByID(11001), nullptr);
    EXPECT_EQ(items->GetItemByID(11001)->name, "CardName11001b");
    EXPECT_EQ(items->GetIndexByItemID(11001), 3);
    EXPECT_EQ(items->GetItemByIndex(3)->name, "CardName11001");

    auto skills = Table<SkillDB>();
    EXPECT_EQ(skills->GetSkillByID(1)->name, "Strike II");
    EXPECT_EQ(skills->GetIndexBySkillID(1), 0);
    EXPECT_EQ(skills->GetSkillByIndex(0)->name, "Strike");

    auto buffs = Table<BuffDB>();
    // The capture has to exist before the lookup, since the line it looks for is written during
    // the GetBuffByID call.
    engine::LogCapture log;
    ASSERT_NE(buffs->GetBuffByID(1), nullptr);
    EXPECT_TRUE(log.Contains(" GetBuffByID = 1"));
    EXPECT_EQ(buffs->GetBuffByID(1)->name, "BuffName1b");
}

TEST_F(RegistryLookup, AbsentIdentifiersGiveNullOrTheTablesPosition) {
    const int absent = 424242;
    EXPECT_EQ(Table<ItemDB>()->GetItemByID(absent), nullptr);
    EXPECT_EQ(Table<UnitDB>()->GetUnitByID(absent), nullptr);
    EXPECT_EQ(Table<SkillDB>()->GetSkillByID(absent), nullptr);
    EXPECT_EQ(Table<BuffDB>()->GetBuffByID(absent), nullptr);
    EXPECT_EQ(Table<EffectDB>()->GetEffectByID(absent), nullptr);
    EXPECT_EQ(Table<SceneDB>()->GetSceneByID(absent), nullptr);
    EXPECT_EQ(Table<ShopDB>()->GetShopByID(absent), nullptr);
    EXPECT_EQ(Table<DifficultyDB>()->GetDifficultyByID(absent), nullptr);
    EXPECT_EQ(Table<CustomDB>()->GetCustomByID(absent), nullptr);
    EXPECT_EQ(Table<BackPackDB>()->GetBackPackByID(absent), nullptr);
    EXPECT_EQ(Table<DialogDB>()->GetDialogByID(absent), nullptr);
    EXPECT_EQ(Table<InteractObjectDB>()->GetInteractObjectByID(absent), nullptr);

    // The calls are wrapped in lambdas so that one loop can run them and tag each failure with its
    // table's name. The last two entries search a sublist, by ability type and by filter, rather
    // than a whole table.
    const std::pair<const char*, std::function<int()>> positions[] = {
        {"ItemDB", [&] { return Table<ItemDB>()->GetIndexByItemID(absent); }},
        {"UnitDB", [&] { return Table<UnitDB>()->GetIndexByUnitID(absent); }},
        {"SkillDB", [&] { return Table<SkillDB>()->GetIndexBySkillID(absent); }},
        {"EffectDB", [&] { return Table<EffectDB>()->GetIndexByEffectID(absent); }},
        {"SceneDB", [&] { return Table<SceneDB>()->GetIndexByID(absent); }},
        {"DifficultyDB", [&] { return Table<DifficultyDB>()->GetIndexByDifficultyID(absent); }},
        {"CustomDB", [&] { return Table<CustomDB>()->GetIndexByCustomID(absent); }},
        {"BackPackDB", [&] { return Table<BackPackDB>()->GetIndexByBackPackID(absent); }},
        {"DialogDB", [&] { return Table<DialogDB>()->GetIndexByDialogID(absent); }},
        {"InteractObjectDB",
         [&] { return Table<InteractObjectDB>()->GetIndexByInteractObjectID(absent); }},
        {"ability list",
         [&] { return Table<ItemDB>()->GetAbilityItemIndexByID(CardAbilityType::Attack, absent); }},
        {"filter list",
         [&] { return Table<SkillDB>()->GetFilterSkillIndexByID("attack", absent); }},
    };
    // Paired with positions by index, so both arrays must grow together and in the same order. The
    // tables disagree on what a missing ID yields: -1 can't be mistaken for a row, but 0 is also
    // the position of the first record. Where 0 is returned, a caller has to check that the ID
    // exists, for example by testing the matching lookup by ID for null.
    const int expected[] = {-1, 0, 0, -1, 0, -1, -1, 0, 0, -1, 0, 0};
    for (size_t i = 0; i < std::size(positions); ++i)
        EXPECT_EQ(positions[i].second(), expected[i]) << positions[i].first;

    // Present identifiers, for contrast.
    EXPECT_EQ(Table<UnitDB>()->GetIndexByUnitID(202), 2);
    EXPECT_EQ(Table<SceneDB>()->GetIndexByID(2), 1);
    EXPECT_EQ(Table<DifficultyDB>()->GetIndexByDifficultyID(2), 1);
    EXPECT_EQ(Table<InteractObjectDB>()->GetIndexByInteractObjectID(2), 1);
}

TEST_F(RegistryLookup, PositionsOutsideAListGiveNullAndALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(Table<ItemDB>()->GetItemByIndex(99), nullptr);
    EXPECT_EQ(Table<UnitDB>()->GetUnitByIndex(-1), nullptr);
    // Position 1 is just past the end, as "defense" holds a single skill.
    EXPECT_EQ(Table<SkillDB>()->GetFilterSkillByIndex("defense", 1), nullptr);
    EXPECT_EQ(Table<SceneDB>()->GetSceneByOrder(2), nullptr);
    // Orders count from zero: this scene has two levels, so order 1 is the last valid one and 2 is
    // already outside.
    EXPECT_EQ(Table<SceneDB>()->GetSceneByID(1)->GetLevelByOrder(2), nullptr);
    // The total is exact, one Error line for each of the five lookups above. An extra error logged
    // by a step on the way, such as GetSceneByID(1), would break it as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
    // The effect lists answer null quietly.
    EXPECT_EQ(Table<EffectDB>()->GetEffectByIndex(EffectActionType::Self, 2), nullptr);
}

TEST_F(RegistryLookup, CardListsKeepTableOrder) {
    auto items = Table<ItemDB>();
    EXPECT_EQ(items->GetMinID(), 10000);  // every card is numbered above it
    // Both records numbered 11001 stay in the list; the duplicate replaces the earlier one only in
    // the lookup by ID.
    EXPECT_EQ(testing::Leading(Ids(items->GetCardsByAbilityType(CardAbilityType::Attack)), 3),
              (std::vector<int>{10001, 11001, 11001}));
    EXPECT_TRUE(items->GetCardsByAbilityType(CardAbilityType::Curse).empty());
    // The position counts within the Attack list, not the table. In {10001, 11001, 11001} the
    // first match is at 1, whereas the same ID sits at 3 in the whole table.
    EXPECT_EQ(items->GetAbilityItemIndexByID(CardAbilityType::Attack, 11001), 1);
    EXPECT_EQ(items->GetAbilityItemByIndex(CardAbilityType::Skill, 0)->ID, 11002);
    // Each entry is a title with the ID appended, not the record's name field, which reads
    // "CardName11001" for the first duplicate. The two duplicates keep separate titles.
    EXPECT_EQ(
        testing::Leading(items->GetAbilityItemNames(CardAbilityType::Attack), 3),
        (std::vector<std::string>{"Slash10001", "Twin Strike11001", "Twin Strike Prime11001"}));
    // One name per record, duplicates included, so a position in the names is also valid in items.
    EXPECT_EQ(items->GetItemNames().size(), items->items.size());
}

TEST_F(RegistryLookup, UnitAndSkillLists) {
    auto units = Table<UnitDB>();
    EXPECT_EQ(testing::Leading(Ids(units->GetPlayers()), 2), (std::vector<int>{101, 105}));
    EXPECT_EQ(units->GetMinID(), 101);
    EXPECT_EQ(units->GetUnitNames()[1], "Wanderer101");
    auto skills = Table<SkillDB>();
    EXPECT_EQ(testing::Leading(Ids(skills->GetSkillsByFilter("attack")), 4),
              (std::vector<int>{1, 3, 4, 1}));
    // Again a position within the filtered list: 4 is third in {1, 3, 4, 1}, hence 2.
    EXPECT_EQ(skills->GetFilterSkillIndexByID("attack", 4), 2);
    EXPECT_EQ(skills->GetFilterSkillNames("defense"), (std::vector<std::string>{"Guard"}));
    EXPECT_EQ(skills->GetSkillNames()[2], "Poison cloud");
    EXPECT_EQ(testing::Leading(Ids(skills->GetBuffSkills()), 1), (std::vector<int>{3}));
}

TEST_F(RegistryLookup, EffectListsByWhereTheyPlay) {
    auto effects = Table<EffectDB>();
    EXPECT_EQ(effects->GetMaxID(), 38);
    EXPECT_EQ(effects->GetEffectNames(),
              (std::vector<std::string>{"None", "slash", "shield", "flame_loop", "card_burst"}));
    // "None" is put in front of the names but is not an entry of the Self list. An effect's slot
    // in the names is therefore one higher than its list index: 38 has index 1, while "card_burst"
    // stands at 2.
    EXPECT_EQ(effects->GetEffectNames(EffectActionType::Self),
              (std::vector<std::string>{"None", "shield", "card_burst"}));
    EXPECT_EQ(effects->GetIndexByEffectID(EffectActionType::Self, 38), 1);
    EXPECT_EQ(effects->GetIndexByEffectID(EffectActionType::Summon, 38), -1);
    EXPECT_EQ(effects->GetEffectByIndex(EffectActionType::LoopEffect, 0)->effectName, "flame_loop");
    EXPECT_EQ(effects->GetIndexByEffectID(2), 2);
    EXPECT_FLOAT_EQ(effects->GetEffectByID(4)->delayTime, 0.25f);
    EXPECT_EQ(effects->GetEffectByID(4)->layerType, LayerType::Back);
    EXPECT_EQ(effects->effectObjectLists.size(), 3u);
}

TEST_F(RegistryLookup, RunTablesAnswerByIdentifierPositionAndName) {
    auto scenes = Table<SceneDB>();
    // Here the number precedes the name, unlike the card and unit names, which end with it.
    EXPECT_EQ(testing::Leading(scenes->GetSceneNames(), 2),
              (std::vector<std::string>{"1Forest", "2Ruins"}));
    EXPECT_EQ(scenes->monsterPercent, 40);
    auto forest = scenes->GetSceneByID(1);
    EXPECT_EQ(forest->maxCol, 4);
    EXPECT_EQ(forest->levels.size(), 2u);
    EXPECT_EQ(forest->bossAudioClips, (std::vector<std::string>{"boss1"}));
    EXPECT_EQ(forest->GetLevelByOrder(1)->effects[0]->status->list[0]->ID, 202);
    EXPECT_EQ(testing::Leading(Table<DifficultyDB>()->GetDifficultyNames(), 2),
              (std::vector<std::string>{"Normal", "Hard"}));
    EXPECT_EQ(Table<CustomDB>()->GetCustomNames()[2], "Fog");
    EXPECT_EQ(testing::Leading(Table<BackPackDB>()->GetBackPackNames(), 2),
              (std::vector<std::string>{"Starter", "Heavy"}));
    EXPECT_EQ(Table<BackPackDB>()->GetBackPackByIndex(1)->ID, 2);
    EXPECT_EQ(Table<BackPackDB>()->replaceEquipID, 10090);
    EXPECT_EQ(testing::Leading(Table<DialogDB>()->GetDialogNames(), 2),
              (std::vector<std::string>{"Old shrine", "Merchant"}));
    auto objects = Table<InteractObjectDB>();
    EXPECT_EQ(testing::Leading(objects->GetInteractObjectNames(), 2),
              (std::vector<std::string>{"Chest", "Altar"}));
    EXPECT_FLOAT_EQ(objects->GetInteractObjectByID(1)->position.x, 1.5f);
    EXPECT_EQ(objects->GetInteractObjectByIndex(0)->openEvent->trigger, "on");
    auto shop = Table<ShopDB>();
    EXPECT_EQ(shop->GetShopByID(1)->shopState, ShopState::Normal);
    EXPECT_EQ(shop->rarelyEquipCostMax, 220);
}

// The first argument selects challenge mode and the second the character. A record is left out if
// it excludes that character or, in challenge mode, is not meant for challenges; the rest are
// grouped by type in table order.
TEST_F(RegistryLookup, CustomDicFiltersByChallengeAndCharacter) {
    auto customs = Table<CustomDB>();
    auto normal = customs->GetCustomDic(false, 105);
    EXPECT_EQ(Ids(normal[CustomType::Positive]), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids(normal[CustomType::Negative]), (std::vector<int>{5}));  // 2 excludes 105
    EXPECT_EQ(Ids(normal[CustomType::Neutral]), (std::vector<int>{3}));

    auto challenge = customs->GetCustomDic(true, 101);
    // All three types are present even when one has no records. The size is checked before the
    // lookups below because operator[] on a standard map would add a missing key and hide its
    // absence.
    EXPECT_EQ(challenge.size(), 3u);
    EXPECT_TRUE(challenge[CustomType::Positive].empty());  // 1 not in challenges, 4 excludes 101
    EXPECT_EQ(Ids(challenge[CustomType::Negative]), (std::vector<int>{2, 5}));
    EXPECT_EQ(Ids(challenge[CustomType::Neutral]), (std::vector<int>{3}));
}

// Clone has to copy every nested level. The edits reach a top-level field, a content string, a
// value four levels down and two whole lists; a copy that shared any of those pointers would let
// the change show through in the table's own record.
TEST_F(RegistryLookup, ClonedDialogueChangesLeaveTheTableAlone) {
    auto dialogs = Table<DialogDB>();
    auto original = dialogs->GetDialogByID(1);
    auto copy = original->Clone();
    copy->state = DialogState::Finish;
    copy->contents[0]->str = "changed";
    copy->contents[0]->choices[0]->results->list[0]->value = 99;
    copy->triggerConditions->list.clear();
    copy->results->list.clear();
    EXPECT_EQ(original->state, DialogState::Start);
    EXPECT_EQ(original->contents[0]->str, "DialogText1");
    EXPECT_FLOAT_EQ(original->contents[0]->choices[0]->results->list[0]->value, 1.0f);
    EXPECT_EQ(original->triggerConditions->list.size(), 1u);
    EXPECT_EQ(original->results->list.size(), 1u);
    // This compares pointers, so it proves the second choice is a separate object. The next check
    // shows that the untouched copy still carries its value.
    EXPECT_NE(copy->contents[0]->choices[1], original->contents[0]->choices[1]);
    EXPECT_EQ(copy->contents[0]->choices[1]->skillID, 3);
}

TEST_F(RegistryLookup, TablesOutsideTheRegistryLoadOnRequest) {
    EXPECT_FALSE(Registry().HasDB<ImageDB>());
    EXPECT_FALSE(Registry().HasDB<ObjectEventDB>());
    auto images = ImageDB::LoadDB();
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(images->ContainsLangKey("Chinese"));
    EXPECT_FALSE(images->ContainsLangKey("German"));
    EXPECT_EQ(images->GetSpriteByKey("English", "title"), "title_en");
    EXPECT_EQ(images->GetSpriteByKey("English", "logo"), "logo_en");  // the second set has it
    EXPECT_EQ(images->GetSpriteByKey("Chinese", "banner"), "");
    auto events = ObjectEventDB::LoadDB();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetIndexByID(2), 1);
    // A missing ID gives 0 here too, the same answer as for the first record.
    EXPECT_EQ(events->GetIndexByID(9), 0);
    EXPECT_EQ(events->GetObjectEventNames(), (std::vector<std::string>{"open", "close"}));
    // The record lists alone, as the registry's tables hold them.
    const auto skills = SkillDB::Load();
    const auto units = UnitDB::Load();
    ASSERT_EQ(skills.size(), Table<SkillDB>()->skills.size());
    ASSERT_EQ(units.size(), Table<UnitDB>()->units.size());
    EXPECT_EQ(InteractObjectDB::Load().size(), Table<InteractObjectDB>()->interactObjects.size());
    EXPECT_EQ(EffectDB::Load().size(), Table<EffectDB>()->VFXDatas.size());
    EXPECT_EQ(Ids(testing::Leading(skills, 2)), (std::vector<int>{1, 2}));
    EXPECT_EQ(units[2]->ID, 202);
}

// A picker shows one name per record; a missing record must not shift the
// names after it onto the wrong rows.
TEST(TableNames, AbsentRecordKeepsItsRow) {
    auto named = [](std::string name) {
        auto b = std::make_shared<BackPack>();
        b->name = std::move(name);
        return b;
    };
    BackPackDB table;
    // The null sits between two real records so that skipping it would show: "Miner" would move
    // from row 2 to row 1. An empty name holds the row instead.
    table.backPacks = {named("Scout"), nullptr, named("Miner")};
    EXPECT_EQ(table.GetBackPackNames(), (std::vector<std::string>{"Scout", "", "Miner"}));
}

}  // namespace
}  // namespace tovran
