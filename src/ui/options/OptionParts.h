#pragma once
// What the options panel and the hotkey panel share: their tuning read once
// per process, the screen's shape that picks their layout, placing a part,
// and the dimmed screen with the plate the panel stands on.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "ui/shell/UITuning.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tovran::OptionParts {

// The tuning T read from content/ui/<file>.json on first use.
template <class T>
const T& CachedTuning(const char* file) {
    static std::shared_ptr<const T> cache;
    if (!cache) {
        auto t = std::make_shared<T>();
        UITuning tuning = UITuning::Load(file);
        t->Read(tuning);
        cache = t;
    }
    return *cache;
}

// By the screen's own shape: the menu's canvas follows the screen, not the
// battle's orientation watch. A square screen counts as portrait.
bool Portrait();
void Place(engine::GameObject* part, engine::Vec2 pos);

// The look of a panel's backdrop: the shade over the screen and the plate.
struct Backdrop {
    engine::Color shadeColor{0, 0, 0, 0.55f};
    std::string plateSprite = "ui_panel";
    engine::Color plateColor{0.1f, 0.1f, 0.14f, 1.0f};
    void Read(UITuning& t);
};
// A panel's root filling the parent: a shade that takes every pointer meant
// for what lies beneath, and its centred plate (returned).
engine::Image* BuildBackdrop(engine::GameObject* root, const Backdrop& look, engine::Vec2 size);

}  // namespace tovran::OptionParts
