// The hotkey table and the player's bindings: entries outside the table's
// ranges are left out instead of written past the lookups' ends, a rebinding
// leaves every key bound once (the holder it came from swaps or gives it
// up), bindings survive a restart, and a pressed key acts as the hotkey it is
// bound to. The options panel's lists mark the current values, and its
// slider cells sound once per entry and once per drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/HotkeyDB.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveFiles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "run/SaveTestFixture.h"
#include "ui/options/InputManager.h"
#include "ui/options/UIOption.h"
#include "ui/options/UIOptionCell.h"
#include "ui/shell/UISounds.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

HotkeyPtr Row(int id, char key, bool shown) {
    auto h = std::make_shared<Hotkey>();
    h->name = "Hotkey" + std::to_string(id);
    h->ID = id;
    h->customKeyCode = h->defaultKeyCode = key;
    h->isShow = shown;
    return h;
}

// Shown 0 'a', 1 'b', 2 'e'; hidden 3 'c'; bindable a..e and q.
HotkeyDBPtr Table() {
    auto db = std::make_shared<HotkeyDB>();
    db->hotkeys = {Row(0, 'a', true), Row(1, 'b', true), Row(2, 'e', true), Row(3, 'c', false)};
    for (char c : std::string("abcdeq")) db->enableCustomKeys.push_back({c, std::string(1, c)});
    db->Build();
    return db;
}

class HotkeyTest : public SaveTestFixture {
protected:
    InputManager Load() {
        InputManager input;
        input.hotkeyDB = Table();
        input.LoadHotkey();
        return input;
    }
    static std::string Keys(const InputManager& input) {
        std::string out;
        for (const HotkeyPtr& h : input.hotkeys)
            out += h->customKeyCode ? static_cast<char>(h->customKeyCode) : '-';
        return out;
    }
    static int Stored(int row) {
        return SaveManager::GetInt("TVNS_CustomKeyCode" + std::to_string(row), -1,
                                   SaveKeys::kSaveKey);
    }
};

TEST_F(HotkeyTest, KeyCodesAndIdentifiersOutsideTheTablesRangesAreLeftOut) {
    HotkeyDB db;
    db.hotkeys = {Row(0, 'a', true), Row(150, 'b', true), Row(-4, 'c', true)};
    db.enableCustomKeys = {{'a', "A"}, {700, "Far"}, {-1, "Negative"}, {599, "Last"}};
    db.Build();
    EXPECT_EQ(db.keyCodeArray.size(), 600u);
    EXPECT_EQ(db.enableKeyCodes, (std::vector<int>{'a', 599}));
    EXPECT_EQ(db.KeyName(599), "Last");
    EXPECT_EQ(db.KeyName(700), "");
    EXPECT_EQ(db.KeyName(-1), "");
    // An identifier no hotkey has has no position (not the first one's).
    EXPECT_EQ(db.GetKeyIndexByKeyID(150), 1);
    EXPECT_EQ(db.GetKeyIndexByKeyID(42), -1);
    EXPECT_EQ(db.GetKeyByID(42), nullptr);

    InputManager input;
    input.hotkeyDB = std::make_shared<HotkeyDB>(db);
    input.LoadHotkey();
    EXPECT_EQ(input.hotkeys.size(), 3u);
    EXPECT_EQ(input.GetKeyNameByID(150), "");
    EXPECT_EQ(input.GetKeyNameByID(0), "A");
    // A rebinding of a hotkey without a reachable identifier stores at its own row.
    input.ChangeHotKey(input.hotkeys[2], 599);
    EXPECT_EQ(Stored(2), 599);
    EXPECT_EQ(Stored(0), -1);
}

TEST_F(HotkeyTest, RebindingLeavesEveryKeyBoundOnceAndSurvivesARestart) {
    struct Case {
        const char* what;
        int row;
        char key;
        const char* before;  // bindings set up first (one char per row, '-' none)
        const char* after;
    };
    const std::vector<Case> cases = {
        {"a shown holder swaps", 0, 'b', "abec", "baec"},
        {"a free key moves, no one else changes", 2, 'q', "abec", "abqc"},
        {"a hidden holder gives its key up", 0, 'c', "abec", "cbe-"},
        {"the hidden one gets its key back once it is free", 0, 'd', "cbe-", "dbec"},
        {"an unbindable key changes nothing", 1, 'z', "abec", "abec"},
        {"the own key changes nothing", 1, 'b', "abec", "abec"},
        // Two holders of one key (an old store): both give it up, one swaps.
        {"every holder of the key gives it up", 2, 'a', "aaec", "e-ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SaveFiles::Reset();
        for (int i = 0; i < 4; ++i)
            SaveManager::SetInt("TVNS_CustomKeyCode" + std::to_string(i),
                                c.before[i] == '-' ? 0 : c.before[i], SaveKeys::kSaveKey);
        InputManager input = Load();
        ASSERT_EQ(Keys(input), c.before);
        input.ChangeHotKey(input.hotkeys[static_cast<size_t>(c.row)], c.key);
        EXPECT_EQ(Keys(input), c.after);
        for (int i = 0; i < 4; ++i) {
            const int want = c.after[i] == '-' ? 0 : c.after[i];
            EXPECT_EQ(Stored(i), want) << "row " << i;
        }
        // A restart reads the same bindings back.
        Step();
        Restart();
        EXPECT_EQ(Keys(Load()), c.after);
    }
}

TEST_F(HotkeyTest, DefaultsStoreEveryRowsTableBindingIncludingHiddenOnes) {
    InputManager input = Load();
    input.ChangeHotKey(input.hotkeys[0], 'c');
    input.ChangeHotKey(input.hotkeys[1], 'q');
    ASSERT_EQ(Keys(input), "cqe-");
    input.DefaultHotKeys();
    EXPECT_EQ(Keys(input), "abec");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Stored(i), "abec"[i]);
}

