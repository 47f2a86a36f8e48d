/*
 * Gives the sword knight its row, a random choice of attack and its tutorial health. Its row sends
 * the hit effect even while the opponent is away.
 */
#include "units/SordManKinght.h"

#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Random.h"

KR_COMPONENT(SordManKinght);

SordManKinght::SordManKinght()
    : PlainSoldier(Row{"blue", "red", false, false, SOUND::SWARD_ATTACKED, "callAttackedRPC", true}) {}

void SordManKinght::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void SordManKinght::awake() {
    EnemyMovement::awake();
    expose("callAttackedRPC", &SordManKinght::callAttackedRPC);
    exposeRpc("callAttackedRPC", &SordManKinght::callAttackedRPC);
}

void SordManKinght::start() {
    PlainSoldier::start();
    // Current and maximum health change together, so the knight starts full at 200 of 200.
    if (GloalConstants::IS_FTUE_ON && !isMineUpdated() && properties)
        properties->health = properties->maxHealth = TUTORIAL_HEALTH;
}

// A draw of 4 gives state 3 and a draw of 12 gives state 5; both must stay in the list of attack
// states.
int SordManKinght::getAttackState() { return engine::Random::range(0, 20) < 10 ? 3 : 5; }
