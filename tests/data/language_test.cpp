/*
 * Checks which language's texts are looked up, how the language table stores the player's choice,
 * and what is shown when text assets are damaged or gone. The stored setting "TOVRAN_Language"
 * links the parts: a test writes it, the language manager or the table reads it, and the result is
 * seen in lookups and in the setting itself. The fixture resets the manager before each test, so
 * the first lookup loads the texts. After that, the tests call ReloadLanguage to apply a changed
 * setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/LanguageDB.h"
#include "engine/core/Log.h"
#include "registry_fixture.h"

namespace tovran {
namespace {

class Language : public testing::RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        // Has to follow the base SetUp, which resets the settings. Without a stored character the
        // registry would ask for card table "ItemDB-1" and its load would stop there.
        DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    }
};

TEST_F(Language, LooksUpTextsOfTheStoredLanguage) {
    EXPECT_EQ(LanguageManager::GetValue(""), "Empty Key");
    EXPECT_EQ(LanguageManager::GetValue("NoSuchKey"), "");
    EXPECT_EQ(LanguageManager::GetValue("CardName10001"), "Slash");
    EXPECT_EQ(LanguageManager::GetValue("Greeting"), "Welcome & good luck");
    EXPECT_EQ(LanguageManager::GetInstance()->CurrentLanguage(), "English");

    DataHooks::SaveSettingString("TOVRAN_Language", "Chinese");
    LanguageManager::GetInstance()->ReloadLanguage();
    EXPECT_EQ(LanguageManager::GetInstance()->CurrentLanguage(), "Chinese");
    EXPECT_EQ(LanguageManager::GetValue("CardName10001"), "斩击");
    // A key the language lacks reads empty; it is not taken from English.
    EXPECT_EQ(LanguageManager::GetValue("CardName10002"), "");
    // Reads 0 both for a stored 0 and for a flag that was not written. Only the fallback in the
    // next test expects 1.
    EXPECT_EQ(DataHooks::LoadSettingInt("TOVRAN_LanguageChanged", 0), 0);
}

TEST_F(Language, UnsupportedStoredLanguageFallsBackToEnglish) {
    DataHooks::SaveSettingString("TOVRAN_Language", "Klingon");
    // This lookup has to come before the two checks below: it loads the texts, and that load
    // replaces the unsupported name and raises the flag.
    EXPECT_EQ(LanguageManager::GetValue("UnitName101"), "Wanderer");
    EXPECT_EQ(DataHooks::LoadSettingString("TOVRAN_Language", ""), "English");
    EXPECT_EQ(DataHooks::LoadSettingInt("TOVRAN_LanguageChanged", 0), 1);
}

TEST_F(Language, LanguageTableChoosesAndStoresByPosition) {
    auto table = Registry().GetDB<LanguageDB>();
    EXPECT_EQ(table->GetLanguageIndex(), 0);
    table->SetLanguage(1);
    EXPECT_EQ(DataHooks::LoadSettingString("TOVRAN_Language", ""), "Chinese");
    EXPECT_EQ(table->GetLanguageIndex(), 1);
    EXPECT_EQ(table->GetLanguage(), "Chinese");
    table->SetLanguage(5);  // no such language: the choice stands
    EXPECT_EQ(table->GetLanguage(), "Chinese");
    DataHooks::SaveSettingString("TOVRAN_Language", "Elvish");
    // Position 0 is the answer for an unknown name as well as for no stored name, so it does not
    // prove that a choice was made.
    EXPECT_EQ(table->GetLanguageIndex(), 0);

    auto english = table->GetSupportLanguage("English");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(english->GetTextDataByType(TextType::CardTitle), nullptr);
    EXPECT_EQ(english->GetTextDataByType(TextType::CardTitle)->color, "ffcc00");
    EXPECT_FLOAT_EQ(english->GetTextDataByType(TextType::CardDesc)->lineSpacing, 1.2f);
    EXPECT_EQ(english->GetTextDataByType(TextType::Help), nullptr);
}

TEST_F(Language, TextsOutliveTheRegistryThatLoadedThem) {
    LanguageManager* texts = LanguageManager::GetInstance();
    // A weak handle, so that the test itself does not keep the table alive while it checks that
    // dropping the registry leaves it in place.
    std::weak_ptr<LanguageDB> table = texts->languageDB();
    ASSERT_FALSE(table.expired());
    Registry().Clear();
    engine_.reset();  // the scene and its registry are gone
    EXPECT_FALSE(table.expired());
    EXPECT_EQ(LanguageManager::GetValue("SceneName1"), "Forest");
    DataHooks::SaveSettingString("TOVRAN_Language", "Chinese");
    texts->ReloadLanguage();
    EXPECT_EQ(LanguageManager::GetValue("SceneName1"), "森林");
}

TEST_F(Language, BrokenTextAssetsAreReportedNotFatal) {
    const auto dir = CopyOfFixtures();
    DataManager::SetContentDir(dir);
    // B is left unclosed here, so the parse fails. The English document below is well formed but
    // holds stray text, a comment, a repeated key and an empty element.
    WriteText(dir / "texts" / "Chinese.xml", "<root><key-value><A>one</A><B>two</key-value>");
    WriteText(
        dir / "texts" / "English.xml",
        "<root><key-value>stray<!-- note --><A>first</A><A>second</A><B/></key-value></root>");
    // Capturing starts before the first lookup because that lookup loads the texts and logs the
    // repeated key.
    engine::LogCapture log;
    EXPECT_EQ(LanguageManager::GetValue("A"), "first");
    EXPECT_EQ(LanguageManager::GetValue("B"), "");
    EXPECT_TRUE(log.Contains("\"A\" appears twice"));

    // A document that does not parse: logged, then English is shown.
    DataHooks::SaveSettingString("TOVRAN_Language", "Chinese");
    log.Clear();
    LanguageManager::GetInstance()->ReloadLanguage();
    EXPECT_TRUE(log.Contains("texts/Chinese.xml: not a well-formed XML document"));
    EXPECT_EQ(LanguageManager::GetInstance()->CurrentLanguage(), "English");
    EXPECT_EQ(LanguageManager::GetValue("A"), "first");

    // Nothing at all to show: every key reads empty.
    std::filesystem::remove(dir / "texts" / "English.xml");
    log.Clear();
    LanguageManager::GetInstance()->ReloadLanguage();
    EXPECT_TRUE(log.Contains("texts/English.xml: missing text asset"));
    EXPECT_EQ(LanguageManager::GetValue("A"), "");
    // The count shows that the earlier English texts were dropped, which an empty answer for one
    // key could not show.
    EXPECT_EQ(LanguageManager::GetInstance()->TextCount(), 0u);
}

}  // namespace
}  // namespace tovran
