/*
 * Starts the unit base first, then applies the skin and enters the run state.
 */
#include "ranged/TowerBomber.h"

#include "platform/engine/ComponentRegistry.h"
#include "ranged/SideSkin.h"

KR_COMPONENT(TowerBomber);

void TowerBomber::start() {
    EnemyMovement::start();
    SideSkin::apply(*this, "Blue", "Red");
    setState(getRunState(), true);
}
