// The interface manager's options and hotkey panels.
#include "engine/core/Log.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateOptionPanel(bool) {
    engine::Log::Warning("options: this panel is not built yet");
}

void UIManager::CreateHotkeyPanel() {
    engine::Log::Warning("hotkeys: this panel is not built yet");
}

}  // namespace tovran
