#pragma once
// What the main menu's small panels share: a dimmed backdrop that takes the
// pointer, a plate (the background picture) that opens by growing to its
// full height, and Escape, which closes the panel when it is the top one.
// Each panel is opened on the interface manager's panel stack as a pop
// window and taken off when it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

namespace tovran {

class UIBase : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    float openTime = 0.15f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The plate grows from no height to its own, in real time, so that it
    // opens also while the game stands still.
    void PlayOpenAnimation();
    // What Escape does on the top panel.
    virtual void Close();
    // The portrait layout: the interface manager's orientation, or the
    // screen's where nothing watches it (the main menu).
    static bool PortraitLayout();

protected:
    // Destroys the panel; a second call does nothing.
    void DestroySelf();
    bool closing() const { return closing_; }

private:
    void OnKeyDownEvent(int key);
    engine::Sequence OpenAnimation();
    bool closing_ = false;
};

}  // namespace tovran
