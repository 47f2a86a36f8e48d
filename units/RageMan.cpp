/*
 * Runs the rage man's damage and death. With both players online, the copy on the opponent's
 * client takes the hit and sends the new health across; the owner's copy then applies it and, at
 * zero, drops the bottle. Every death that leaves a bottle goes through one guarded method.
 */
#include "units/RageMan.h"

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "combat/RangeWeaponMovement.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(RageMan);

RageMan::RageMan() : PlainSoldier(Row{"Blue", "Red", false, false, SOUND::KNIFE_ATTACKED, "callAttckedAnimation", false}) {}

void RageMan::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("spawnBombpossition", spawnBombpossition);
    f("particleSystemHit", particleSystemHit);
}

void RageMan::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &RageMan::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &RageMan::callAttckedAnimation);
    expose("TMPSelfDamage", &RageMan::TMPSelfDamage);
}

void RageMan::onDamage(float h) {
    bool local = isMineUpdated();
    // The owner's copy ignores direct damage while the opponent is connected, because the result
    // arrives by remote call; acting on both would count the hit twice.
    if (local && !offline() && opponentConnected()) return;
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (healthBar && properties) healthBar->setProgress(h / properties->maxHealth);
    if (!local && !offline() && opponentConnected()) {
        sendEffectRpc("reduceHealthRPC", {engine::Value(h)});
        // Hidden at once, without waiting for the owner's copy to remove it.
        if (h <= 0) gameObject()->setActive(false);
        return;
    }
    if (h > 0) return;
    if (local) {
        Die();
        return;
    }
    gameObject()->setActive(false);
    if (offline()) Die();
}

void RageMan::reduceHealthRPC(float health) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (!properties) return;
    properties->Health(health);
    if (healthBar) healthBar->setProgress(properties->health / properties->maxHealth);
    if (health != 0) return;
    // Only the owner's copy, or the offline one, drops the bottle. Another copy just plays the
    // death and leaves, otherwise two bottles would appear.
    if (isMineUpdated() || offline()) {
        Die();
        return;
    }
    callDeadAnimation();
    networkDestroy();
}

void RageMan::Die() {
    // Death can be reached from direct damage and from a remote call; the first caller wins and
    // later ones return here.
    if (!tryRelease()) return;
    // Without a spawn point the bottle falls at the rage man's own position.
    engine::GameObject* at = spawnBombpossition ? spawnBombpossition.get() : gameObject();
    if (engine::GameObject* bottle = networkCreate(nameOfweapon.name, at->transform().position(), {}, {engine::Value(0.0f)})) {
        SceneResync::Spwan(this, bottle);
        // The bottle gets the rage man's properties as its owner, so this must happen before the
        // rage man is removed below.
        if (auto* w = bottle->getComponent<RangeWeaponMovement>()) w->SetOwnerProperties(properties.get());
    }
    callDeadAnimation();
    networkDestroy();
}

void RageMan::TMPSelfDamage() {
    // Only the copy that decides the rage man's health pays for the swing.
    if (!properties || !(isMineUpdated() || offline())) return;
    float h = properties->health - properties->calculateTotalDamage(SELF_DAMAGE);
    properties->Health(h);
    reduceHealthRPC(h);
}
