#pragma once
// A scene object that exists only while the scene is authored (markers,
// guides): it removes itself when the scene starts.
#include "engine/core/Component.h"

namespace tovran {

class HideObject : public engine::Component {
public:
    void Start() override;
};

}  // namespace tovran
