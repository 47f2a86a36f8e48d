/*
 * Gives area blasts their common mechanics: finding the health components inside a flat box,
 * deciding which copy acts, turning round, and removal after a delay. A derived class starts
 * damageThenDestroy where runsLife holds; that coroutine calls the virtual collisionCheck, which
 * can collect its targets through victims.
 */
#include "combat/AreaBlast.h"

#include <cmath>

#include "combat/CombatRules.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/room/NetworkView.h"

void AreaBlast::fields(engine::Fields& f) {
    f("enemyType", enemyType);
    f("boxColliderSize", boxColliderSize);
}

void AreaBlast::awake() {
    PhotonSuperclass::awake();
    // The view is unbound before the object goes, so its id is kept for the clean-up.
    viewIdAtStart_ = photonView ? photonView->viewId() : 0;
}

void AreaBlast::onDestroy() {
    if (viewIdAtStart_) SceneResync::objectsOffline.erase(viewIdAtStart_);
}

void AreaBlast::SetOwnerProperties(PlayerProperties* owner) {
    ownersProperties = owner;
    // A null owner clears the reference but leaves the side as it was last set.
    if (!owner) return;
    if (auto* side = owner->getComponent<PhotonSuperclass>()) isAllies_InOfflineMode = side->isAllies_InOfflineMode;
}

engine::Vec3 AreaBlast::getCollisionBoxPosition() const {
    engine::Vec3 p = transform().position();
    return {p.x, p.y, 0};
}

bool AreaBlast::runsLife() const {
    return isMineUpdated() || !GloalConstants::isOpponentConnected || LoadingScene::IS_OFFLINE_MODE;
}

// Appends to `out` without clearing it, and writes `layer` only when it returns true.
bool AreaBlast::victims(std::vector<PlayerProperties*>& out, int& layer) const {
    bool mine = isMineUpdated();
    // The exact opposite of runsLife, so a copy that runs the life is not turned away here.
    if (!mine && GloalConstants::isOpponentConnected && !LoadingScene::IS_OFFLINE_MODE) return false;
    // On one device the opponent side's blasts hit the local side.
    layer = mine ? HeroMovement::LAYER_ENEMIES : HeroMovement::LAYER_ALLIES;
    // With no angle and no distance the cast is an overlap test of the box where it stands, so the
    // direction has no effect.
    auto hits = engine::Physics2D::boxCastAll(getCollisionBoxPosition().xy(), {boxColliderSize.x, boxColliderSize.y}, 0,
                                              {1, 0}, 0, CombatRules::maskOf(layer));
    for (const engine::RaycastHit2D& h : hits)
        if (auto* p = h.gameObject()->getComponent<PlayerProperties>()) out.push_back(p);
    return true;
}

void AreaBlast::turnAround() {
    engine::Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, 180, e.z});
}

bool AreaBlast::isTurnedAround() const {
    // The y of the rotation's quaternion (z, then x, then y applied).
    engine::Vec3 e = transform().eulerAngles() * (engine::math::Deg2Rad * 0.5f);
    // An untilted yaw of 180 halves to 90 degrees and gives 1 * 1 * 1 - 0 = 1, which passes; a yaw
    // of 0 gives 0. The absolute value below lets -180 pass too.
    float y = std::sin(e.y) * std::cos(e.x) * std::cos(e.z) - std::cos(e.y) * std::sin(e.x) * std::sin(e.z);
    return std::fabs(y) > 0.999f;
}

engine::Coroutine AreaBlast::destroyAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    NetworkObjects::Destroy(gameObject());
}

engine::Coroutine AreaBlast::damageThenDestroy(float seconds) {
    collisionCheck();
    co_await engine::WaitForSeconds(seconds);
    NetworkObjects::Destroy(gameObject());
}
