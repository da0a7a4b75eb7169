/*
 * Runs the change from one scene to another. LoadLevel leaves the request in static fields and
 * loads the intermediate scene, whose ClearSceneData reads them in Start and hands them to
 * UILoading. Init then starts the LoadScene sequence, which raises the bar step by step and lets
 * the new scene take over once the bar stands at 100. The static fields have to be written before
 * the intermediate scene loads, since its components know the request from nowhere else. Bar, fog
 * and the shown percentage change together in SetLoadingSlider.
 */
#include "ui/shell/UILoading.h"

#include <algorithm>
#include <cmath>

#include "data/Enums.h"
#include "data/LanguageManager.h"
#include "data/ListRandomUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FogOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

struct LoadingTuning {
    engine::Color background{0.1f, 0.12f, 0.16f, 1};
    std::string titleKey = "UILoading";
    engine::Vec2 titlePosition{0, 80};
    int titleFontSize = 48;
    engine::Color textColor{0.96f, 0.92f, 0.84f, 1};
    engine::Vec2 barPosition{0, -40};
    engine::Vec2 barSize{900, 28};
    engine::Color barColor{0.2f, 0.22f, 0.28f, 1};
    engine::Color fillColor{0.95f, 0.75f, 0.3f, 1};
    engine::Vec2 hintPosition{0, -140};
    engine::Vec2 hintSize{1000, 120};
    int hintFontSize = 28;
    std::vector<std::string> hintKeys;
    engine::Color fogColor{0.8f, 0.85f, 0.9f, 1};

    void Read(UITuning& t) {
        t.Read("background", background);
        t.Read("titleKey", titleKey);
        t.Read("titlePosition", titlePosition);
        t.Read("titleFontSize", titleFontSize);
        t.Read("textColor", textColor);
        t.Read("barPosition", barPosition);
        t.Read("barSize", barSize);
        t.Read("barColor", barColor);
        t.Read("fillColor", fillColor);
        t.Read("hintPosition", hintPosition);
        t.Read("hintSize", hintSize);
        t.Read("hintFontSize", hintFontSize);
        t.Read("hintKeys", hintKeys);
        t.Read("fogColor", fogColor);
        t.Done();
    }
};

// The local static is filled on the first call and shared afterwards, so the tuning file is read
// once and both the loading screen and the fog colour come from the same values.
LoadingTuning& Tuning() {
    static LoadingTuning t = [] {
        LoadingTuning read;
        UITuning file = UITuning::Load("UILoading");
        read.Read(file);
        return read;
    }();
    return t;
}

// Both anchors sit at the parent's centre, so pos is an offset from that centre and the size delta
// is the full size of the box.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size) {
    auto* rt = engine::RectTransform::Of(engine::RectTransform::CreateObject(name, parent));
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, int fontSize, engine::Color color) {
    auto* text = Box(name, parent, pos, size)->gameObject()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

}  // namespace

UILoading* UILoading::Build(engine::GameObject* parent) {
    const LoadingTuning& t = Tuning();
    engine::GameObject* root = engine::RectTransform::CreateObject("UILoading", parent);
    auto* rt = engine::RectTransform::Of(root);
    // Anchors at opposite corners with a zero size delta make the root cover its parent whatever
    // the parent's size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = t.background;
    // The loading screen takes every press: nothing under it reacts.
    backdrop->raycastTarget = true;
    Label("Title", root, t.titlePosition, {t.barSize.x, 80}, t.titleFontSize, t.textColor)->text =
        LanguageManager::GetValue(t.titleKey);
    auto* bar = Box("Bar", root, t.barPosition, t.barSize)->gameObject();
    bar->AddComponent<engine::Image>()->color = t.barColor;
    auto* fill = engine::RectTransform::CreateObject("Fill", bar);
    auto* fillRect = engine::RectTransform::Of(fill);
    // The fill is pinned to the bar's left edge and takes the bar's full height. With the pivot on
    // the left too, a larger width grows to the right only, which is what SetLoadingSlider relies
    // on.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({0, 0});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = t.fillColor;
    engine::Text* hint =
        Label("Hint", root, t.hintPosition, t.hintSize, t.hintFontSize, t.textColor);
    auto* loading = root->AddComponent<UILoading>();
    loading->loadingSlider.Reset(fillImage);
    loading->hintText.Reset(hint);
    loading->hintKeys = t.hintKeys;
    return loading;
}

