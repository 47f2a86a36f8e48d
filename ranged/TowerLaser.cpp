/*
 * Locks on to a target and burns it with repeated hits for as long as the lock holds. fixedUpdate
 * finds the lock, restarts the ramp and starts hitSequence; later steps refresh the beam and
 * follow the target. AttackImpl applies a single hit to the locked target. The looping sound
 * starts with the lock, so each way out of the attack has to stop it.
 */
#include "ranged/TowerLaser.h"

#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/BeamEffect.h"

KR_COMPONENT(TowerLaser);

void TowerLaser::fields(engine::Fields& f) {
    BeamUnit::fields(f);
    f("hitSpeed", hitSpeed);
    f("objRedSkin", objRedSkin);
}

void TowerLaser::start() {
    EnemyMovement::start();
    if (objRedSkin) objRedSkin->setActive(!isMineUpdated());
    startRamp(START_DIVISOR);
}

void TowerLaser::fixedUpdate() {
    if (!towerStepBegins()) return;
    int layer = targetLayer();
    if (runsHere() && !isAttacking) {
        if (towerProperties.enableAttackBehaviour && lockSearch(layer)) {
            SoundManager::Play(SOUND::LASER_LOOP);
            isAttacking = true;
            // The ramp goes back to its start before the sequence runs; otherwise a new target
            // would inherit the damage built up on the last one.
            restartRamp();
            startCoroutine(hitSequence(RAMP));
            return;
        }
        if (!towerProperties.stopMovement) {
            WalkStep(directionToAttack.x, false);
            setState(getRunState(), false);
        }
        return;
    }
    // Reached during an attack, or on a client that does not run this tower; without an attack
    // there is no lock to follow.
    if (!isAttacking || !towerProperties.enableAttackBehaviour) return;
    if (laser->isOn()) {
        laser->refresh();
        sendActive(true);
    }
    if (followLock(layer)) {
        laser->refresh();
    } else {
        // Losing the target frees the next step to search again; the sound and the beam end
        // together.
        isAttacking = false;
        lockObj = nullptr;
        SoundManager::Stop(SOUND::LASER_LOOP);
        beamOffSoon();
        lockEnded();
    }
    // Also sends the false on the very step that loses the lock, so the copy's beam goes out too.
    sendActive(isAttacking);
}

void TowerLaser::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    if (lockObj && lockObj->getComponent<PlayerProperties>())
        GloalConstants::Log("------------ milidamage : " + std::to_string(millieDamage));
    hitLock();
    if (!dieAfterAttack) return;
    // Stopped before the tower is destroyed, because the step that would otherwise stop it no
    // longer runs.
    SoundManager::Stop(SOUND::LASER_LOOP);
    networkDestroy();
}

void TowerLaser::lifeRanOut() {
    // Death by decay can come in mid-burn, so the loop ends before the base handles it.
    SoundManager::Stop(SOUND::LASER_LOOP);
    EnemyMovement::lifeRanOut();
}

void TowerLaser::onDamage(float h) { loopSoundDamage(h); }

void TowerLaser::reduceHealthRPC(float h) { loopSoundHealthRPC(h); }

std::vector<std::string> TowerLaser::templateProblems() {
    std::vector<std::string> out = EnemyMovement::templateProblems();
    // A wait shorter than the guard between hits ends every hit sequence before its first hit.
    if (hitSpeed < BeamRamp::GUARD - 1e-6)
        out.push_back(templatePlace() + "hitSpeed " + std::to_string(hitSpeed) + " is below the 0.4 s between hits");
    if (!isShootArialEnemy) out.push_back(templatePlace() + "isShootArialEnemy: a beam keeps its lock only through the air box");
    return out;
}
