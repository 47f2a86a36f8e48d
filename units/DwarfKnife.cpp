/*
 * Sets up the knife dwarf: the constructor fills its PlainSoldier row, awake exposes the hit
 * effect, and start logs the ownership before the shared start-up runs.
 */
#include "units/DwarfKnife.h"

#include "core/GloalConstants.h"
#include "platform/room/NetworkView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(DwarfKnife);

DwarfKnife::DwarfKnife() : PlainSoldier(Row{"Blue", "Red", true, true, SOUND::KNIFE_ATTACKED, "callAttackedRPC", true}) {
    isOnIdolState = true;
}

void DwarfKnife::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void DwarfKnife::awake() {
    EnemyMovement::awake();
    expose("callAttackedRPC", &DwarfKnife::callAttackedRPC);
    // Must stay the same name as in the constructor's row, which is how PlainSoldier knows this
    // effect.
    exposeRpc("callAttackedRPC", &DwarfKnife::callAttackedRPC);
}

void DwarfKnife::start() {
    // Without a view both answers in the log read False.
    auto* v = photonView ? photonView->view() : nullptr;
    GloalConstants::Log("Resync issue DwarfKnife start----------- " + std::to_string(viewId()) + " Ismine : " +
                        (photonView && photonView->isMine() ? "True" : "False") + " OwnershipWasTransfered : " +
                        (v && v->ownerActor() != v->creatorActor() ? "True" : "False"));
    PlainSoldier::start();
}
