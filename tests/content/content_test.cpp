// The shipped content (content/): every table loads without a logged fault in
// every scene kind, every text key the content and the code name exists in
// both languages, every picture, sound and template it names exists, and every
// identifier it refers to resolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/ItemDB.h"
#include "data/LanguageManager.h"
#include "data/RecordServices.h"
#include "data/SkillDB.h"
#include "data/TextManager.h"
#include "data/UnitDB.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/AchieveManager.h"
#include "run/ScoreManager.h"

namespace tovran {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The directory is fixed at build time by a macro, so the tests don't depend on the working
// directory.
fs::path Content() {
    return fs::path(TOVRAN_CONTENT_DIR);
}

// Parsing runs with exceptions off, so a missing or malformed file gives a discarded value instead
// of a throw; a missing one also fails the calling test. Each call reads the file again and
// returns a new document. Loops over a member of it therefore keep the document in a named
// variable first, because a reference into the temporary would not outlive the loop's header.
Json ReadTable(const std::string& name) {
    std::ifstream in(Content() / "tables" / (name + ".json"));
    EXPECT_TRUE(in.good()) << name;
    return Json::parse(in, nullptr, false);
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string and no failure here.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keys of a text document, as its one-element-per-key layout lists them.
std::set<std::string> TextKeys(const std::string& language) {
    const std::string doc = ReadFile(Content() / "texts" / (language + ".xml"));
    std::set<std::string> keys;
    // Matches an empty element or one whose text holds no further tag, with \1 requiring the
    // closing name to equal the opening one. So <UI80>Open</UI80> yields UI80, while an element
    // that contains others is passed over and its children are matched instead. An opening tag
    // with attributes does not match.
    static const std::regex element(R"(<([A-Za-z_][A-Za-z0-9_.\-]*)(?:\s*/>|>[^<]*</\1>))");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1];
        // The two structural names can match when their element is empty, and they are not text
        // keys.
        if (key != "root" && key != "key-value") keys.insert(key);
    }
    return keys;
}

// Every object in a document, depth first.
void Walk(const Json& j, const std::function<void(const Json&)>& visit) {
    // The object itself is visited before its members, so a visitor also sees the document's root.
    // Other values end the descent.
    if (j.is_object()) {
        visit(j);
        for (const auto& [k, v] : j.items()) Walk(v, visit);
    } else if (j.is_array()) {
        for (const auto& v : j) Walk(v, visit);
    }
}

// Names without the .json ending, as ReadTable takes them. The checks that loop over all tables
// use this list, so a new table is covered by them only once it is added here.
const std::vector<std::string> kTables = {"BuffDB",
                                          "AchieveDB",
                                          "BackPackDB",
                                          "SceneDB",
                                          "InteractObjectDB",
                                          "DialogDB",
                                          "LanguageDB",
                                          "ShopDB",
                                          "SkillDB",
                                          "TextDB",
                                          "UnitDB",
                                          "EffectDB",
                                          "ItemDB",
                                          "ItemDB-1",
                                          "ItemDBCharacter_1",
                                          "ItemDBCharacter_2",
                                          "ItemDBCharacter_3",
                                          "HelperDB",
                                          "ScoreDB",
                                          "DifficultyDB",
                                          "CustomDB",
                                          "HotkeyDB",
                                          "ImageDB",
                                          "ObjectEventDB"};

// Gives each test a fresh engine with one DataManager that reads the shipped content. Scene kind,
// character and language are left to the test, which sets them before it asks for the manager that
// depends on them.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // Hooks, language and record services are static and outlive a test, so they are reset at
        // both ends to keep one test's settings out of the next.
        DataHooks::Reset();
        LanguageManager::ResetInstance();
        RecordServices::Reset();
        // The directory and the two provided tables are set before the DataManager is created, so
        // they are in place whenever it loads.
        DataManager::SetContentDir(Content());
        AchieveManager::ProvideTable();
        ScoreManager::ProvideTable();
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject::Create("Registry")->AddComponent<DataManager>();
    }
    void TearDown() override {
        LanguageManager::ResetInstance();
        RecordServices::Reset();
        // The engine goes before the hooks are reset, so objects destroyed with it still find the
        // hooks they were running with.
        engine_.reset();
        DataHooks::Reset();
    }
    std::unique_ptr<engine::Engine> engine_;
};

