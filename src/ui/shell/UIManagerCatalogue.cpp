// The interface manager's catalogues and rules help.
#include "engine/core/Log.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateIllustration(CardAbilityType) {
    engine::Log::Warning("card catalogue: this panel is not built yet");
}

void UIManager::CreateUnitPanel() {
    engine::Log::Warning("unit catalogue: this panel is not built yet");
}

void UIManager::CreateHelp(int) {
    engine::Log::Warning("rules help: this panel is not built yet");
}

}  // namespace tovran
