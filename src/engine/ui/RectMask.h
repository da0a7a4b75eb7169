#pragma once
// Clips everything under this node to its rectangle (as seen on screen), for
// drawing and for the pointer: scroll areas put it on their viewport.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
