// The interface manager's score and history panels.
#include "engine/core/Log.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateHistroy(int) {
    engine::Log::Warning("history: this panel is not built yet");
}

void UIManager::ShowScorePanel() {
    engine::Log::Warning("score: this panel is not built yet");
}

void UIManager::ShowHintInfo(const std::string&) {
    engine::Log::Warning("hint message: this panel is not built yet");
}

}  // namespace tovran
