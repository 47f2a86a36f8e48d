/*
 * Configures a PlainSoldier with the armed soldier's two skins, attack sound and hit call.
 */
#include "units/ArmedSoldier.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(ArmedSoldier);

ArmedSoldier::ArmedSoldier() : PlainSoldier(Row{"SolderArm_blue", "SolderArm_red", false, false, SOUND::SOLIDER_ATTACKED, "callAttackedRPC", true}) {}

void ArmedSoldier::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void ArmedSoldier::awake() {
    EnemyMovement::awake();
    // The registered name must equal the one in the constructor's row, or the call finds no
    // handler.
    expose("callAttackedRPC", &ArmedSoldier::callAttackedRPC);
    exposeRpc("callAttackedRPC", &ArmedSoldier::callAttackedRPC);
}