void UILoading::Init(const std::string& sceneName, engine::FogOverlay* fog, bool densityDownValue) {
    // The fog and its direction are stored before the first SetLoadingSlider, because that call
    // already sets the fog: density 0.7 at the start when it is to thin out, 0 when it is to
    // thicken.
    d2FogsPE.Reset(fog);
    densityDown = densityDownValue;
    SetLoadingSlider(0);
    StartSequence("LoadScene", LoadScene(sceneName));
}

// Values outside 0 to 100 are clamped. With the default bar width of 900, a progress of 25 gives x
// = 0.25, a fill 225 wide, and a fog density of 0.175 when it thickens or 0.525 when it thins out.
void UILoading::SetLoadingSlider(int progress) {
    shown_ = std::clamp(progress, 0, 100);
    const float x = static_cast<float>(shown_) / 100.0f;
    sliderValue = x;
    if (engine::Image* fill = loadingSlider.Get()) {
        auto* fillRect = engine::RectTransform::Of(fill->gameObject());
        auto* bar = engine::RectTransform::Of(fill->transform()->parent()->gameObject());
        if (fillRect && bar) fillRect->SetSizeDelta({bar->rect().width * x, 0});
    }
    if (engine::FogOverlay* fog = d2FogsPE.Get())
        fog->density = densityDown ? 0.7f - 0.7f * x : 0.7f * x;
}

void UILoading::OnEnable() {
    // A scene change is on its way while a loading screen shows: input
    // scripts wait for the next scene.
    idleCheck_ = engine::IdleChecks::Add("loading", [] { return false; });
}

void UILoading::OnDisable() {
    // The check answers false as long as it is registered, so leaving it behind would hold the
    // input scripts back in the next scene too.
    engine::IdleChecks::Remove(idleCheck_);
    StopAllSequences();
}

engine::Sequence UILoading::LoadScene(std::string sceneName) {
    mAsync = engine::Scenes::LoadAsync(sceneName);
    // Activation is held back so that the new scene cannot replace this one before the bar has
    // visibly reached the end.
    mAsync->allowSceneActivation = false;
    int target = 0;
    while (true) {
        if (mAsync->failed()) {
            // An unknown scene would hold the bar for ever; the menu is
            // always there to go back to.
            engine::Log::Error("loading: no scene \"" + sceneName + "\"; back to the main menu");
            // When the menu itself fails to load there is nothing left to fall back on, and trying
            // again would loop without end.
            if (sceneName == "Main") co_return;
            sceneName = "Main";
            mAsync = engine::Scenes::LoadAsync(sceneName);
            mAsync->allowSceneActivation = false;
            continue;
        }
        const float p = mAsync->progress();
        // A reported progress of 0.9 already counts as complete; below that the value is rounded
        // down, so 0.5 gives a target of 50.
        target = p >= 0.9f ? 100 : static_cast<int>(std::floor(p * 100.0f));
        // One percent a frame, never past what the load reports.
        while (shown_ < target) {
            SetLoadingSlider(shown_ + 1);
            co_await engine::WaitEndOfFrame{};
        }
        if (target >= 100) {
            // Reached only after the inner loop has brought the bar to 100, so the switch happens
            // on a full bar.
            mAsync->allowSceneActivation = true;
            co_return;
        }
        co_await engine::WaitEndOfFrame{};
    }
}

void ClearSceneData::LoadLevel(const std::string& next, const std::string& hintText, bool down) {
    nextSceneName = next;
    hint = hintText;
    densityDown = down;
    engine::Scenes::Load(kSceneName);
}

void ClearSceneData::BuildScene() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    auto* fog = cameraObject->AddComponent<engine::FogOverlay>();
    fog->color = Tuning().fogColor;
    engine::GameObject* root = engine::RectTransform::CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    UILoading* loading = UILoading::Build(root);
    // The request's reader sits on an object of its own and gets the panel through loadingPanel;
    // without that reference Start would return and no load would begin.
    auto* data = engine::GameObject::Create("ClearSceneData")->AddComponent<ClearSceneData>();
    data->loadingPanel.Reset(loading);
}

void ClearSceneData::Start() {
    UILoading* loading = loadingPanel.Get();
    if (!loading) return;
    if (engine::Text* text = loading->hintText.Get()) text->text = hint;
    engine::FogOverlay* fog =
        engine::Scenes::Current()
            ? engine::Scenes::Current()->FindObjectOfType<engine::FogOverlay>()
            : nullptr;
    if (fog && !densityDown) fog->density = 0;
    // An empty name, as when the intermediate scene is entered without LoadLevel, leads to the
    // main menu.
    loading->Init(nextSceneName.empty() ? std::string("Main") : nextSceneName, fog, densityDown);
}

}  // namespace tovran
