/*
 * Aims and fires for ranged units, with the differences between kinds held in row_. An impact
 * enters at AttackImpl, and shoot then takes launch data, sets the aim bone, sends the aim to a
 * connected opponent and calls release to throw. A received aim moves the bone through the same
 * height formula but fires nothing.
 */
#include "ranged/AimingUnit.h"

#include <cmath>

#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "core/GloalConstants.h"
#include "platform/anim/Skeleton.h"
#include "platform/physics/BoxCollider2D.h"
#include "battle/Progressbar.h"
#include "ranged/PeerEffects.h"
#include "ranged/SideSkin.h"

using engine::Vec3;

namespace {
constexpr float ICE_MAGICIAN_RANGE = 2.5f;
constexpr float SEE_THREW_OUT_OF_REACH = 1.2f;
}  // namespace

void AimingUnit::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("tmpObj", tmpObj);
}

void AimingUnit::awake() {
    EnemyMovement::awake();
    // The name must match the one shoot sends, or the aim would not reach this handler.
    exposeRpc("callBoneAnimation", &AimingUnit::callBoneAnimationFromPeer);
}

void AimingUnit::start() {
    // The row picks one of two moments, so the skin is applied once, either before or after the
    // base start.
    if (row_.skinBeforeStart) SideSkin::apply(*this, row_.localSkin, row_.otherSkin);
    EnemyMovement::start();
    if (!row_.skinBeforeStart) SideSkin::apply(*this, row_.localSkin, row_.otherSkin);
    setState(getIdolState(), true);
}

Vec3 AimingUnit::posiitonToCehck() {
    return topOfCollider();
}

engine::Bone* AimingUnit::armBone() {
    engine::Skeleton* sk = skeleton();
    return sk ? sk->findBone(row_.bone) : nullptr;
}

void AimingUnit::AttackImpl() {
    // Lets one impact through; further calls do nothing until the flag is set again. A copy uses
    // it up too, even though it returns without shooting.
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    // With no opponent connected, a unit that is not ours shoots as well.
    if (!isMineUpdated() && opponentConnected()) return;  // the owner shoots; the copy only aims
    shoot(true);
    if (dieAfterAttack) networkDestroy();
}

void AimingUnit::shoot(bool online) {
    engine::Transform& muzzle = weaponSpwaner ? weaponSpwaner->transform() : transform();
    // Taken before the aim bone is moved for this shot.
    engine::ValueArray launch = launchDataFrom(muzzle.position());
    Vec3 aim = hitPoint;
    if (tmpObj) {
        tmpObj->transform().setPosition(hitPoint);
        // The marker's position is read back and used both here and in the message, so the two
        // sides work from the same point. The throw itself still goes to hitPoint.
        aim = tmpObj->transform().position();
    }
    SetArrowPosition(aim);
    if (online && opponentConnected()) sendEffectRpc("callBoneAnimation", {engine::Value(aim)});
    release(launch);
}

void AimingUnit::release(const engine::ValueArray& launch) {
    engine::Transform& muzzle = weaponSpwaner ? weaponSpwaner->transform() : transform();
    ProjectileWeapon::ThrowObject(muzzle, hitPoint, nameOfweapon.name, launch, rangeValue(), this, properties.get(),
                                  false);
}

float AimingUnit::rangeValue() {
    // The sight may be negative; the reach handed on uses its size. A sight of 5 gives 12.5 for
    // IceMagician, and for SeeThrewArcher 5 in range or 6 beyond it.
    float sight = std::fabs(attacksight);
    switch (row_.range) {
        case Range::IceMagician: return ICE_MAGICIAN_RANGE * sight;
        case Range::SeeThrewArcher: {
            // The reach test takes the signed sight, as the kind always has.
            engine::Transform& muzzle = weaponSpwaner ? weaponSpwaner->transform() : transform();
            return ProjectileWeapon::IsInRange(muzzle, hitPoint, attacksight) ? sight : SEE_THREW_OUT_OF_REACH * sight;
        }
        case Range::Sight: break;
    }
    return sight;
}

float AimingUnit::aimHeight(Vec3 p) {
    // A point exactly at the threshold takes the ramp in either mode. With threshold 2,
    // fixedHeight 1 and fixedAbove set, a target at y 3 gives 4, or 1 when absolute.
    bool fixed = row_.fixedAbove ? p.y > row_.threshold : p.y < row_.threshold;
    float base = row_.absolute ? 0 : p.y;
    if (fixed) return base + row_.fixedHeight;
    float d = Vec3::distance(position(), p) - row_.rampOffset;
    if (row_.logsRamp) GloalConstants::Log("==========================  " + Progressbar::floatText(d));
    return base + GetAnagleEnemy(row_.rampStart, row_.rampEnd, attacksight, d);
}

void AimingUnit::SetArrowPosition(Vec3 pos) {
    // Only the local y changes, and a unit without the bone skips the aim but can still shoot.
    if (engine::Bone* bone = armBone()) bone->localPosition.y = aimHeight(pos);
}

void AimingUnit::callBoneAnimation(Vec3 pos) { SetArrowPosition(pos); }

void AimingUnit::callBoneAnimationFromPeer(Vec3 pos) {
    // The aim is applied only if onCopy returns true.
    if (PeerEffects::onCopy(*this, "callBoneAnimation", pos)) callBoneAnimation(pos);
}
