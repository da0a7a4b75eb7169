// The interface manager's character choice, challenge, name and seed windows and ranking.
#include "engine/core/Log.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateChoosePlayer(const std::vector<UnitPtr>&) {
    engine::Log::Warning("character choice: this panel is not built yet");
}

void UIManager::CreateUIChallenge() {
    engine::Log::Warning("challenge: this panel is not built yet");
}

void UIManager::CreateNameWindow() {
    engine::Log::Warning("name window: this panel is not built yet");
}

void UIManager::CreateSeedWindow() {
    engine::Log::Warning("seed window: this panel is not built yet");
}

void UIManager::CreateRankPanel() {
    engine::Log::Warning("ranking: this panel is not built yet");
}

}  // namespace tovran
