/*
 * Carries a group of units and sets them down once, either when the owner's timer runs out or when
 * a health call arrives. Both ways end in reduceHealthRPC, so any reported health releases the
 * group, even one above zero.
 */
#include "ranged/CupidHorde.h"

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(CupidHorde);

void CupidHorde::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("SpwanPosition", SpwanPosition);
}

void CupidHorde::start() {
    EnemyMovement::start();
    if (isMineUpdated()) startCoroutine(WaitTimeToDistry());
}

engine::Coroutine CupidHorde::WaitTimeToDistry() {
    co_await engine::WaitForSeconds(RELEASE_AFTER);
    reduceHealthRPC(0);
}

void CupidHorde::reduceHealthRPC(float health) {
    // The timer and a damage call can meet in one frame: the horde is released once.
    if (!tryRelease()) return;
    if (properties) {
        properties->health = health;
        if (healthBar && properties->maxHealth > 0) healthBar->setProgress(properties->health / properties->maxHealth);
    }
    for (const auto& point : SpwanPosition) {
        // Unset points are skipped, so each costs one unit but not the rest.
        if (!point) continue;
        engine::GameObject* unit = networkCreate(nameOfweapon.name, point->transform().position(), {}, {engine::Value(0.0f)});
        if (unit) SceneResync::Spwan(this, unit);
    }
    // Comes last because the loop still needs the horde's points and passes the horde to Spwan.
    networkDestroy();
}
