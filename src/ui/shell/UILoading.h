#pragma once
// The change of scene: the loading screen with its progress bar, hint and
// fog, and the small intermediate scene "ClearScene" that shows it while the
// next scene loads in the background.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class AsyncSceneLoad;
class FogOverlay;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tovran {

class UILoading : public engine::Component {
public:
    std::shared_ptr<engine::AsyncSceneLoad> mAsync;
    // The bar's fill, stretched from the left to the value.
    engine::Ref<engine::Image> loadingSlider;
    float sliderValue = 0;
    std::vector<std::string> hintKeys;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::FogOverlay> d2FogsPE;
    bool densityDown = false;

    // The loading screen (template "UILoading", content/ui/UILoading.json)
    // under the parent, filling it.
    static UILoading* Build(engine::GameObject* parent);

    void Init(const std::string& sceneName, engine::FogOverlay* fog, bool densityDownValue);
    // A whole percentage: the bar and the fog follow it.
    void SetLoadingSlider(int progress);
    // The percentage shown now.
    int shown() const { return shown_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence LoadScene(std::string sceneName);
    int shown_ = 0;
    int idleCheck_ = 0;
};

// The component of the intermediate scene. The four values carry the request
// across the change of scene.
class ClearSceneData : public engine::Component {
public:
    static inline std::string nextSceneName;
    static inline std::string hint;
    static inline bool densityDown = false;
    static constexpr const char* kSceneName = "ClearScene";

    engine::Ref<UILoading> loadingPanel;

    // Records the request and loads "ClearScene" at the end of the frame.
    static void LoadLevel(const std::string& next, const std::string& hintText, bool down);
    // What the intermediate scene is built with: a camera with the fog and
    // the loading screen.
    static void BuildScene();
    void Start() override;
};

}  // namespace tovran
