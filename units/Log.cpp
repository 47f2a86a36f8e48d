/*
 * Runs a unit that waits in the air, then rolls along the ground and hits what it meets. start
 * prepares the object, and logSpawnWait starts whatever is left of the wait. The first ground
 * contact makes the collider solid and, for the owner or when no opponent is connected, starts the
 * roll; strikeVictim then deals with a body handed to it. endRoll stops the sound, sets health to
 * zero and has WaitTime remove the log.
 */
#include "units/Log.h"

#include <algorithm>

#include "combat/CombatRules.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/RoomService.h"
#include "platform/tween/Tweens.h"
#include "units/UnitSpawnData.h"

KR_COMPONENT(Log);

void Log::fields(engine::Fields& f) {
    RollingUnit::fields(f);
    f("crownTowerDamage", crownTowerDamage);
    f("colliderCircle", colliderCircle);
}

void Log::awake() {
    RollingUnit::awake();
    exposeRpc("StopSound", &Log::StopSound);
    if (colliderCircle) colliderCircle->setEnabled(false);
}

void Log::start() {
    StartBase();
    setState(getRunState(), true);
    damageDoneObjectList.clear();
    // It hovers until its wait is over; the end of the wait gives it gravity.
    if (rigidBody) {
        rigidBody->setMass(0);
        rigidBody->setGravityScale(0);
    }
}

void Log::StartBase() {
    applyUpgradeSystem();
    subscribe();
    if (colliderCircle) colliderCircle->setEnabled(true);
    resetMovementDirection();
    logSpawnWait();
    bool local = isMineUpdated();
    gameObject()->setLayer(local ? HeroMovement::LAYER_ALLIES_LOG : HeroMovement::LAYER_ENEMIES_LOG);
    gameObject()->tag = local ? CombatRules::TAG_HERO : CombatRules::TAG_ENEMY;
    if (offline()) {
        directionToAttack = {1, 0, 0};
        if (!isAllies_InOfflineMode) mirrorForComputerSide();
    }
    // The side tag written above gives way to the log's own, so this must stay the last write.
    gameObject()->tag = CombatRules::TAG_LOG;
}

void Log::logSpawnWait() {
    UnitSpawnData data = UnitSpawnData::read(instantiationData());
    if (data.count < 1) {
        // Without spawn data the wait is over at once (a copy online too, rather than hovering on).
        startCoroutine(StartWait(0));
        return;
    }
    isWaitToSpwan = true;
    DoAlfaParts(true);
    float d = data.count >= 2 ? data.delay : 0.1f;
    double t = data.count >= 2 ? data.sendTime : 0;
    // Returning here also keeps the std::clamp below valid, as its upper bound must not lie under
    // 0.
    if (d <= 0) {
        startCoroutine(StartWait(0));
        return;
    }
    // A send time of 0 counts as sent at the clock's start, so the whole clock has elapsed.
    double wait = d - (engine::room::RoomService::client().serverTime() - t);
    // With a delay of 1 sent at 20.0 and a clock of 20.3, 0.7 remains. A clock at 22 gives 0, and
    // one lagging at 19.5 gives 1, not 1.5.
    startCoroutine(StartWait(static_cast<float>(std::clamp(wait, 0.0, static_cast<double>(d)))));
}

void Log::applyUpgradeSystem() {
    RollingUnit::applyUpgradeSystem();
    if (!GloalConstants::instance) return;
    float d = GloalConstants::instance->getCrownTowerDamage(enemyType);
    // -1 keeps the current damage.
    if (d != -1) crownTowerDamage = d;
}

void Log::onTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (go && go->compareTag(CombatRules::TAG_PLATFROM)) {
        // Later ground contacts are dropped, so they do not start the roll again.
        if (isTouchPlatform) return;
        isTouchPlatform = true;
        MoveAndJumpAfterVisible();
        if (isMineUpdated() || !opponentConnected()) startRoll();
        return;
    }
    RollingUnit::onTriggerEnter2D(other);
}

void Log::MoveAndJumpAfterVisible() {
    // A collider that is already solid means there is nothing left to switch over.
    if (!colliderCircle || !colliderCircle->isTrigger()) return;
    if (rigidBody) {
        rigidBody->setMass(1);
        rigidBody->setGravityScale(1);
    }
    posDefault = position();
    colliderCircle->setIsTrigger(false);
    if (isMineUpdated() || offline()) SoundManager::Play(SOUND::LOG_ROLLING_LOOP);
}

float Log::rollSign() const {
    // Offline the computer's log rolls toward smaller x, as its other units walk.
    if (offline() && !isAllies_InOfflineMode) return -1;
    return isImAtLeft ? 1 : -1;
}

void Log::strikeVictim(PlayerProperties& victim) {
    engine::GameObject* go = victim.gameObject();
    if (victim.isPlacableTower) {
        StrikeBody(go, crownTowerDamage);
    } else {
        StrikeBody(go, millieDamage);
        // Health is read after the strike, so a killed unit is not pushed. A survivor at x = 4
        // slides to 5 or 3 by rollSign, over one second; towers stay put.
        if (victim.Health() > 0 && go->getComponent<EnemyMovement>())
            engine::Tweens::moveX(go, go->transform().position().x + PUSH * rollSign(), PUSH_TIME);
    }
    if (dieAfterAttack) SoundManager::Stop(SOUND::LOG_ROLLING_LOOP);
}

void Log::endRoll() {
    // Once tryRelease refuses, a repeated call leaves no second effect and starts no second
    // removal.
    if (!tryRelease()) return;
    if (engine::GameObject* effect = networkCreate(nameOfweapon.name, position(), {}, {})) SceneResync::Spwan(this, effect);
    StopSound();
    sendEffectRpc("StopSound");
    if (properties) properties->Health(0);
    // The object lives 0.1 seconds longer, so it still exists while the StopSound message goes
    // out.
    startCoroutine(WaitTime());
}

engine::Coroutine Log::WaitTime() {
    co_await engine::WaitForSeconds(REMOVAL_DELAY);
    networkDestroy();
}

void Log::StopSound() { SoundManager::Stop(SOUND::LOG_ROLLING_LOOP); }
