/*
 * Loads the authored physics settings and, on waking, writes them over the global ones through
 * Physics2D.
 */
#include "platform/physics/PhysicsSettings2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Physics2D.h"

namespace engine {

KR_COMPONENT(PhysicsSettings2D);

void LayerPair::fields(Fields& f) {
    f("a", a);
    f("b", b);
}

void PhysicsSettings2D::fields(Fields& f) {
    f("gravity", gravity);
    f("gravity3D", gravity3D);
    f("ignoredPairs", ignoredPairs);
}

void PhysicsSettings2D::awake() {
    Physics2D::setGravity(gravity);
    Physics2D::setGravity3D(gravity3D);
    // Opens the whole matrix first, or pairs ignored by earlier settings would stay ignored; run
    // after the loop below, it would undo the authored pairs.
    for (int a = 0; a < Physics2D::LayerCount; ++a)
        for (int b = 0; b < Physics2D::LayerCount; ++b) Physics2D::ignoreLayerCollision(a, b, false);
    for (const LayerPair& p : ignoredPairs) Physics2D::ignoreLayerCollision(p.a, p.b, true);
}

}  // namespace engine