// One way of loading the registry. The label becomes the test's name suffix, so it must be made of
// characters a test name allows. The character types 100, 200 and 300 divided by 100 give the
// number in the name of that character's item table.
struct SceneKind {
    const char* label;
    bool mainScene;
    int characterType;
};

class RegistryLoads : public Registry, public ::testing::WithParamInterface<SceneKind> {};

TEST_P(RegistryLoads, EveryTableWithoutALoggedFault) {
    const SceneKind kind = GetParam();
    // The flag is copied into the lambda, since the hook is stored and must not refer to a local
    // variable.
    DataHooks::SetMainSceneQuery([main = kind.mainScene] { return main; });
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", kind.characterType);
    // Capturing starts before the registry is asked for, so whatever is logged from that call on
    // is seen. The settings above must come earlier still.
    engine::LogCapture log;
    DataManager* registry = DataManager::GetInstance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->IsLoaded());
    EXPECT_FALSE(registry->HasContentFault());
    for (const auto& line : log.Lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    auto items = registry->GetDB<ItemDB>();
    ASSERT_NE(items, nullptr);
    // A lower bound only, so cards can be added freely while a table that loads nearly empty still
    // fails.
    EXPECT_GE(items->items.size(), 30u);
}

// Covers the main scene, a scene with no character chosen (-1) and a scene for each of the three
// characters.
INSTANTIATE_TEST_SUITE_P(Content, RegistryLoads,
                         ::testing::Values(SceneKind{"main", true, -1},
                                           SceneKind{"none", false, -1},
                                           SceneKind{"c1", false, 100}, SceneKind{"c2", false, 200},
                                           SceneKind{"c3", false, 300}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Registry, TheTextsOfBothLanguagesLoad) {
    for (const std::string language : {"English", "Chinese"}) {
        DataHooks::SaveSettingString("TOVRAN_Language", language);
        // The instance is dropped after the setting is saved, so that the next GetInstance starts
        // with the new language and not the one from the previous round.
        LanguageManager::ResetInstance();
        LanguageManager* texts = LanguageManager::GetInstance();
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->CurrentLanguage(), language);
        // Compares the loader's count with the keys found independently in the file by TextKeys,
        // so an element the loader drops shows up as a difference.
        EXPECT_EQ(texts->TextCount(), TextKeys(language).size()) << language;
        EXPECT_FALSE(LanguageManager::GetValue("UnitName65").empty()) << language;
    }
}

// A card's text names what its skills give their target (armour for the
// player, say): those numbers are the skills' own, never a blank 0.
TEST_F(Registry, CardTextsShowTheArmourTheirSkillsGive) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    // The checks below search for the English word "armour", so the language must be set before
    // any text is made.
    DataHooks::SaveSettingString("TOVRAN_Language", "English");
    DataManager* registry = DataManager::GetInstance();
    ASSERT_NE(registry, nullptr);
    TextManager* text = TextManager::GetInstance();
    ASSERT_NE(text, nullptr);
    auto items = registry->GetDB<ItemDB>();
    // The leading > ties the number to the start of the coloured text: ">7</color>" is not found
    // in ">17</color>".
    const std::pair<int, const char*> cases[] = {{11002, ">7</color> armour"},
                                                 {11005, ">12</color> armour"}};
    for (auto [id, shown] : cases) {
        // UpdateStatus runs on a clone, which leaves the registry's own record alone, and it comes
        // before GetDesc so the text is made from updated numbers.
        ItemPtr card = items->GetItemByID(id)->Clone();
        card->UpdateStatus();
        EXPECT_NE(text->GetDesc(card, false).find(shown), std::string::npos)
            << id << ": " << text->GetDesc(card, false);
    }
    // Captures the coloured number in front of the word. A minus sign is accepted so that a
    // negative amount is caught and fails the check for more than 0, instead of being passed over.
    const std::regex armour("<color=#[0-9a-fA-F]{6}>(-?[0-9.]+)</color> armour");
    int checked = 0;
    for (const ItemPtr& record : items->items) {
        if (!record) continue;
        ItemPtr card = record->Clone();
        card->UpdateStatus();
        // The battle's form and the catalogue's basic form alike.
        for (bool basic : {false, true}) {
            // The text is kept in a variable because the regex iterators point into it for the
            // whole loop.
            const std::string desc = text->GetDesc(card, basic);
            for (std::sregex_iterator m(desc.begin(), desc.end(), armour), end; m != end;
                 ++m, ++checked)
                EXPECT_GT(std::stof((*m)[1].str()), 0) << card->ID << " " << basic << ": " << desc;
        }
    }
    // Keeps the loop from passing without having matched anything, for example after a change to
    // the colour markup or the wording.
    EXPECT_GE(checked, 2);
}

