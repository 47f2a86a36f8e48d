/*
 * Shoots at whatever its ray meets and carries damage between the two clients. fixedUpdate casts
 * and spawns, then isAttacking shuts it out until WaitToAttack clears the flag. Damage arrives
 * through the damageOccured event at onDamage, which shows it and hands it to reducHealth,
 * directly offline and by remote call online. reducHealth stores the health and destroys the tower
 * at zero.
 */
#include "ranged/Tower.h"

#include <cmath>

#include "battle/Progressbar.h"
#include "combat/CombatRules.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics2D.h"

KR_COMPONENT(Tower);

void Tower::fields(engine::Fields& f) {
    f("directionToAttack", directionToAttack);
    f("attacksight", attacksight);
    f.required("nameOfweapon", nameOfweapon);
    f("delayInAttack", delayInAttack);
    f.required("properties", properties);
    f("healthBar", healthBar);
    f("isAttacking", isAttacking);
}

void Tower::awake() {
    PhotonSuperclass::awake();
    // The name must match the string that onDamage passes to callRPC.
    exposeRpc("reducHealth", &Tower::reducHealth);
}

void Tower::start() {
    if (properties) properties->damageOccured.add([this](float h) { onDamage(h); }, this);
    // Replaces whatever direction the fields loaded: right from the left side, left from the
    // other.
    directionToAttack = isImAtLeft ? engine::Vec3{1, 0, 0} : engine::Vec3{-1, 0, 0};
    const bool mine = isMineUpdated();
    gameObject()->setLayer(mine ? HeroMovement::LAYER_ALLIES : HeroMovement::LAYER_ENEMIES);
    gameObject()->tag = mine ? CombatRules::TAG_HERO : CombatRules::TAG_ENEMY;
}

void Tower::fixedUpdate() {
    if ((!isMineUpdated() && GloalConstants::isOpponentConnected) || isAttacking) return;
    // The copy of a departed opponent's tower shoots at this client's side.
    const bool copyAlone = !isMineUpdated() && !GloalConstants::isOpponentConnected;
    const int layer = copyAlone ? HeroMovement::LAYER_ALLIES : HeroMovement::LAYER_ENEMIES;
    const engine::Vec3 at = transform().position();
    auto hit = engine::Physics2D::raycast(at.xy(), directionToAttack.xy(), static_cast<float>(attacksight),
                                          CombatRules::maskOf(layer));
    if (!hit) return;
    // Set before the spawn, so the delay is served even when Instantiate returns nothing.
    isAttacking = true;
    if (engine::GameObject* shot = NetworkObjects::Instantiate(nameOfweapon.name, at)) SceneResync::Spwan(this, shot);
    startCoroutine(WaitToAttack());
}

engine::Coroutine Tower::WaitToAttack() {
    co_await engine::WaitForSeconds(static_cast<float>(delayInAttack));
    isAttacking = false;
}

void Tower::onDamage(float health) {
    // With an opponent connected, the owner ignores its own damage events; the health it takes is
    // the one the other client's copy sends.
    if (isMineUpdated() && GloalConstants::isOpponentConnected) return;
    showHealth(health);
    // Offline no remote call is delivered, not even to the sender: the tower would never die.
    if (LoadingScene::IS_OFFLINE_MODE) reducHealth(health);
    else callRPC("reducHealth", engine::room::RpcTarget::Others, {engine::Value(health)});
}

void Tower::reducHealth(float helath) {
    // Infinity is refused as well as NaN. A NaN let through would be stored as 0 by std::max, yet
    // fail the test for <= 0, leaving a tower standing with no health.
    if (!std::isfinite(helath)) {
        engine::log::warning("Tower: reducHealth refused a health that is not a number");
        return;
    }
    // Written past the setter: its damage event would call onDamage, and so this, again.
    if (properties) properties->health = std::max(0.f, helath);
    showHealth(helath);
    if (helath <= 0) NetworkObjects::Destroy(gameObject());
}

// Health 50 of 200 sets the bar to 0.25; the maxHealth test keeps the division away from zero.
void Tower::showHealth(float health) {
    if (healthBar && properties && properties->maxHealth > 0) healthBar->setProgress(health / properties->maxHealth);
}
