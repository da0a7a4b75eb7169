#include "ui/shell/HotkeyDefaults.h"

#include "data/HotkeyDB.h"
#include "ui/options/InputManager.h"

namespace tovran {

// The table is the player's hotkey set's own: one load for the session.
int HotkeyDefaults::KeyOf(int id, int fallback) {
    const HotkeyPtr hotkey = InputManager::GetInstance()->hotkeyDB->GetKeyByID(id);
    return hotkey ? hotkey->defaultKeyCode : fallback;
}

void HotkeyDefaults::Reset() {
    InputManager::ResetInstance();
}

}  // namespace tovran