TEST(ContentTables, EveryDocumentParses) {
    for (const std::string& name : kTables) {
        const Json doc = ReadTable(name);
        EXPECT_FALSE(doc.is_discarded()) << name;
        // Later tests look up members by name, which needs an object at the top of each document.
        EXPECT_TRUE(doc.is_object()) << name;
    }
}

// A repeated identifier loads without complaint (one of the two records wins),
// so a slip in the tables would silently replace a skill, card or unit.
TEST(ContentTables, NoTwoRecordsOfATableShareAnIdentifier) {
    for (const std::string& name : kTables) {
        const Json doc = ReadTable(name);
        if (!doc.is_object()) continue;
        for (const auto& [list, rows] : doc.items()) {
            if (!rows.is_array()) continue;
            // The set is new for each list, so the same number may appear in two lists of a table
            // or in two tables. Within one list the second insert of a number returns false and
            // fails.
            std::set<long long> seen;
            for (const Json& row : rows) {
                // Rows without a whole-number ID have nothing to compare and are skipped.
                if (!row.is_object() || !row.contains("ID") || !row["ID"].is_number_integer())
                    continue;
                const long long id = row["ID"].get<long long>();
                EXPECT_TRUE(seen.insert(id).second) << name << "." << list << " repeats ID " << id;
            }
        }
    }
}

// Text keys are the values of these fields in these tables.
TEST(ContentTexts, EveryKeyExistsInBothLanguages) {
    // Each field is looked up in every object of its table that has an ID, however deep it is
    // nested. A new field that holds text keys has to be added here to be checked.
    const std::map<std::string, std::vector<std::string>> keyFields = {
        {"BuffDB", {"name", "desc"}},
        {"SkillDB", {"desc", "descUpgraded", "windowDesc", "windowTitle"}},
        {"UnitDB", {"unitName", "desc"}},
        {"ItemDB", {"name", "desc"}},
        {"SceneDB", {"name"}},
        {"DialogDB", {"title", "str"}},
        {"DifficultyDB", {"name", "desc"}},
        {"CustomDB", {"name", "desc"}},
        {"AchieveDB", {"name", "desc"}},
        {"ScoreDB", {"name", "desc"}},
        {"HotkeyDB", {"name"}},
        {"TextDB", {"state", "desc"}},
    };
    // Starts with keys that no table needs to mention; the tables' own keys are added to the same
    // set.
    std::set<std::string> used = {
        // Keys that the code itself shows.
        "UI60",        "UI61",        "UI62",        "UI63",        "UI80",       "KeyName6",
        "PopupDesc2",  "PopupDesc5",  "Hint11",      "ItemDesc342", "UnitName65", "UnitName86",
        "UnitName109", "UnitName110", "UnitName111", "UnitName112", "Combo1",     "Combo2",
        "UIButton1",   "UIButton2",   "UI49",        "UI33",        "UI35"};
    for (const auto& [table, fields] : keyFields) {
        Walk(ReadTable(table), [&](const Json& o) {
            // Records have identifiers; lists of plain names (bindable keys) do not.
            if (!o.contains("ID")) return;
            for (const std::string& f : fields)
                if (auto it = o.find(f); it != o.end() && it->is_string())
                    used.insert(it->get<std::string>());
        });
    }
    // Skill and buff records repeat their names as plain labels, not keys.
    Walk(ReadTable("SkillDB"), [&](const Json& o) {
        // This has to follow the collecting loop, which could otherwise put a label back after it
        // was removed. Skills are recognised by their skillTargetType field.
        if (o.contains("skillTargetType") && o.contains("name"))
            used.erase(o["name"].get<std::string>());
    });
    for (const std::string language : {"English", "Chinese"}) {
        const std::set<std::string> keys = TextKeys(language);
        for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << language << ": " << key;
    }
    // Goes further than the loop above: a key that nothing uses must still exist in both languages
    // or in neither.
    EXPECT_EQ(TextKeys("English"), TextKeys("Chinese"));
}

