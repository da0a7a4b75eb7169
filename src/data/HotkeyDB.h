#pragma once
// The hotkey table: the named hotkeys with their default keys, and the keys a
// player may bind with the names shown for them. Key codes are the game's
// numbering (lower-case letters, digits 48-57, Return 13, Escape 27), all
// below kKeyCodeCount; hotkey identifiers lie below kHotkeyIDCount. Entries
// outside those ranges are content faults: each gives one log line and is
// left out of the lookups instead of being written past their end.
#include <memory>
#include <string>
#include <vector>

namespace tovran {

struct KeyCodeData {
    int keyCode = 0;
    std::string name;
};

struct Hotkey {
    // Text key of the hotkey's display name.
    std::string name;
    int ID = -1;
    // The bound key; in the table's own entries the default binding.
    int customKeyCode = 'a';
    int defaultKeyCode = 'a';
    // Listed in the rebinding panel; hidden hotkeys give their key up to a
    // shown one and get it back once it is free again.
    bool isShow = true;

    std::shared_ptr<Hotkey> Clone() const { return std::make_shared<Hotkey>(*this); }
};
using HotkeyPtr = std::shared_ptr<Hotkey>;

class HotkeyDB {
public:
    static constexpr int kKeyCodeCount = 600;
    static constexpr int kHotkeyIDCount = 100;

    // In table order: a hotkey's position is its storage index.
    std::vector<HotkeyPtr> hotkeys;
    std::vector<KeyCodeData> enableCustomKeys;
    // Built by Build(): the name of each bindable key at its code ("" elsewhere),
    // and the bindable codes in table order.
    std::vector<std::string> keyCodeArray;
    std::vector<int> enableKeyCodes;

    // The template "HotkeyDB" of the content tables, built; null (logged)
    // when the file is missing or malformed.
    static std::shared_ptr<HotkeyDB> LoadDB();
    // Fills keyCodeArray and enableKeyCodes from enableCustomKeys.
    void Build();

    // Localised names of every hotkey, in table order.
    std::vector<std::string> GetKeyNames() const;
    HotkeyPtr GetKeyByIndex(int index) const;
    // Position of the first hotkey with that identifier; -1 when none has it.
    int GetKeyIndexByKeyID(int ID) const;
    HotkeyPtr GetKeyByID(int ID) const;
    // The shown name of a key code; "" for a code that is not bindable.
    const std::string& KeyName(int keyCode) const;
    bool IsBindable(int keyCode) const;
};
using HotkeyDBPtr = std::shared_ptr<HotkeyDB>;

}  // namespace tovran
