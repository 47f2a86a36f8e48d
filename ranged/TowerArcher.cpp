/*
 * Turns a target found by the shared tower step into one arrow and a matching pose of the
 * crosshair bone. TowerBase leaves the target in hitPoint; AttackImpl marks it, poses the bone,
 * sends the aim to the other client and throws. The peer's call runs the same bone code there but
 * throws nothing.
 */
#include "ranged/TowerArcher.h"

#include <cmath>

#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "core/StringConstants.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "ranged/PeerEffects.h"
#include "ranged/SideSkin.h"

KR_COMPONENT(TowerArcher);

using engine::Vec3;

TowerArcher::TowerArcher()
    : TowerBase({.levelHealthEntry = 1, .aerialAimTopLeft = true, .offlineMeleeTagged = false,
                 .aerialLog = "=================  isShootArialEnemy"}) {}

void TowerArcher::fields(engine::Fields& f) {
    TowerBase::fields(f);
    f.required("weaponSpwanerAir", weaponSpwanerAir);
    f("txtDestroyEnemyTowers", txtDestroyEnemyTowers);
}

void TowerArcher::awake() {
    TowerBase::awake();
    exposeRpc("callBoneAnimation", &TowerArcher::callBoneAnimationFromPeer);
}

void TowerArcher::start() {
    EnemyMovement::start();
    if (txtDestroyEnemyTowers) {
        StringConstants::SetFont(txtDestroyEnemyTowers);
        txtDestroyEnemyTowers->setText(StringConstants::Destroy_Enemy_Towers);
    }
    SideSkin::apply(*this, "Blue", "Red");
    setState(getRunState(), true);
    // Comes after the base start, so that a campaign level's health is the last one written.
    startTower();
}

// Repeating the current state does nothing. A negative state is remembered but never reaches the
// animator.
void TowerArcher::setState(int state, bool) {
    if (state == currentState) return;
    currentState = state;
    if (state >= 0 && animator) animator->setInteger("state", state);
}

engine::Bone* TowerArcher::armBone() {
    engine::Skeleton* sk = skeleton();
    return sk ? sk->findBone(BONE_NAME) : nullptr;
}

void TowerArcher::AttackImpl() {
    // The flag allows one arrow each time it is armed; nothing here arms it again.
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    // The copy of a connected opponent's tower stops here, since its owner throws the arrow and
    // sends the bone's aim.
    if (!isMineUpdated() && opponentConnected()) return;
    engine::ValueArray launch = launchDataFrom(muzzleOr(weaponSpwaner).position());
    Vec3 aim = markAim();
    SetArrowPosition(aim);
    if (opponentConnected()) sendEffectRpc("callBoneAnimation", {engine::Value(aim)});
    float range = std::fabs(attacksight);
    // Height alone decides the kind of shot: a hit point above y 0 counts as flying, and exactly 0
    // as ground.
    if (hitPoint.y > 0)
        ProjectileWeapon::ThrowObject(muzzleOr(weaponSpwanerAir), hitPoint, nameOfweapon.name, launch, range, this,
                                      properties.get(), false);
    else
        ProjectileWeapon::ThrowObjectMoreSpeed(muzzleOr(weaponSpwaner), hitPoint, nameOfweapon.name, launch, range, this,
                                               properties.get(), GROUND_SPEED_FACTOR);
    if (dieAfterAttack) networkDestroy();
}

void TowerArcher::SetArrowPosition(Vec3 pos) {
    engine::Bone* bone = armBone();
    if (!bone) return;
    float d = Vec3::distance(position(), pos);
    bool air = pos.y > 0;
    bone->localPosition.y = GetAnagleEnemy(air ? AIR_BONE_START : GROUND_BONE_START, air ? AIR_BONE_END : GROUND_BONE_END,
                                           attacksight, d - BONE_DISTANCE_OFFSET);
}

void TowerArcher::callBoneAnimation(Vec3 pos) { SetArrowPosition(pos); }

void TowerArcher::callBoneAnimationFromPeer(Vec3 pos) {
    if (PeerEffects::onCopy(*this, "callBoneAnimation", pos)) callBoneAnimation(pos);
}
