/*
 * Runs the shared life of these soldiers from their row: skin and first state at start, an
 * optional hold, then the base movement. Each strike shows its effect here, sends it to the other
 * client and only then goes to the base attack.
 */
#include "units/PlainSoldier.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/render/ParticleEffect.h"
#include "units/SpineEventsAnim.h"

void PlainSoldier::start() {
    // A view id already in the resync positions marks a re-created unit, which skips the hold.
    if (row_.holds && !row_.holdsWhenRecreated) isOnIdolState = !SceneResync::positions.count(viewId());
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? row_.localSkin : row_.otherSkin);
    setState(startState(), true);
    // The half second runs from the start, alongside the spawn wait.
    if (row_.holds) startCoroutine(holdStill());
}

engine::Coroutine PlainSoldier::holdStill() {
    co_await engine::WaitForSeconds(0.5);
    isOnIdolState = false;
}

void PlainSoldier::fixedUpdate() {
    if (!row_.holds) {
        EnemyMovement::fixedUpdate();
        return;
    }
    if (TearDownStep()) return;
    if (isHeld()) {
        // The end of the match is still checked while the unit is held.
        CheckWinState();
        return;
    }
    if (isOnIdolState) return;
    EnemyMovement::fixedUpdate();
}

void PlainSoldier::playHitEffect() {
    if (row_.hitSound == SOUND::NONE) return;
    SoundManager::Play(row_.hitSound);
    if (particleSystemHit) {
        // Stopping first lets a quick second strike replay the burst from its beginning.
        particleSystemHit->stop();
        particleSystemHit->play();
    }
}

void PlainSoldier::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    if (row_.hitRpc) {
        playHitEffect();
        if (row_.rpcAlways || GloalConstants::isOpponentConnected) sendEffectRpc(row_.hitRpc);
    }
    EnemyMovement::AttackImpl();
}
