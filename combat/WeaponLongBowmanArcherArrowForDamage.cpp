/*
 * Turns the arrow along its flight and checks for a fall past the ground, until removal is
 * requested.
 */
#include "combat/WeaponLongBowmanArcherArrowForDamage.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(WeaponLongBowmanArcherArrowForDamage);

void WeaponLongBowmanArcherArrowForDamage::fixedUpdate() {
    if (removalRequested) return;
    faceFlight();
    fellPastTheGround();
}
