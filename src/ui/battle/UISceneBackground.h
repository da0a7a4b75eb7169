#pragma once
// The game scene's background picture. The scene manager chooses the run
// scene's landscape and portrait pictures and which of them is shown (again
// on every turn of the screen); this picture follows that choice each frame,
// so a rotation swaps it without the rules calling the interface.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tovran {

class UISceneBackground : public engine::Component {
public:
    // The landscape picture's size (the portrait one is the same turned); the
    // picture covers its parent keeping this shape, cut at the sides or the
    // top and bottom rather than stretched.
    engine::Vec2 pictureSize{1280, 720};
    // Pictures of a screen that no run scene chooses for (the main menu):
    // shown by the screen's own shape.
    std::string landscapePicture;
    std::string portraitPicture;

    // The picture shown now (empty: none chosen yet, nothing drawn).
    const std::string& shown() const { return shown_; }
    void LateUpdate() override;

private:
    void Cover();
    bool Portrait() const;
    std::string shown_;
};

}  // namespace tovran
