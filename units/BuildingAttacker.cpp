/*
 * Runs the online step of units that go for buildings or heroes, searching before walking; offline
 * the step is handed to FixedUpdateOfflineMode.
 */
#include "units/BuildingAttacker.h"

#include "platform/physics/RaycastHit2D.h"

void BuildingAttacker::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    SmoothingStep();
    SpawnAndDecayStep(true);
    // A copy whose owner is connected stops here, after smoothing and decay.
    if ((!isMineUpdated() && opponentConnected()) || isAttacking) return;
    if (towerProperties.enableAttackBehaviour && buildingSearch(targetLayer(), true)) {
        BeginAttack();
        return;
    }
    WalkStep(directionToAttack.x, true);
}

bool BuildingAttacker::buildingSearch(int layer, bool online) {
    if (!isMillieAttack) return RangedContactSearch(layer, !(row_.anyHitRanged && online));
    return takeBuildingOrHero(MeleeBoxCast(layer), !online, online && row_.tagAllOnline);
}
