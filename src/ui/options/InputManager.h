#pragma once
// The player's hotkeys: the table's hotkeys with the keys the player bound
// (one stored key code per table position in the "SaveKey" file), the
// rebinding rules, and the one place where a pressed key becomes the code
// the screens' key handlers compare. Those handlers compare the table's
// default keys; a key the player bound is turned into the default key of its
// hotkey, and a default key the player moved elsewhere no longer acts.
// Process-wide: loaded on first use and kept for the whole session.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/HotkeyDB.h"

namespace tovran {

class InputManager {
public:
    HotkeyDBPtr hotkeyDB;
    // The player's copies of the table's hotkeys, in table order.
    std::vector<HotkeyPtr> hotkeys;
    // The same copies by identifier.
    std::array<HotkeyPtr, HotkeyDB::kHotkeyIDCount> hotkeyArray{};
    bool enable = true;
    // True while the rebinding panel waits for a key: the next press is its
    // new binding and acts on nothing else.
    bool capturesKeys = false;

    // Loads the table (from the content folder) and the stored bindings on
    // first use.
    static InputManager* GetInstance();
    // Forgets the instance; the next use loads again (tests, content changes).
    static void ResetInstance();

    void LoadHotkey();
    std::vector<HotkeyPtr> GetShowHotkeys() const;
    // Name of the key bound to the hotkey with that identifier; "" when no
    // hotkey has it or its key has no name.
    std::string GetKeyNameByID(int ID) const;
    // Binds the key to the hotkey; a copy that held the key gives it up (a
    // shown one takes the hotkey's old key in exchange). Keys that are not
    // bindable, and the hotkey's own key, change nothing.
    void ChangeHotKey(const HotkeyPtr& hotkey, int key);
    // Every hotkey back to the table's binding, stored.
    void DefaultHotKeys();
    void Enable(bool value) { enable = value; }

    // The code the key handlers see for a pressed key (0: nothing acts).
    int HandlerKeyOf(int pressedKey) const;

private:
    int PositionOf(const HotkeyPtr& hotkey) const;
    void Store(const HotkeyPtr& hotkey) const;
    int TableBinding(int position) const;
};

}  // namespace tovran