// Fields that name a picture, a sound or an object template.
TEST(ContentFiles, EveryNamedPictureAndSoundExists) {
    // Fields are recognised by name alone, at any depth and in any table. A picture name resolves
    // to pictures/name.svg and a sound name to audio/name.wav. An empty name means there is none
    // and is skipped.
    const std::set<std::string> pictureFields = {
        "icon",           "smallIcon",         "bigIconName",
        "equipIcon",      "backgroundName",    "backgroundVName",
        "sprite",         "lockIcon",          "effectName",
        "impactParticle", "projectileParticle"};
    const std::set<std::string> soundFields = {"skillAudio", "deadSound", "moveSound",
                                               "selectedSound", "triggerAudio"};
    // These fields hold arrays of sound names. Unlike the single fields, each entry is required to
    // name a file, so an empty entry fails.
    const std::set<std::string> soundLists = {"normalAudioClips", "bossAudioClips"};
    size_t pictures = 0, sounds = 0;
    for (const std::string& name : kTables) {
        Walk(ReadTable(name), [&](const Json& o) {
            for (const auto& [k, v] : o.items()) {
                if (pictureFields.count(k) && v.is_string() && !v.get<std::string>().empty()) {
                    ++pictures;
                    EXPECT_TRUE(fs::is_regular_file(Content() / "pictures" /
                                                    (v.get<std::string>() + ".svg")))
                        << name << " " << k << " " << v;
                }
                if (soundFields.count(k) && v.is_string() && !v.get<std::string>().empty()) {
                    ++sounds;
                    EXPECT_TRUE(
                        fs::is_regular_file(Content() / "audio" / (v.get<std::string>() + ".wav")))
                        << name << " " << k << " " << v;
                }
                if (soundLists.count(k))
                    for (const Json& clip : v) {
                        ++sounds;
                        EXPECT_TRUE(fs::is_regular_file(Content() / "audio" /
                                                        (clip.get<std::string>() + ".wav")))
                            << name << " " << k << " " << clip;
                    }
            }
        });
    }
    // The totals show that the field names above still match the tables. If a field were renamed,
    // its files would no longer be checked, and without these bounds the test could pass on
    // nothing.
    EXPECT_GT(pictures, 100u);
    EXPECT_GE(sounds, 4u);
    // Pictures and sounds the screens ask for by name.
    for (const char* ui : {"ui_card_frame", "ui_card_back", "ui_button", "ui_panel", "ui_energy",
                           "ui_life_pile", "ui_armour_pile", "ui_slot", "ach_locked"})
        EXPECT_TRUE(fs::is_regular_file(Content() / "pictures" / (std::string(ui) + ".svg"))) << ui;
    for (const char* clip : {"sfx_hit", "sfx_card", "sfx_click", "music_menu", "music_shop"})
        EXPECT_TRUE(fs::is_regular_file(Content() / "audio" / (std::string(clip) + ".wav")))
            << clip;
}

// Collects one whole-number field from the rows of a list. A row without the field makes at()
// throw, which fails the test; repeated numbers collapse into one.
std::set<int> Ids(const Json& list, const char* field = "ID") {
    std::set<int> ids;
    for (const Json& r : list) ids.insert(r.at(field).get<int>());
    return ids;
}

