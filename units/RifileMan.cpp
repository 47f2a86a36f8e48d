/*
 * Aims and fires the rifle. A strike turns the hit point into an aim, moves the arm bone to it,
 * picks the ground or air muzzle effect and launches from the matching muzzle. The aim then goes
 * to the other client, which repeats the pose and the effect without launching anything.
 */
#include "units/RifileMan.h"

#include <cmath>

#include "core/GloalConstants.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(RifileMan);

using engine::Vec3;

void RifileMan::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("tmpObj", tmpObj);
    f("particleSystem", particleSystem);
    f("particleSystemOnAir", particleSystemOnAir);
    f("weaponSpwaner1", weaponSpwaner1);
}

void RifileMan::awake() {
    EnemyMovement::awake();
    exposeRpc("callBoneAnimation", &RifileMan::receiveBoneAnimation);
}

void RifileMan::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "Blue" : "Red");
    setState(getIdolState(), true);
    if (engine::Skeleton* sk = skeleton()) {
        // The bone pointers stay null without a skeleton, so the code that uses the arm bone tests
        // it first.
        armBone = sk->findBone("Crosshair");
        gunPoint = sk->findBone("aimpoint");
    }
}

Vec3 RifileMan::posiitonToCehck() {
    return topOfCollider();
}

void RifileMan::SetArrowPosition(Vec3 p) {
    if (!armBone) return;
    // Targets near the ground share one fixed bone height: an aim at 0.2 puts the bone at 1.5,
    // whatever the distance.
    if (p.y < 0.5f) {
        armBone->localPosition.y = GROUND_AIM_HEIGHT;
        return;
    }
    float d = Vec3::distance(position(), p);
    // Higher targets add their own height to a distance term. A target 6 units away enters that
    // term as 4.
    armBone->localPosition.y = GetAnagleEnemy(GROUND_AIM_HEIGHT, 4.5f, attacksight, d - 2) + p.y;
}

float RifileMan::aimBoneY() const { return armBone ? armBone->localPosition.y : 0; }

void RifileMan::callBoneAnimation(Vec3 p) {
    SetArrowPosition(p);
    // The effect switches at 1.5 while the bone's fixed height ends at 0.5, so an aim at 1.0 uses
    // the distance term yet still shows the ground effect.
    restartEffect(p.y < GROUND_AIM_HEIGHT ? particleSystem.get() : particleSystemOnAir.get());
}

void RifileMan::receiveBoneAnimation(Vec3 p) {
    // The aim comes from the other client, so a point off the lane is logged and dropped before it
    // can move the bone.
    if (!onLane(p)) {
        engine::log::warning(gameObject()->name + ": callBoneAnimation with an aim off the lane dropped");
        return;
    }
    callBoneAnimation(p);
}

void RifileMan::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    // Cleared before the ownership test, so a copy that does not fire uses up its strike too. The
    // base attack is not called here, which leaves both checks to this method.
    checkAttackImplDuplicacy = false;
    if (!offline() && !isMineUpdated() && opponentConnected()) return;
    engine::GameObject* muzzle = weaponSpwaner ? weaponSpwaner.get() : gameObject();
    Vec3 aim = hitPoint;
    if (tmpObj) {
        tmpObj->transform().setPosition(hitPoint);
        aim = tmpObj->transform().position();
    }
    SetArrowPosition(aim);
    float height = tmpObj ? tmpObj->transform().localPosition().y : hitPoint.y;
    if (height < GROUND_AIM_HEIGHT) {
        restartEffect(particleSystem.get());
    } else {
        restartEffect(particleSystemOnAir.get());
        // Without a high muzzle the shot leaves from the ordinary one.
        if (weaponSpwaner1) muzzle = weaponSpwaner1.get();
    }
    ThrowStep(muzzle);
    if (opponentConnected()) sendEffectRpc("callBoneAnimation", {engine::Value(aim)});
    // Removal comes last, after the launch and the remote call that both need this object.
    if (dieAfterAttack) networkDestroy();
}
