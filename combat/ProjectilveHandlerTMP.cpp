/*
 * Looks up the body once in start, then sets the z rotation from its velocity in each update;
 * falling straight down gives -90 degrees.
 */
#include "combat/ProjectilveHandlerTMP.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(ProjectilveHandlerTMP);

void ProjectilveHandlerTMP::start() { rigidBody = gameObject()->getComponent<engine::Rigidbody2D>(); }

void ProjectilveHandlerTMP::update() {
    if (!rigidBody) return;
    engine::Vec2 v = rigidBody->velocity();
    transform().setEulerAngles({0, 0, std::atan2(v.y, v.x) * 57.29578f});
}
