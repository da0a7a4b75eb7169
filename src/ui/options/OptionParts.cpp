#include "ui/options/OptionParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/panels/UIParts.h"

namespace tovran::OptionParts {

bool Portrait() {
    return engine::Screen::width() <= engine::Screen::height();
}

void Place(engine::GameObject* part, engine::Vec2 pos) {
    if (auto* rt = engine::RectTransform::Of(part)) rt->SetAnchoredPosition(pos);
}

void Backdrop::Read(UITuning& t) {
    t.Read("shadeColor", shadeColor);
    t.Read("plateSprite", plateSprite);
    t.Read("plateColor", plateColor);
}

engine::Image* BuildBackdrop(engine::GameObject* root, const Backdrop& look, engine::Vec2 size) {
    auto* shade = root->AddComponent<engine::Image>();
    shade->color = look.shadeColor;
    shade->raycastTarget = true;
    engine::Image* plate =
        UIParts::Picture("Plate", root, {0.5f, 0.5f}, {0, 0}, size, look.plateSprite);
    plate->color = look.plateColor;
    plate->raycastTarget = true;
    return plate;
}

}  // namespace tovran::OptionParts
