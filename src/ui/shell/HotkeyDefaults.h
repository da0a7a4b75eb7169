#pragma once
// The default keys of the hotkey table ("HotkeyDB": identifier -> default key
// code), which the screens' key handlers compare rather than literals. A key
// the player rebound reaches them as its hotkey's default key (InputManager).

namespace tovran {

class HotkeyDefaults {
public:
    // The key of the hotkey `id`, or `fallback` when the table lacks it.
    static int KeyOf(int id, int fallback);
    // Forgets the table (tests switch content folders).
    static void Reset();
};

}  // namespace tovran
