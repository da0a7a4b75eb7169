#pragma once
// The keys of the hotkey table ("HotkeyDB": identifier -> default key code),
// read once from the content tables. Until the player's stored bindings are
// read, the screens take their keys from here rather than from literals.
#include <map>

namespace tovran {

class HotkeyDefaults {
public:
    // The key of the hotkey `id`, or `fallback` when the table lacks it.
    static int KeyOf(int id, int fallback);
    // Forgets the table (tests switch content folders).
    static void Reset();

private:
    static const std::map<int, int>& Table();
};

}  // namespace tovran