TEST(ContentReferences, EveryIdentifierResolves) {
    // Each temporary document lives until Ids returns, and the resulting set holds plain numbers,
    // so nothing refers to the document afterwards.
    const std::set<int> skills = Ids(ReadTable("SkillDB")["skills"]);
    const std::set<int> buffs = Ids(ReadTable("BuffDB")["buffs"]);
    const std::set<int> units = Ids(ReadTable("UnitDB")["units"]);
    const std::set<int> dialogs = Ids(ReadTable("DialogDB")["dialogs"]);
    // Effects keep their identifier under a lower-case "id", unlike the other tables read here.
    const std::set<int> effects = Ids(ReadTable("EffectDB")["VFXDatas"], "id");
    const std::set<int> cards = Ids(ReadTable("ItemDB")["items"]);
    const std::set<int> scenes = Ids(ReadTable("SceneDB")["scenes"]);
    const std::set<int> customs = Ids(ReadTable("CustomDB")["customs"]);
    // Values of dataType that decide which set an ID is looked up in. An object with dataType 1080
    // and ID 209, for example, needs skill 209. Both item types are looked up among the cards of
    // ItemDB.
    constexpr int kSkill = 1080, kUnit = 1070, kDialog = 1050, kItem = 1020, kUnlockItem = 1140;
    for (const std::string& name : kTables) {
        Walk(ReadTable(name), [&](const Json& o) {
            if (o.contains("dataType") && o.contains("ID")) {
                const int type = o["dataType"].get<int>(), id = o["ID"].get<int>();
                const std::string where =
                    name + " " + std::to_string(type) + " " + std::to_string(id);
                // A dataType outside these five makes every part false, so its ID passes without a
                // lookup.
                const bool missing = (type == kSkill && !skills.count(id)) ||
                                     (type == kUnit && !units.count(id)) ||
                                     (type == kDialog && !dialogs.count(id)) ||
                                     ((type == kItem || type == kUnlockItem) && !cards.count(id));
                EXPECT_FALSE(missing) << where;
            }
            for (const char* f : {"targetEffectID", "selfEffectID"}) {
                // A negative number means no effect, so only 0 and above must resolve.
                if (o.contains(f) && o[f].get<int>() >= 0) {
                    EXPECT_TRUE(effects.count(o[f].get<int>())) << name;
                }
            }
            // Only objects that are skills, known by skillTargetType, have their buffs list
            // checked against the buff table.
            if (o.contains("skillTargetType") && o.contains("buffs")) {
                for (const Json& b : o["buffs"])
                    EXPECT_TRUE(buffs.count(b["ID"].get<int>())) << name;
            }
            // This list holds bare numbers, not objects, so each entry is read directly.
            if (o.contains("mutexCustomIDs")) {
                for (const Json& c : o["mutexCustomIDs"]) EXPECT_TRUE(customs.count(c.get<int>()));
            }
        });
    }
    // The identifiers the code gives a meaning to.
    for (int id : {209, 275, 342, 623, 637, 935}) EXPECT_TRUE(skills.count(id)) << "skill " << id;
    for (int id : {322, 342, 346}) EXPECT_TRUE(cards.count(id)) << "card " << id;
    for (int id : {11, 66}) EXPECT_TRUE(dialogs.count(id)) << "dialogue " << id;
    for (int id : {5, 38}) EXPECT_TRUE(effects.count(id)) << "effect " << id;
    // This identifier sits at the top of the document and not in a row.
    EXPECT_TRUE(cards.count(ReadTable("BackPackDB")["replaceEquipID"].get<int>()));
    // An exact count: adding or removing a scene means changing this number as well.
    EXPECT_EQ(scenes.size(), 3u);
    // The card pools take curse, attack, skill and equipment cards only; any
    // other kind is logged as a fault when a battle starts.
    const Json allCards = ReadTable("ItemDB");
    // The document is a named variable because the loop runs over a reference into it.
    for (const Json& c : allCards["items"]) {
        const int kind = c["cardAbilityType"].get<int>();
        EXPECT_TRUE(kind == 10 || kind == 20 || kind == 30 || kind == 40) << "card " << c["ID"];
    }
    bool endTurn = false;
    const Json hotkeys = ReadTable("HotkeyDB");
    // Becomes true at the first hotkey with ID 6 and stays so; the other hotkeys are free to
    // change.
    for (const Json& h : hotkeys["hotkeys"]) endTurn = endTurn || h["ID"] == 6;
    EXPECT_TRUE(endTurn);
}

// Returns the value of the first entry with this ID in the unit's basic status. A missing entry
// and an entry without a value both give 0, so callers can't tell them apart from a stored 0.
double Basic(const Json& unit, int attribute) {
    for (const Json& d : unit["basicStatus"]["list"])
        if (d["ID"] == attribute) return d.value("value", 0.0);
    return 0;
}

