/*
 * Turns a landed bottle into its zone. The shared class handles the fall, the landing and the
 * swap, while the two kinds differ only in which zone component receives the side. Every contact
 * except the ground is ignored, so a bottle passes units without effect.
 */
#include "combat/WeaponDropBottle.h"

#include "combat/CombatRules.h"
#include "combat/FirePitAmount.h"
#include "combat/RageAmount.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"

KR_COMPONENT(WeaponDropFirePitBottle);
KR_COMPONENT(WeaponDropRageBottel);

namespace {
// Returns false and writes nothing when the zone lacks the component, which lets the caller report
// a wrong prefebName.
template <class Zone>
bool giveSide(engine::GameObject* zone, bool allies) {
    auto* z = zone->getComponent<Zone>();
    if (z) z->isAllies_InOfflineMode = allies;
    return z != nullptr;
}
}  // namespace

bool WeaponDropFirePitBottle::passSide(engine::GameObject* zone) const {
    return giveSide<FirePitAmount>(zone, isAllies_InOfflineMode);
}

bool WeaponDropRageBottel::passSide(engine::GameObject* zone) const {
    return giveSide<RageAmount>(zone, isAllies_InOfflineMode);
}

void WeaponDropBottle::fixedUpdate() {
    // Replaces the base step, so a bottle has no expiry by distance and only the fall past the
    // ground is checked.
    if (!removalRequested) fellPastTheGround();
}

void WeaponDropBottle::onTriggerEnter2D(engine::Collider2D* other) {
    if (removalRequested || !other->gameObject()->compareTag(CombatRules::TAG_PLATFROM)) return;
    // It rests on the ground from now on, on both copies.
    if (auto* box = gameObject()->getComponent<engine::BoxCollider2D>()) box->setIsTrigger(false);
    // While the opponent is connected, the copy that does not run the bottle stops here, solid on
    // the ground; going on would create a second zone.
    if (!LoadingScene::IS_OFFLINE_MODE && !isMineUpdated() && GloalConstants::isOpponentConnected) return;
    removeProjectile();
    if (!useExternalBlast) return;
    engine::GameObject* zone = NetworkObjects::Instantiate(prefebName.name, transform().position());
    if (!zone) return;
    SceneResync::Spwan(this, zone);
    // passSide runs only in local matches, since the first test short-circuits; online the side is
    // told by isMineUpdated.
    if (LoadingScene::IS_OFFLINE_MODE && !passSide(zone))
        engine::log::error(problemOf(prefebName.name + " carries no zone of this bottle's kind"));
}
