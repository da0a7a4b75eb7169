// The interface manager's change of scene.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/LanguageManager.h"
#include "data/ListRandomUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UILoading.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateLoadingPanel(const std::string& sceneName, float delayTime) {
    if (uiManagerState == UIManagerState::Loading || IsSequenceRunning("CreateLoadingPanelDelay"))
        return;
    // The tables stay loaded until the new scene replaces them: the old
    // scene still runs its last frames on them.
    StopAllSequences();
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->StopAllSequences();
    StartSequence("CreateLoadingPanelDelay", CreateLoadingPanelDelay(sceneName, delayTime));
}

engine::Sequence UIManager::CreateLoadingPanelDelay(std::string sceneName, float delayTime) {
    if (delayTime > 0) co_await engine::WaitSeconds{delayTime};
    uiManagerState = UIManagerState::Loading;
    if (engine::GameObject* header = publicInfoT.Get()) header->SetActive(false);
    engine::Canvas* parentCanvas = defaultCanvas ? defaultCanvas.Get() : canvas.Get();
    if (isMain && canvas) {
        for (const auto& child : canvas->gameObject()->children()) child->SetActive(false);
    }
    std::string hint;
    if (parentCanvas) {
        UILoading* loading = UILoading::Build(parentCanvas->gameObject());
        loading->gameObject()->SetAsLastSibling();
        // The hint comes from an unseeded stream: what the interface shows
        // never moves a seeded run's draws.
        const std::string key = ListRandomUtility::GetRandom(loading->hintKeys, SeedKey::Music);
        if (!key.empty()) hint = LanguageManager::GetValue(key);
        if (engine::Text* text = loading->hintText.Get()) text->text = hint;
    }
    ClearSceneData::LoadLevel(sceneName, hint, sceneName != "Main");
}

}  // namespace tovran