TEST(ContentCharacters, EachHasItsTablePackAndRunScales) {
    const std::set<int> backPacks = Ids(ReadTable("BackPackDB")["backPacks"]);
    int players = 0;
    const Json unitTable = ReadTable("UnitDB");
    for (const Json& u : unitTable["units"]) {
        // Attribute 1040 marks the playable units with 100; all others are left out of the checks
        // below.
        if (Basic(u, 1040) != 100) continue;
        ++players;
        // The class number selects the item table: 200 / 100 = 2 gives ItemDBCharacter_2. It is
        // also the value that the owner field of the character's cards must have.
        const int cls = static_cast<int>(Basic(u, 1030));
        const Json table = ReadTable("ItemDBCharacter_" + std::to_string(cls / 100));
        int own = 0;
        std::map<int, int> rarities;
        for (const Json& c : table["items"])
            if (c["owner"] == cls) {
                ++own;
                // Cards barred from random choice count towards the character's own cards but not
                // towards the rarities, so each of the three rarities needs at least one card that
                // can be drawn at random.
                if (!c.value("cannotRandom", false)) ++rarities[c["cardRareType"].get<int>()];
            }
        EXPECT_GE(own, 25) << u["ID"];
        EXPECT_EQ(rarities.size(), 3u) << u["ID"];
        // Attribute 500 holds the ID of the character's pack. If it is absent, Basic gives 0 and
        // the lookup is for pack 0.
        EXPECT_TRUE(backPacks.count(static_cast<int>(Basic(u, 500)))) << u["ID"];
        EXPECT_EQ(Basic(u, 9550), 100) << u["ID"];
        EXPECT_EQ(Basic(u, 10050), 100) << u["ID"];
        // As an absent attribute reads as 0, these two checks also require the attributes to be
        // present.
        EXPECT_GT(Basic(u, 3100), 0) << u["ID"];
        EXPECT_GT(Basic(u, 3102), 0) << u["ID"];
    }
    // Besides fixing the number of characters, this makes sure the filter on attribute 1040
    // matched at all; otherwise the loop would check nothing.
    EXPECT_EQ(players, 3);
    const Json packs = ReadTable("BackPackDB");
    for (const Json& pack : packs["backPacks"]) {
        // Applies to all packs in the table, including any that no character refers to.
        EXPECT_GE(pack["effects"].size(), 10u);
        EXPECT_LE(pack["effects"].size(), 12u);
    }
}

// The run's effects on units. Life and coins are kept in the basic status and
// written back there (life after every hit, coins on every change), so a
// lasting effect on them would compound at each write or never show. Life
// changes for enemies apply once, when the unit is made; coins come from a
// triggered effect.
TEST(ContentRunEffects, LifeChangesApplyOnceAndCoinsComeFromTriggers) {
    // The unit type and trigger state that together make a life change apply once.
    constexpr int kSelf = 1, kChangeBasicStatus = 3;
    // Gathers the IDs of the attributes an effect changes. An entry without a dataType counts as
    // 1000, and entries of another type are left out because their ID does not name an attribute.
    auto entries = [](const Json& effect) {
        std::set<int> ids;
        if (effect.contains("status"))
            for (const Json& d : effect["status"].value("list", Json::array()))
                if (d.value("dataType", 1000) == 1000) ids.insert(d.value("ID", 0));
        return ids;
    };
    // An effect without a triggerTime gives {0, 0}, which the checks below treat as a lasting
    // effect.
    auto trigger = [](const Json& effect) {
        const Json t = effect.value("triggerTime", Json::object());
        return std::pair{t.value("unitType", 0), t.value("triggerState", 0)};
    };
    // Applies both rules to the player and enemy effects of each row. A row without one of these
    // lists counts as having an empty one.
    auto check = [&](const std::string& table, const std::string& list) {
        const Json doc = ReadTable(table);
        for (const Json& row : doc[list]) {
            for (const std::string side : {"playerEffects", "enemyEffects"}) {
                for (const Json& e : row.value(side, Json::array())) {
                    const std::set<int> ids = entries(e);
                    // Life entries pass with exactly {1, 3}. An effect on 4500 without a
                    // triggerTime gives {0, 0} and fails, and so does one with another trigger.
                    if (ids.count(4500) || ids.count(4510)) {
                        EXPECT_EQ(trigger(e), (std::pair{kSelf, kChangeBasicStatus}))
                            << table << " " << row["ID"] << " " << side
                            << " changes life lastingly";
                    }
                    // Coins are held to a looser rule: any trigger will do as long as there is
                    // one, so only {0, 0} fails.
                    if (ids.count(1050)) {
                        EXPECT_NE(trigger(e), (std::pair{0, 0}))
                            << table << " " << row["ID"] << " " << side << " gives lasting coins";
                    }
                }
            }
        }
    };
    check("DifficultyDB", "difficulties");
    check("CustomDB", "customs");
}

}  // namespace
}  // namespace tovran
