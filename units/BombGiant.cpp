/*
 * Drops one bomb where the giant dies and removes the object in two stages: picture, collider,
 * shadow and health bar at once, the networked object after REMOVAL_DELAY. Local damage enters
 * through onDamage, while reduceHealthRPC takes a health value handed to it; both can end in
 * distry, which starts the delayed removal. The one-time claim in BombCreate and the hidden
 * picture read by vanished keep these paths from repeating each other's work.
 */
#include "units/BombGiant.h"

#include "battle/Progressbar.h"
#include "combat/BombGaintWeaponDrop.h"
#include "combat/PlayerProperties.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/physics/BoxCollider2D.h"
#include "units/Gaint.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(BombGiant);

void BombGiant::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("spawnBombpossition", spawnBombpossition);
    f("particleSystemHit", particleSystemHit);
    f("objShadow", objShadow);
}

void BombGiant::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &BombGiant::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &BombGiant::callAttckedAnimation);
}

void BombGiant::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "blue" : "red");
    setState(getIdolState(), true);
}

bool BombGiant::vanished() const { return animator && !animator->gameObject()->activeSelf(); }

// Online, with the opponent present, the giant's own client returns at once and leaves its health
// to reduceHealthRPC. A copy that is not local only hides its whole object at death: it neither
// drops a bomb nor asks for the removal.
void BombGiant::onDamage(float h) {
    bool local = isMineUpdated();
    bool connected = opponentConnected();
    if (vanished() || (local && connected && !offline())) return;
    showDamage(h);
    if (passDamageToOwner(h)) return;
    if (h > 0) return;
    if (offline()) {
        BombCreate();
        distry();
    } else if (local) {
        distry();
    } else {
        gameObject()->setActive(false);
    }
}

void BombGiant::reduceHealthRPC(float health) {
    takeHealth(health);
    if (!properties) return;
    if (health > 0) return;
    callDeadAnimation();
    BombCreate();
    distry();
}

void BombGiant::BombCreate() {
    // One bomb, however many death paths reach here.
    if (!tryRelease()) return;
    // A template that binds no spawn point drops the bomb at the giant's own position.
    engine::GameObject* at = spawnBombpossition ? spawnBombpossition.get() : gameObject();
    if (engine::GameObject* bomb = networkCreate(nameOfweapon.name, at->transform().position(), {}, {engine::Value(0.0f)})) {
        SceneResync::Spwan(this, bomb);
        if (auto* w = bomb->getComponent<BombGaintWeaponDrop>()) w->SetOwnerProperties(properties.get());
    }
}

void BombGiant::distry() {
    // vanished reads this object's active flag, so from here on onDamage ignores further hits.
    if (animator) animator->gameObject()->setActive(false);
    if (collider) collider->setEnabled(false);
    if (objShadow) objShadow->setActive(false);
    if (healthBar) healthBar->gameObject()->setActive(false);
    startCoroutine(removeLater());
}

engine::Coroutine BombGiant::removeLater() {
    co_await engine::WaitForSeconds(REMOVAL_DELAY);
    networkDestroy();
}

void BombGiant::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    callAttckedAnimation();
    if (opponentConnected()) sendEffectRpc("callAttckedAnimation");
    EnemyMovement::AttackImpl();
}

void BombGiant::callAttckedAnimation() {
    SoundManager::Play(SOUND::PUNCH_ATTACKED);
    restartEffect(particleSystemHit.get());
}

void BombGiant::Feet_Sound() { Gaint::giantFootstep(); }

std::vector<std::string> BombGiant::templateProblems() {
    std::vector<std::string> out = EnemyMovement::templateProblems();
    // The base asks for this template only of throwers; a melee giant needs it too, for its bomb.
    requireTemplate(out, nameOfweapon.name);
    return out;
}
