/*
 * Sets up the dumb soldier through its PlainSoldier row and exposes its hit effect.
 */
#include "units/DumbSoldier.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(DumbSoldier);

DumbSoldier::DumbSoldier() : PlainSoldier(Row{"Blue", "Red", false, false, SOUND::DUMB_SOLDIER_ATTACKED, "callAttckedAnimation", false}) {}

void DumbSoldier::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    // The key differs from the member name.
    f("particleSystem", particleSystemHit);
}

void DumbSoldier::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &DumbSoldier::callAttckedAnimation);
    // This name must match the one in the constructor's row.
    exposeRpc("callAttckedAnimation", &DumbSoldier::callAttckedAnimation);
}
