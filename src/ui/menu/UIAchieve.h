#pragma once
// One achievement of the achievement panel: its icon (the lock while not
// reached) and its name; holding the pointer on it shows its description.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "run/Achieve.h"

namespace tovran {

class UIAchieve : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler {
public:
    AchievePtr achieve;
    engine::Ref<engine::GameObject> info;
    engine::Color nameColor = engine::Color::White();
    engine::Color lockNameColor = engine::Color::White();
    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::GameObject> infoT;

    void Init(const AchievePtr& shown);
    void CreateInfo();
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDestroy() override;
};

}  // namespace tovran
