/*
 * Registers the component and describes it by its colour at the effective alpha.
 */
#include "platform/render/SkeletonGraphic.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {

KR_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::describe(Description& d) const { d.color("color", color, effectiveAlpha()); }

}  // namespace engine
