// The interface manager's mode and look-over menus, give-up question, run modifiers, achievements
// and unlocks.
#include "engine/core/Log.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateNewGameOption(ArchiveType) {
    engine::Log::Warning("new game option: this panel is not built yet");
}

void UIManager::CreateNewChallengeOption() {
    engine::Log::Warning("challenge option: this panel is not built yet");
}

void UIManager::CreateSelectPanel(ArchiveType) {
    engine::Log::Warning("give-up question: this panel is not built yet");
}

void UIManager::CreatSelectionPanel(int) {
    engine::Log::Warning("selection menu: this panel is not built yet");
}

void UIManager::CreateAttributeChoose() {
    engine::Log::Warning("run modifiers: this panel is not built yet");
}

void UIManager::CreateAchievePanel(const std::vector<std::shared_ptr<Achieve>>&) {
    engine::Log::Warning("achievements: this panel is not built yet");
}

void UIManager::CreateUnlockPanel(const ItemList&) {
    engine::Log::Warning("unlocks: this panel is not built yet");
}

}  // namespace tovran
