/*
 * Both lookups start from the collider, so a miss, which has none, gives null instead of a crash.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }

}  // namespace engine
