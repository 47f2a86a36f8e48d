/*
 * Runs a gun with two phases, split at half of its maximum health. Damage comes in through
 * onDamage on the client that deals it and through reduceHealthRPC on the one that is told, and
 * either calls breakDown the first time health is at or below half. doNotSyncXPosition doubles as
 * the phase flag: broken() reads it, and the animation states and the firing muzzle follow from
 * that. An attack runs from AttackImpl, which fires, to isAttackAnimOver, which starts the pause
 * before the next one.
 */
#include "ranged/Cannon.h"

#include <cmath>

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleEffect.h"
#include "ranged/PeerEffects.h"

KR_COMPONENT(Cannon);

using engine::Vec3;

void Cannon::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("weaponSpwaner1", weaponSpwaner1);
    f.required("particleSystem", particleSystem);
}

void Cannon::awake() {
    EnemyMovement::awake();
    exposeRpc("callAttackedAnimation", &Cannon::callAttackedAnimationFromPeer);
}

void Cannon::start() {
    EnemyMovement::start();
    setState(getIdolState(), true);
}

// Gives 0 without properties, which is why the health bar code tests half() before it divides.
float Cannon::half() const { return properties ? properties->maxHealth * 0.5f : 0; }

float Cannon::getMaxHealth() { return half(); }

Vec3 Cannon::posiitonToCehck() {
    return topOfCollider();
}

void Cannon::setState(int state, bool setAnim) {
    if (state != currentState) {
        currentState = state;
        // A negative state is remembered but does not reach the animator, which keeps showing the
        // previous one.
        if (state < 0) return;
        // Callers may pass the rolling states in either phase: once broken, 3 becomes 4, and 0 or
        // 1 becomes 5.
        if (broken() && (state == 0 || state == 1 || state == 3)) currentState = state == 3 ? BROKEN_ATTACK : BROKEN_IDLE;
    } else if (!setAnim) {
        return;
    }
    if (animator) animator->setInteger("state", currentState);
}

void Cannon::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    // Lowered before the ownership test, so a copy that does not fire uses up its attack as well.
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    engine::GameObject* muzzle = broken() ? weaponSpwaner1.get() : weaponSpwaner ? weaponSpwaner.get() : gameObject();
    Vec3 from = muzzle->transform().position();
    // The target height is levelled with the firing muzzle before the launch data is made and the
    // shot is thrown.
    hitPoint.y = from.y;
    // The aim is taken from the rolling gun's muzzle in both phases.
    Vec3 aimFrom = weaponSpwaner ? weaponSpwaner->transform().position() : from;
    engine::ValueArray launch = launchDataFrom(aimFrom, false);
    ProjectileWeapon::ThrowObject(muzzle->transform(), hitPoint, nameOfweapon.name, launch, std::fabs(attacksight), this,
                                  properties.get(), false);
    callAttackedAnimation(from);
    if (opponentConnected()) sendEffectRpc("callAttackedAnimation", {engine::Value(from)});
    if (dieAfterAttack) networkDestroy();
}

void Cannon::callAttackedAnimation(Vec3 pos) {
    // Stopping first lets the effect start over when shots follow each other closely.
    particleSystem->stop();
    particleSystem->play();
    particleSystem->gameObject()->transform().setPosition(pos);
}

void Cannon::callAttackedAnimationFromPeer(Vec3 pos) {
    if (PeerEffects::onCopy(*this, "callAttackedAnimation", pos)) callAttackedAnimation(pos);
}

void Cannon::isAttackAnimOver() {
    startCoroutine(attackOver());
    // With a delay the gun idles during the wait while isAttacking stays true, so the attack is
    // not over yet. Without one, attackOver sets the idle state itself.
    if (rageScaled(delayAfterAttack) > 0) setState(getIdolState(), false);
}

engine::Coroutine Cannon::attackOver() {
    co_await engine::WaitForSeconds(rageScaled(delayAfterAttack));
    isAttacking = false;
    setState(getIdolState(), false);
}

void Cannon::breakDown(bool damagingSide) {
    // From here broken() is true, which keeps both damage paths from breaking the gun down twice.
    doNotSyncXPosition = true;
    towerProperties.stopMovement = true;
    towerProperties.enableAutoLifeReduction = true;
    if (damagingSide) {
        SoundManager::Play(SOUND::CATAPULT_DISTROY);
        isAttacking = false;
        if (properties) properties->isPlacableTower = true;
    }
    setState(BROKEN_IDLE, false);
}

void Cannon::onDamage(float h) {
    bool connected = opponentConnected() && !offline();
    if (isMineUpdated() && connected) return;  // the owner hears of its health by "reduceHealthRPC"
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (!broken() && h <= half()) breakDown(true);
    // The bar fills twice. With a maximum of 200, health 150 shows (150 - 100) / 100 = 0.5, health
    // 100 shows 1 as the second phase begins, and 50 shows 0.5 again.
    if (healthBar && half() > 0) healthBar->setProgress(h > half() ? (h - half()) / half() : h / half());
    if (connected) {
        sendEffectRpc("reduceHealthRPC", {engine::Value(h)});
        // Only hidden here; the client that gets the call plays the death and destroys the unit in
        // reduceHealthRPC.
        if (h <= 0) gameObject()->setActive(false);
        return;
    }
    if (h > 0) return;
    if (offline()) callDeadAnimation();
    if (isMineUpdated() || offline())
        networkDestroy();
    else
        gameObject()->setActive(false);
}

void Cannon::reduceHealthRPC(float h) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (!properties) return;
    // Health is updated before the breakdown and the bar, both of which depend on properties being
    // there.
    properties->Health(h);
    if (!broken() && h <= half()) breakDown(false);
    if (healthBar && half() > 0) healthBar->setProgress(h > half() ? h / properties->maxHealth : h / half());
    if (h > 0) return;
    callDeadAnimation();
    networkDestroy();
}
