/*
 * Registers RectMask2D, a component with no fields or methods of its own.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {
KR_COMPONENT(RectMask2D);
}  // namespace engine
