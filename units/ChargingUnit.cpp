/*
 * Moves a unit that can charge, and makes its first landed impact count as the dash. Each fixed
 * step feeds the timer, searches for a target, moves the dash and only then attacks or walks.
 * isDashAttacked links the parts: the search sets it, DashMoveStep runs while it holds, and
 * dashImpact clears it when a strike lands.
 */
#include "units/ChargingUnit.h"

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "units/SpineEventsAnim.h"

void ChargingUnit::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("dashDamage", dashDamage);
    f("particleSystem", particleSystem);
    f("particleSystemHit", particleSystemHit);
}

void ChargingUnit::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? row_.localSkin : row_.otherSkin);
    setState(getIdolState(), true);
    // Taken from movementSpeed after the base start-up; with a factor of 3, a speed of 0.5 gives a
    // charge at 1.5.
    FastMovementSpeed = movementSpeed * row_.speedFactor;
    if (GloalConstants::instance) {
        float d = GloalConstants::instance->getSpawnDamage(enemyType);
        // An answer of -1 keeps the dash damage set in the template.
        if (d != -1) dashDamage = d;
    }
}

void ChargingUnit::callAttckedAnimation() {
    if (row_.hitSound != SOUND::NONE) SoundManager::Play(row_.hitSound);
    restartEffect(particleSystemHit.get());
}

void ChargingUnit::ChargeTimerStep() {
    if (row_.chargeDelay <= 0) return;
    if (currentState != getRunState() && currentState != CHARGE_STATE) return;
    // Zero marks a timer that has not started, so only the first walking step stamps it and later
    // steps leave it running.
    if (waitTimeChargeStart == 0) waitTimeChargeStart = static_cast<float>(engine::Time::time());
    if (particleSystem && !particleSystem->isPlaying()) particleSystem->play();
}

void ChargingUnit::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    ChargeTimerStep();
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    SmoothingStep();
    SpawnAndDecayStep(true);
    if ((!isMineUpdated() && opponentConnected()) || isAttacking) return;
    chargeStepTail(targetLayer(), true, directionToAttack.x);
}

void ChargingUnit::FixedUpdateOfflineMode() {
    SmoothingStep();
    SpawnAndDecayStep(false);
    if (isAttacking) return;
    // Offline both sides hold the same direction, so the computer's units get their way of walking
    // from this sign.
    chargeStepTail(offlineTargetLayer(), false, isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x);
}

void ChargingUnit::chargeStepTail(int layer, bool online, float sign) {
    // With attack behaviour switched off no search runs, and so no charge can start either.
    bool found = towerProperties.enableAttackBehaviour && searchStep(layer, online);
    // The dash moves before the result is used, so a charging unit still advances in the step that
    // finds its target.
    DashMoveStep(sign);
    if (found) {
        BeginAttack();
        return;
    }
    ChargeWalkStep(sign);
}

void ChargingUnit::maybeCharge() {
    if (isDashAttacked || waitTimeChargeStart == 0) return;
    // With a delay of 4 and a timer stamped at 10.0, the charge starts in the first step later
    // than 14.0.
    if (engine::Time::time() - waitTimeChargeStart > row_.chargeDelay) startCharge();
}

void ChargingUnit::startCharge() {
    SoundManager::Play(row_.chargeSound);
    // Blocks maybeCharge until an impact lands, so the sound plays once per charge.
    isDashAttacked = true;
}

bool ChargingUnit::searchStep(int layer, bool online) {
    if (!isMillieAttack) return false;
    if (takeContactTarget(MeleeBoxCast(layer), !(online && row_.anyHitOnline))) return true;
    if (row_.chargeDelay > 0) {
        maybeCharge();
    } else {
        // No timer: a target seen down the sight ray starts the dash.
        auto ray = engine::Physics2D::raycast(posiitonToCehck().xy(), directionToAttack.xy(), attacksight,
                                              CombatRules::maskOf(layer));
        if (takeContactTarget(ray, true)) isDashAttacked = true;
    }
    return false;
}

void ChargingUnit::DashMoveStep(float sign) {
    if (!isDashAttacked) return;
    // Must come before setState: the state change is what limits this sound to the first dash
    // step. Timed units play theirs in startCharge.
    if (row_.chargeDelay <= 0 && currentState != CHARGE_STATE) SoundManager::Play(row_.chargeSound);
    setState(CHARGE_STATE, false);
    engine::Vec3 p = position();
    p.x += sign * rageScaled(FastMovementSpeed) * engine::Time::deltaTime();
    transform().setPosition(p);
}

void ChargingUnit::ChargeWalkStep(float sign) {
    // CHARGE_STATE is 4, so a dashing unit does not walk on top of its dash.
    if (currentState > 3 || towerProperties.stopMovement) return;
    WalkStep(sign, false);
}

void ChargingUnit::dashImpact(int layer) {
    if (isAreaDamage) {
        // The flag falls at the first body struck. With a dash damage of 200 and a melee damage of
        // 100, three bodies take 200, 100 and 100.
        for (const auto& hit : MeleeBoxCastAll(layer))
            if (StrikeBody(hit.gameObject(), isDashAttacked ? dashDamage : millieDamage)) isDashAttacked = false;
        return;
    }
    if (StrikeBody(MeleeBoxCast(layer).gameObject(), isDashAttacked ? dashDamage : millieDamage)) isDashAttacked = false;
}

void ChargingUnit::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    callAttckedAnimation();
    if (opponentConnected()) sendEffectRpc("callAttckedAnimation");
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected()) return;  // only the owner deals hits
    if (isMillieAttack)
        dashImpact(targetLayer());
    else
        OldLaunchStep();
    // The timer restarts at the impact, so the next charge needs the full delay again.
    if (row_.chargeDelay > 0) waitTimeChargeStart = static_cast<float>(engine::Time::time());
    if (dieAfterAttack) networkDestroy();
}
