/*
 * Each fixed step either searches for a target or keeps the present beam going. A target found by
 * beamSearch goes to startBeam, which restarts the ramp and launches the hit sequence; from then
 * on isAttacking sends the steps to refreshBeam until loseLock clears it. Online and offline play
 * share riderStep and differ in target layer, walking direction and the ownership check.
 */
#include "ranged/DragonRider.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/BeamEffect.h"
#include "ranged/SideSkin.h"

KR_COMPONENT(DragonRider);

using engine::Vec2;
using engine::Vec3;

void DragonRider::fields(engine::Fields& f) {
    BeamUnit::fields(f);
    f.required("weaponSpwanerTop", weaponSpwanerTop);
    f.required("fireStartPoint", fireStartPoint);
    f("hitSpeed", hitSpeed);
}

void DragonRider::start() {
    EnemyMovement::start();
    SideSkin::apply(*this, "Blue", "Red");
    setState(getIdolState(), true);
    startRamp(START_DIVISOR);
}

void DragonRider::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    riderStep(true);
}

void DragonRider::FixedUpdateOfflineMode() { riderStep(false); }

void DragonRider::riderStep(bool online) {
    SmoothingStep();
    SpawnAndDecayStep(online);
    // An object that is inactive or already marked for destruction must not search or start a new
    // beam.
    if (!gameObject()->activeSelf() || destroyRequested()) return;
    // A copy stops here while its owner is connected; once the opponent has gone, this client
    // searches and walks for it.
    if (online && !isMineUpdated() && opponentConnected()) return;
    int layer = online ? targetLayer() : offlineTargetLayer();
    if (!isAttacking) {
        if (towerProperties.enableAttackBehaviour && beamSearch(layer)) return;
        // Offline, a unit that is not an ally walks against directionToAttack, so an x of 1
        // becomes -1.
        WalkStep(online || isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x, false);
        return;
    }
    if (towerProperties.enableAttackBehaviour) refreshBeam(layer);
}

void DragonRider::lifeRanOut() {
    // The step returns early for a destroyed rider and would not reach loseLock, so the looping
    // sound is stopped here.
    SoundManager::Stop(SOUND::LASER_LOOP);
    networkDestroy();
}

bool DragonRider::beamSearch(int layer) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    engine::RaycastHit2D hit;
    auto counts = [](const engine::RaycastHit2D& h) { return h && CombatRules::isTarget(h.gameObject()); };
    if (isMillieAttack) {
        hit = MeleeBoxCast(layer);
    } else {
        // The box is tried first, and the ray below runs only when the box found nothing that
        // counts as a target, so a box hit wins over a ray hit.
        if (isShootArialEnemy)
            hit = engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(), arialCollsionSize.xy(), 0, dir,
                                             0, mask);
        if (!counts(hit))
            hit = !isArialEnemy ? engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask)
                                : engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir,
                                                             groundAttackRange, mask);
    }
    if (!counts(hit)) return false;
    lockObj = hit.gameObject();
    // Set before startBeam, which picks the fire point from this height.
    hitPoint = {hit.point.x, hit.point.y, 0};
    startBeam();
    return true;
}

engine::GameObject* DragonRider::firePointFor(float y) const {
    // A target at exactly 1 still uses the lower point; one at 1.2 uses the upper.
    return y > TOP_FIRE_Y ? weaponSpwanerTop.get() : weaponSpwaner.get();
}

void DragonRider::startBeam() {
    engine::GameObject* fire = firePointFor(hitPoint.y);
    if (fire && fireStartPoint) fireStartPoint->transform().setPosition(fire->transform().position());
    SoundManager::Play(SOUND::LASER_LOOP);
    // Raised before the hit sequence starts, so the next step refreshes this beam instead of
    // searching for another.
    isAttacking = true;
    restartRamp();
    setState(getAttackState(), false);
    startCoroutine(hitSequence(RAMP));
}

void DragonRider::refreshBeam(int layer) {
    // A beam that is on is refreshed before the lock is checked, so the step that loses the lock
    // still sends active first, and inactive from loseLock after it.
    if (laser->isOn()) {
        laser->refresh();
        sendActive(true);
    }
    if (followLock(layer)) {
        laser->refresh();
        sendActive(true);
        return;
    }
    loseLock();
}

void DragonRider::loseLock() {
    isAttacking = false;
    lockObj = nullptr;
    // Back to the first damage value, so the next lock does not begin with what this one had
    // ramped up to.
    millieDamage = damageRange[0];
    SoundManager::Stop(SOUND::LASER_LOOP);
    beamOffSoon();
    sendActive(false);
    lockEnded();
}

void DragonRider::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    // Cleared before the ownership check, so a copy that deals no hit uses up the impact too.
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    hitLock();
    if (dieAfterAttack) networkDestroy();
}

void DragonRider::onDamage(float h) { loopSoundDamage(h); }

void DragonRider::reduceHealthRPC(float h) { loopSoundHealthRPC(h); }
