/*
 * Finds a target, keeps a beam on it and raises the damage while the lock lasts. lockSearch fills
 * lockObj and hitPoint, followLock then moves the beam's end with the lock and tells the copy, and
 * hitSequence deals hits on a clock. startRamp has to run before restartRamp, which reads the
 * damageRange it fills. timeCalculate is shared: restartRamp and hitSequence both write it, and an
 * old sequence learns from it that a newer lock has begun.
 */
#include "ranged/BeamUnit.h"

#include "battle/Progressbar.h"
#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/BeamEffect.h"
#include "ranged/PeerEffects.h"

using engine::Vec2;
using engine::Vec3;

void BeamUnit::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("endPos", endPos);
    f.required("laser", laser);
}

void BeamUnit::awake() {
    EnemyMovement::awake();
    // These names must match the ones followLock and sendActive send, or the copy's beam would not
    // react.
    exposeRpc("callRaseAnimation", &BeamUnit::raseAnimationFromPeer);
    exposeRpc("callRaseActive", &BeamUnit::raseActiveFromPeer);
}

bool BeamUnit::towerStepBegins() {
    if (TearDownStep() || isHeld()) return false;
    SmoothingStep();
    SpawnAndDecayStep(!offline() && isMineUpdated());
    // The steps above can switch the unit off or ask for its destruction, so the caller must not
    // go on to search or attack on a false result.
    return gameObject()->activeSelf() && !destroyRequested();
}

bool BeamUnit::runsHere() const { return isMineUpdated() || !opponentConnected(); }

bool BeamUnit::lockSearch(int layer) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    engine::RaycastHit2D hit;
    bool locks = true;
    if (isMillieAttack) {
        hit = MeleeBoxCast(layer);
    } else {
        if (isShootArialEnemy)
            hit = engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(), arialCollsionSize.xy(), 0, dir,
                                             0, mask);
        // Also reached when the unit has no air box: hit is still empty then, and the rays get
        // their turn.
        if (!hit) {
            if (isArialEnemy) {
                hit = engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir, groundAttackRange, mask);
            } else {
                hit = engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask);
                locks = false;
            }
        }
    }
    if (!hit) return false;
    // After a sight-ray hit hitPoint is new while lockObj may still hold an earlier target or
    // nothing, so the two need not belong together.
    if (locks) lockObj = hit.gameObject();
    hitPoint = {hit.point.x, hit.point.y, 0};
    return true;
}

bool BeamUnit::followLock(int layer) {
    if (!isShootArialEnemy) return false;
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    std::vector<engine::RaycastHit2D> candidates = engine::Physics2D::boxCastAll(
        (position() + arialCollsionStartPostion).xy(), arialCollsionSize.xy(), 0, dir, 0, mask);
    // A later shape is tried only when the earlier ones found nothing at all. If the air box holds
    // some other unit, the ground ray is not cast and a lock it alone would have found counts as
    // lost.
    if (candidates.empty() && isArialEnemy)
        candidates =
            engine::Physics2D::raycastAll((position() + groundPositionToCheck).xy(), dir, groundAttackRange, mask);
    if (candidates.empty() && isMillieAttack) candidates = MeleeBoxCastAll(layer);
    bool held = false;
    engine::GameObject* locked = lockObj.get();
    for (const engine::RaycastHit2D& c : candidates) {
        // With no locked object nothing can match, so the result is false and the beam is left as
        // it was.
        if (!locked || c.gameObject() != locked) continue;
        held = true;
        auto* box = locked->getComponent<engine::BoxCollider2D>();
        Vec2 centre = box ? box->bounds().center : c.collider->bounds().center;
        Vec3 end{centre.x, centre.y, 0};
        if (endPos) endPos->transform().setPosition(end);
        laser->switchOn();
        // The connection is tested first because endPoint records the point as sent. The other way
        // round, a point noted while nobody was connected would be held back after the opponent
        // returned.
        if (opponentConnected() && signal_.endPoint(end)) sendEffectRpc("callRaseAnimation", {engine::Value(end)});
    }
    return held;
}