// The screens' handlers compare the table's default keys: a rebound key acts
// as its hotkey, the key it left does nothing, other keys pass unchanged.
TEST_F(HotkeyTest, APressedKeyActsAsTheHotkeyBoundToIt) {
    InputManager input = Load();
    input.ChangeHotKey(input.hotkeys[2], 'q');
    EXPECT_EQ(input.HandlerKeyOf('q'), 'e');
    EXPECT_EQ(input.HandlerKeyOf('e'), 0);
    EXPECT_EQ(input.HandlerKeyOf('a'), 'a');
    EXPECT_EQ(input.HandlerKeyOf('s'), 's');
    EXPECT_EQ(input.HandlerKeyOf(27), 27);
    input.ChangeHotKey(input.hotkeys[0], 'b');  // a and b swap
    EXPECT_EQ(input.HandlerKeyOf('a'), 'b');
    EXPECT_EQ(input.HandlerKeyOf('b'), 'a');
}

class OptionListsTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        engine::Screen::Reset();
        SaveTestFixture::TearDown();
    }
};

// A stored frame rate the list does not offer marks no entry (not the
// second one); a stored screen index outside the list, negative too, is
// full screen and stored as such; until a mode is chosen the list marks what
// the screen is.
TEST_F(OptionListsTest, TheListsMarkTheCurrentValuesAndRepairBadStoredOnes) {
    engine::GameObject* canvas = engine::RectTransform::CreateObject("Canvas");
    UIOption* panel = UIOption::Build(canvas);
    ASSERT_EQ(panel->frameRates, (std::vector<int>{30, 60, 120, 144}));
    EXPECT_EQ(panel->CurrentFrameRateIndex(), 1);  // 60 until chosen
    SaveManager::Set(SaveKeys::FrameRate, 75);
    EXPECT_EQ(panel->CurrentFrameRateIndex(), -1);
    SaveManager::Set(SaveKeys::FrameRate, 144);
    EXPECT_EQ(panel->CurrentFrameRateIndex(), 3);

    engine::Screen::SetFullScreen(false);
    EXPECT_EQ(panel->CurrentScreenIndex(), 1) << "a window until a mode is chosen";
    for (int bad : {-3, 99}) {
        SaveManager::Set(SaveKeys::Screen, bad);
        EXPECT_EQ(panel->CurrentScreenIndex(), 0) << bad;
        EXPECT_EQ(SaveManager::Get(SaveKeys::Screen), 0) << bad;
    }
    // Full screen is a choice like any other when the game runs in a window.
    SaveManager::DeleteKey(SaveKeys::Screen.name, SaveKeys::Screen.file);
    panel->OnScreenChange(0);
    EXPECT_EQ(SaveManager::Get(SaveKeys::Screen), 0);
    EXPECT_TRUE(SaveManager::IsKeyExists(SaveKeys::Screen.name, SaveKeys::Screen.file));
    const engine::Screen::ResolutionRequest asked = engine::Screen::TakeResolutionRequest();
    EXPECT_TRUE(asked.pending);
    EXPECT_TRUE(asked.fullScreen);
    // Negative indices of the mode table are the full screen at the current size.
    const ScreenSize mode = UIOption::ScreenByIndex(-2);
    EXPECT_EQ(mode.width, 1280);
    EXPECT_EQ(mode.height, 720);
    EXPECT_EQ(UIOption::ScreenByIndex(2).size, "1280x720");
    engine::Destroy(canvas);
}

// A slider's cell sounds once when the pointer comes and once per drag, and
// a drag that leaves the cell and comes back stays a drag.
TEST(OptionCellTest, APointerOnASliderSoundsOnceOnEntryAndOncePerDrag) {
    std::vector<UISound> played;
    UISounds::SetPlayer([&](UISound s) { played.push_back(s); });
    UIOptionCell cell;
    engine::PointerEvent e;
    cell.OnPointerEnter(e);
    EXPECT_EQ(cell.optionUIState, OptionUIState::MouseEnter);
    for (int i = 0; i < 3; ++i) cell.OnValueChange();
    EXPECT_EQ(cell.optionUIState, OptionUIState::MouseDown);
    cell.OnPointerExit(e);
    EXPECT_EQ(cell.optionUIState, OptionUIState::MouseDownExit);
    cell.OnPointerEnter(e);
    EXPECT_EQ(cell.optionUIState, OptionUIState::MouseDown);
    cell.OnValueChange();
    EXPECT_EQ(played, (std::vector<UISound>{UISound::MouseEnter, UISound::MouseDown}));
    UISounds::SetPlayer(nullptr);
}

}  // namespace
}  // namespace tovran::test
