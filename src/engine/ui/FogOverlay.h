#pragma once
// A drifting fog over everything a camera drew; put it on the camera's object.
#include "engine/core/Component.h"

namespace engine {

class FogOverlay : public Component {
public:
    Color color{0.8f, 0.85f, 0.9f, 1};
    float density = 0.5f;      // 0 clear .. 1 opaque
    float driftSpeed = 0.02f;  // viewport widths per second
};

}  // namespace engine
