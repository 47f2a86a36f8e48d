/*
 * Chooses an attack state from where the target is and fires from the muzzle that belongs to it.
 * attackStateNow makes the choice from hitPoint, and AttackImpl later reads it back from
 * currentState, so the state must not change between the two or the shot leaves from the middle
 * muzzle or a wrong one. The client that fires plays the flash itself and sends its position for
 * the other client to repeat.
 */
#include "ranged/CastleTower.h"

#include <cmath>

#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "core/GloalConstants.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "ranged/PeerEffects.h"
#include "ranged/SideSkin.h"

using engine::Vec3;

CastleTower::CastleTower(bool setsSkin)
    : TowerBase({.levelHealthEntry = 2, .aerialAimTopLeft = false, .offlineMeleeTagged = true, .aerialLog = nullptr}),
      setsSkin_(setsSkin) {}

void CastleTower::fields(engine::Fields& f) {
    TowerBase::fields(f);
    f.required("weponSpownerDown", weponSpownerDown);
    f.required("weponSpownerTop", weponSpownerTop);
    // Not a required field, so callAttackedAnimation has to cope with a castle that has no flash.
    f("particleSystemFire", particleSystemFire);
}

void CastleTower::awake() {
    TowerBase::awake();
    exposeRpc("callAttackedAnimation", &CastleTower::callAttackedAnimationFromPeer);
}

void CastleTower::start() {
    EnemyMovement::start();
    startTower();
    setState(getRunState(), true);
    if (!setsSkin_) return;
    if (offline() && !isMineUpdated())
        GloalConstants::Log("============= not set skin");
    else
        SideSkin::apply(*this, "Blue", "Red");
}

void CastleTower::setState(int state, bool) {
    // Written every time, unchanged or not.
    currentState = state;
    // A negative state is stored but not shown.
    if (state >= 0 && animator) animator->setInteger("state", state);
}

int CastleTower::attackStateNow() {
    // Height is tested before distance, so a target at y 0.6 and one unit away is an air target,
    // not a close one. Both limits are exclusive: y 0.5 is not air, and a distance of exactly 3 is
    // not close.
    if (hitPoint.y > AIR_ABOVE_Y) return ATTACK_AIR;
    if (Vec3::distance(position(), hitPoint) < CLOSE_WITHIN) return ATTACK_CLOSE;
    return getAttackState();
}

void CastleTower::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected()) return;
    // The launch data is taken from the middle muzzle whichever one fires below.
    engine::ValueArray launch = launchDataFrom(muzzleOr(weaponSpwaner).position());
    markAim();
    engine::Transform& muzzle = currentState == ATTACK_CLOSE ? muzzleOr(weponSpownerDown)
                                : currentState == ATTACK_AIR ? muzzleOr(weponSpownerTop)
                                                             : muzzleOr(weaponSpwaner);
    ProjectileWeapon::ThrowObject(muzzle, hitPoint, nameOfweapon.name, launch, std::fabs(attacksight), this,
                                  properties.get(), false);
    Vec3 at = muzzle.position();
    callAttackedAnimation(at);
    if (opponentConnected()) sendEffectRpc("callAttackedAnimation", {engine::Value(at)});
    if (dieAfterAttack) networkDestroy();
}

void CastleTower::callAttackedAnimation(Vec3 pos) {
    if (!particleSystemFire) return;
    particleSystemFire->transform().setPosition(pos);
    // Stopped before it is played, so a flash still running from the last shot starts again.
    particleSystemFire->stop();
    particleSystemFire->play();
}

void CastleTower::callAttackedAnimationFromPeer(Vec3 pos) {
    if (PeerEffects::onCopy(*this, "callAttackedAnimation", pos)) callAttackedAnimation(pos);
}
