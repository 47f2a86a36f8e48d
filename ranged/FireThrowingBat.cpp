/*
 * Puts the unit in its side's skin once the base start has run, then idles it.
 */
#include "ranged/FireThrowingBat.h"

#include "platform/engine/ComponentRegistry.h"
#include "ranged/SideSkin.h"

KR_COMPONENT(FireThrowingBat);

void FireThrowingBat::start() {
    EnemyMovement::start();
    SideSkin::apply(*this, "Blue", "Red");
    setState(getIdolState(), true);
}
