#pragma once
// Clips the drawing and the hit-testing of its children to its own rect (scroll views).
#include "platform/engine/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
