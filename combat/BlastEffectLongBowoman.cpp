/*
 * Runs a one-second blast that stops where it touches the platform. Facing is applied at the start
 * and again on landing.
 */
#include "combat/BlastEffectLongBowoman.h"

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(BlastEffectLongBowoman);

void BlastEffectLongBowoman::start() {
    if (runsLife()) startCoroutine(damageThenDestroy(LIFE_TIME));
    applyFacing();
}

void BlastEffectLongBowoman::applyFacing() {
    bool online = GloalConstants::isOpponentConnected && !LoadingScene::IS_OFFLINE_MODE;
    bool mine = isMineUpdated();
    // Online, it turns for the left player's view of the opponent's blast and the right player's
    // view of their own; locally, only a left player's own blast stays unturned.
    if (online ? isImAtLeft != mine : !(isImAtLeft && mine)) turnAround();
}

void BlastEffectLongBowoman::onTriggerEnter2D(engine::Collider2D* other) {
    if (!other->gameObject()->compareTag(CombatRules::TAG_PLATFROM)) return;
    auto* box = gameObject()->getComponent<engine::BoxCollider2D>();
    if (box) box->setIsTrigger(false);
    applyFacing();
    // Adds the position freeze to the constraints already set, so those stay in force.
    if (auto* body = gameObject()->getComponent<engine::Rigidbody2D>())
        body->setConstraints(body->constraints() | engine::FreezePosition);
    if (box) box->setEnabled(false);
}
