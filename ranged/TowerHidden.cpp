/*
 * Drives a tower that opens on finding a target, strikes through a beam and closes again.
 * fixedUpdate has two halves: the first searches while no attack runs, the second follows the lock
 * while isRaseActive is set. AttackImpl opens that beam phase and isAttackAnimOver ends it.
 * currentState ties them together, since setState also resizes the body and serialize carries the
 * state to the copy.
 */
#include "ranged/TowerHidden.h"

#include "combat/PlayerProperties.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/BeamEffect.h"
#include "platform/room/View.h"
#include "ranged/SideSkin.h"

KR_COMPONENT(TowerHidden);

void TowerHidden::awake() {
    BeamUnit::awake();
    // Taken before any state closes the body.
    if (collider) colliderSizeDefoult = collider->size();
}

void TowerHidden::start() {
    EnemyMovement::start();
    SideSkin::apply(*this, "Blue", "Red");
    isRaseActive = false;
}

void TowerHidden::setState(int state, bool) {
    // Negative and repeated states are dropped before anything is stored, so currentState always
    // matches the last state sent to the animator.
    if (state < 0 || state == currentState) return;
    currentState = state;
    if (animator) animator->setInteger("state", currentState);
    if (collider) collider->setSize(state == STATE_CLOSED ? engine::Vec2{0, 0} : colliderSizeDefoult);
}

// Uses the authored size, because the live body measures zero while closed. At y 1 with a height
// of 2 the ray leaves from y 3.
engine::Vec3 TowerHidden::posiitonToCehck() {
    engine::Vec3 p = position();
    return {p.x, p.y + colliderSizeDefoult.y, p.z};
}

void TowerHidden::fixedUpdate() {
    if (!towerStepBegins()) return;
    int layer = targetLayer();
    if (runsHere() && !isAttacking) {
        if (towerProperties.enableAttackBehaviour && lockSearch(layer)) {
            isAttacking = true;
            // Only a closed tower has to rise, which adds 0.6 seconds before the normal attack
            // delay; one still open attacks at once with that delay alone.
            if (currentState == STATE_CLOSED) {
                setState(STATE_RISING, false);
                startCoroutine(TowerOpenWait());
            } else {
                startCoroutine(Attack(rageScaled(delayBeforeAttack)));
            }
        } else {
            // Nothing to attack: the beam goes out here and on the copy, and the run state closes
            // the body.
            isRaseActive = false;
            beamOffSoon();
            sendActive(false);
            setState(getRunState(), false);
        }
    }
    // Outside the beam phase the lock is not followed, so a target that leaves while the tower
    // rises does not cancel the attack here.
    if (!isRaseActive || !towerProperties.enableAttackBehaviour || !runsHere()) return;
    if (laser->isOn()) {
        laser->refresh();
        sendActive(true);
    }
    if (followLock(layer)) {
        isAttacking = true;
        return;
    }
    // The target is lost: clearing both lets the next step search afresh.
    isAttacking = false;
    lockObj = nullptr;
    lockEnded();
}

engine::Coroutine TowerHidden::TowerOpenWait() {
    co_await engine::WaitForSeconds(RISE_TIME);
    startCoroutine(Attack(rageScaled(delayBeforeAttack)));
}

// Beam and sound start before the ownership test, so a connected opponent's copy shows the strike
// too; only the side that gets past the test deals damage through hitLock.
void TowerHidden::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    isRaseActive = true;
    laser->switchOn();
    laser->refresh();
    SoundManager::Play(SOUND::HIDDEN_TOWER_LIGHTING);
    if (runsHere()) sendActive(true);
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    hitLock();
    if (dieAfterAttack) networkDestroy();
}

void TowerHidden::isAttackAnimOver() {
    isRaseActive = false;
    beamOffSoon();
    if (runsHere()) sendActive(false);
    startCoroutine(attackOver());
    setState(getIdolState(), false);
}

void TowerHidden::callRaseActive(bool active) {
    // A repeated true must not restart a sound that is still playing.
    if (active && !SoundManager::isplaying(SOUND::HIDDEN_TOWER_LIGHTING)) SoundManager::Play(SOUND::HIDDEN_TOWER_LIGHTING);
    BeamUnit::callRaseActive(active);
}

void TowerHidden::serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo&) {
    if (stream.isWriting()) {
        stream.sendNext(engine::Value(static_cast<int32_t>(currentState)));
        return;
    }
    // The value is taken off the stream before any test. A wrong type or a number outside 0 to
    // getWinState() is dropped, and the tower keeps its state.
    engine::Value v = stream.receiveNext();
    if (!v.is(engine::Value::Kind::Int) || v.asInt() < 0 || v.asInt() > getWinState()) {
        engine::log::warning(gameObject()->name + ": a state that is not a tower state dropped");
        return;
    }
    // An owner never lets a received state overwrite its own.
    if (!isMineUpdated()) setState(v.asInt(), false);
}

std::vector<std::string> TowerHidden::templateProblems() {
    std::vector<std::string> out = EnemyMovement::templateProblems();
    // awake and setState merely skip a missing collider, so without this report the closed tower's
    // body would go unnoticed.
    if (!collider) out.push_back(templatePlace() + "collider: the closed tower needs its body");
    if (!isShootArialEnemy) out.push_back(templatePlace() + "isShootArialEnemy: a beam keeps its lock only through the air box");
    return out;
}