void BeamUnit::beamOffSoon() { laser->switchOffAfter(BEAM_OFF_DELAY); }

void BeamUnit::sendActive(bool on) {
    if (opponentConnected() && signal_.active(on)) sendEffectRpc("callRaseActive", {engine::Value(on)});
}

void BeamUnit::startRamp(double divisor) {
    // Reads millieDamage as the full damage and then overwrites it with S, so it must run once per
    // unit. With 100 and a divisor of 10 the range is {10, 100}; a second call would take 10 as
    // full and give {1, 10}.
    damageRange = {BeamRamp::startDamage(millieDamage, divisor), millieDamage};
    millieDamage = damageRange[0];
}

void BeamUnit::restartRamp() {
    counter = 0;
    millieDamage = damageRange[0];
    // The new time stamp is also what ends a sequence still waiting from the previous lock.
    timeCalculate = engine::Time::time();
}

engine::Coroutine BeamUnit::hitSequence(BeamRamp ramp) {
    GloalConstants::Log("********************** start : " + std::to_string(counter));
    while (isAttacking) {
        co_await engine::WaitForSeconds(hitSpeed);
        double now = engine::Time::time();
        // Say hitSpeed is 0.4 and a new lock restarts the ramp 0.3 into the wait: the old sequence
        // wakes 0.1 after the stamp and ends, and the new one wakes its full 0.4 after it. A
        // hitSpeed clearly below the guard would end each sequence before its first hit.
        if (!BeamRamp::hitDue(now - timeCalculate)) co_return;  // a newer lock runs its own sequence
        timeCalculate = now;
        millieDamage = ramp.damage(counter, damageRange[0], damageRange[1]);
        checkAttackImplDuplicacy = true;
        AttackImpl();
        // Raised after the hit, so the first one sees 0 and deals S.
        ++counter;
    }
}

bool BeamUnit::hitLock() {
    auto* victim = lockObj ? lockObj->getComponent<PlayerProperties>() : nullptr;
    if (!victim) return false;
    // Health takes the health that remains, not the loss.
    victim->Health(victim->health - victim->calculateTotalDamage(millieDamage));
    return true;
}

void BeamUnit::loopSoundDamage(float h) {
    bool connected = opponentConnected() && !offline();
    if (isMineUpdated() && connected) return;  // the owner hears of its health by "reduceHealthRPC"
    showDamage(h);
    if (connected) {
        sendEffectRpc("reduceHealthRPC", {engine::Value(h)});
        if (h > 0) return;
        SoundManager::Stop(SOUND::LASER_LOOP);
        // The damaging client only hides its copy; the destruction is left to the client that
        // receives the call, as loopSoundHealthRPC does it.
        gameObject()->setActive(false);
        return;
    }
    if (h > 0) return;
    if (isMineUpdated() || offline()) callDeadAnimation();
    SoundManager::Stop(SOUND::LASER_LOOP);
    if (ownsView())
        networkDestroy();
    else
        gameObject()->setActive(false);
}

void BeamUnit::loopSoundHealthRPC(float h) {
    takeHealth(h);
    // Health is stored first, so this test sees the new value; while some is left nothing else
    // happens.
    if (!properties || properties->health > 0) return;
    SoundManager::Stop(SOUND::LASER_LOOP);
    callDeadAnimation();
    networkDestroy();
}

void BeamUnit::callRaseAnimation(Vec3 point) {
    if (endPos) endPos->transform().setPosition(point);
    laser->switchOn();
}

void BeamUnit::callRaseActive(bool active) {
    if (active)
        laser->refresh();
    else
        beamOffSoon();
}

void BeamUnit::raseAnimationFromPeer(Vec3 point) {
    if (PeerEffects::onCopy(*this, "callRaseAnimation", point)) callRaseAnimation(point);
}

void BeamUnit::raseActiveFromPeer(bool active) {
    if (PeerEffects::onCopy(*this, "callRaseActive")) callRaseActive(active);
}
