/*
 * Binds the ninja's fields by name and registers its hit effect for local calls and remote ones,
 * after the charging base has done its own setup.
 */
#include "units/Ninja.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(Ninja);

void Ninja::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("dashDamage", dashDamage);
    // The ninja's one effect is its hit effect.
    f("particleSystem", particleSystemHit);
}

void Ninja::awake() {
    ChargingUnit::awake();
    expose("callAttckedAnimation", &Ninja::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &Ninja::callAttckedAnimation);
}
