/*
 * Sets up the small soldier's row, binds its hit particles and registers the hit effect under the
 * name the row sends.
 */
#include "units/SmallSoldier.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(SmallSoldier);

// The first flag asks for the opening hold and the second denies it to a re-created soldier.
SmallSoldier::SmallSoldier() : PlainSoldier(Row{"Solder_blue", "solder_Red", true, false, SOUND::SOLIDER_ATTACKED, "callAttckedAnimation", false}) {}

void SmallSoldier::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void SmallSoldier::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &SmallSoldier::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &SmallSoldier::callAttckedAnimation);
}
