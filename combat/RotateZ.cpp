/*
 * Keeps its own copy of the starting rotation, advances z by frame time and writes all three
 * angles back.
 */
#include "combat/RotateZ.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

KR_COMPONENT(RotateZ);

void RotateZ::start() { angle = transform().eulerAngles(); }

void RotateZ::update() {
    angle.z += engine::Time::deltaTime() * DEGREES_PER_SECOND;
    transform().setEulerAngles(angle);
}
