// Localised labels and pictures: the text of a key styled by the language's
// text style, refreshed on a language change, and the per-language picture.
#include <gtest/gtest.h>

#include <string>

#include "bridge/EventManager.h"
#include "data/registry_fixture.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/FontSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/Text.h"
#include "presentation/LocalImage.h"
#include "presentation/LocalText.h"

namespace tovran {
namespace {

// Runs labels and pictures against the registry fixture's texts and checks what they show after
// their first frame and after a language change. A test creates the component, sets its fields and
// only then steps a frame, since the first load happens there and reads those fields. Later
// changes go through ChooseLanguage, whose effect is checked without another frame because the
// components reload within the event. Font settings, sprite sizes and hub listeners are shared
// state, so teardown resets them.
class LocalTextTest : public testing::RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        EventManager::ResetAll();
        engine::FontSettings::Reset();
        engine::FontMetrics::Install(nullptr);
        DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
        // A failed assertion here makes gtest skip the test body, so the tests can use the
        // instance without checking it.
        ASSERT_NE(LanguageManager::GetInstance(), nullptr);
    }
    void TearDown() override {
        engine::SpriteSizes::SetProvider(nullptr);
        engine::FontSettings::Reset();
        EventManager::ResetAll();
        RegistryFixture::TearDown();
    }
    // A card-title label for `key` in a box of `size`; started by one frame.
    LocalText* Label(const std::string& key, engine::Vec2 size = {400, 100}) {
        engine::GameObject* g = engine::RectTransform::CreateObject("Label");
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        // The member follows the newest label; a second call makes it point at the new one.
        text = g->AddComponent<engine::Text>();
        // A size that differs from the card title's 32 and 30, so a test can tell whether the
        // style was applied.
        text->fontSize = 20;
        auto* local = g->AddComponent<LocalText>();
        local->textType = TextType::CardTitle;
        local->key = key;
        return local;
    }
    void Frame() { engine_->Step(1.0f / 60.0f); }
    void ChooseLanguage(const std::string& key) {
        // The order matters: ReloadLanguage takes no argument and relies on the stored setting,
        // and the event comes last so that labels reload from the new language.
        DataHooks::SaveSettingString("TOVRAN_Language", key);
        LanguageManager::GetInstance()->ReloadLanguage();
        EventManager::LanguageSelected();
    }

    engine::Text* text = nullptr;
};

TEST_F(LocalTextTest, ShowsTheStyledTextAndFollowsLanguageChanges) {
    Label("CardName10001");
    Frame();
    EXPECT_EQ(text->text, "<color=#ffcc00>Slash</color>");
    EXPECT_EQ(text->fontSize, 32);

    ChooseLanguage("Chinese");
    EXPECT_EQ(text->text, "斩击");  // the Chinese style has no colour
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(engine::FontSettings::language(), "Chinese");
    EXPECT_TRUE(engine::FontSettings::CjkLanguage());

    ChooseLanguage("English");
    EXPECT_EQ(text->text, "<color=#ffcc00>Slash</color>");
    EXPECT_FALSE(engine::FontSettings::CjkLanguage());
}

TEST_F(LocalTextTest, FlagsLimitWhatALoadChanges) {
    struct Row {
        bool autoChange, changeValue;
        const char* afterStart;
        const char* afterChinese;
    };
    const Row rows[] = {
        {true, true, "<color=#ffcc00>Slash</color>", "斩击"},
        {false, true, "keep", "keep"},  // never loads by itself
        {true, false, "keep", "keep"},  // styles only
    };
    for (const Row& r : rows) {
        // The previous row ended in Chinese, so each row has to go back to English first.
        ChooseLanguage("English");
        LocalText* local = Label("CardName10001");
        local->autoChange = r.autoChange;
        local->changeValue = r.changeValue;
        // Set before the first frame, so a load at the start would overwrite it.
        text->text = "keep";
        Frame();
        EXPECT_EQ(text->text, r.afterStart);
        ChooseLanguage("Chinese");
        EXPECT_EQ(text->text, r.afterChinese);
        // The old label must be gone before the next row changes the language; the frame after it
        // completes the destruction.
        engine::Destroy(local->gameObject());
        Frame();
    }
}

TEST_F(LocalTextTest, DisabledLabelsDoNotReload) {
    LocalText* local = Label("CardName10001");
    Frame();
    local->gameObject()->SetActive(false);
    ChooseLanguage("Chinese");
    // The label keeps its English text although the language is now Chinese, because inactive
    // labels miss the event.
    EXPECT_EQ(text->text, "<color=#ffcc00>Slash</color>");
}

TEST_F(LocalTextTest, SizeChangeDoesNotGrowOnRepeatedLoads) {
    LocalText* local = Label("CardName10001");
    local->iosChangeSize = 4;
    Frame();
    // The style's 32 plus 4.
    EXPECT_EQ(text->fontSize, 36);
    // Each load must start again from the style's size; adding to the current size would give 40
    // and then 44.
    local->LoadText();
    local->LoadText();
    EXPECT_EQ(text->fontSize, 36);
}

TEST_F(LocalTextTest, AutoFontSizeShrinksToTheBoxButNotBelowOne) {
    struct Row {
        engine::Vec2 box;
        bool shrinks;
    };
    // The text fits the first box at size 20 and has to shrink for the second. The third is only 2
    // high, less than the margin of 5, so no size can fit and the floor of 1 decides.
    const Row rows[] = {{{400, 100}, false}, {{60, 60}, true}, {{10, 2}, true}};
    for (const Row& r : rows) {
        LocalText* local = Label("Greeting", r.box);
        local->textType = TextType::None;  // keeps the label's size 20
        local->autoFontSize = true;
        Frame();
        auto* rt = engine::RectTransform::Of(text->gameObject());
        if (r.shrinks) {
            EXPECT_LT(text->fontSize, 20) << r.box.x;
        } else {
            EXPECT_EQ(text->fontSize, 20);
        }
        EXPECT_GE(text->fontSize, 1);
        // At size 1 the text may still overflow, so the fit is checked only above it; a box 60
        // high leaves 55 for the text.
        if (text->fontSize > 1) {
            EXPECT_LE(text->preferredHeight(), rt->rect().height - 5);
        }
        engine::Destroy(local->gameObject());
        Frame();
    }
}

TEST_F(LocalTextTest, OutlineColourChangesOnlyLabelsWithAnOutline) {
    LocalText* local = Label("CardName10001");
    Frame();
    const engine::Color red{1, 0, 0, 1};
    local->SetOutLineColor(red);
    // Without the outline flag the call leaves the colour alone.
    EXPECT_NE(text->outlineColor, red);
    local->outline = true;
    local->SetOutLineColor(red);
    EXPECT_EQ(text->outlineColor, red);
}

TEST_F(LocalTextTest, LocalImageSwitchesPictureWithLanguage) {
    // The two pictures get different sizes, so the width of the rectangle shows which one was last
    // applied at its native size.
    engine::SpriteSizes::SetProvider([](const std::string& name) {
        return name == "logo_cn" ? engine::Vec2{300, 100} : engine::Vec2{200, 80};
    });
    engine::GameObject* g = engine::RectTransform::CreateObject("Logo");
    auto* image = g->AddComponent<engine::Image>();
    auto* local = g->AddComponent<LocalImage>();
    local->cnSprite = "logo_cn";
    local->enSprite = "logo_en";
    Frame();
    EXPECT_EQ(image->sprite, "logo_en");
    EXPECT_EQ(engine::RectTransform::Of(g)->rect().width, 200);

    ChooseLanguage("Chinese");
    EXPECT_EQ(image->sprite, "logo_cn");
    EXPECT_EQ(engine::RectTransform::Of(g)->rect().width, 300);

    // From here the picture changes but the rectangle does not: it stays 300 wide from the Chinese
    // picture instead of going back to 200.
    local->setNativeSize = false;
    ChooseLanguage("English");
    EXPECT_EQ(image->sprite, "logo_en");
    EXPECT_EQ(engine::RectTransform::Of(g)->rect().width, 300);
}

}  // namespace
}  // namespace tovran
