/*
 * Runs a timed release loop on the owning client, then ends the pit through reduceHealthRPC(0),
 * the same path a damage call takes. tryRelease guards that path, and the loop asks released()
 * after each wait, so a pit ended early creates nothing more.
 */
#include "ranged/DwarfPit.h"

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

KR_COMPONENT(DwarfPit);

void DwarfPit::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("SpwanPosition", SpwanPosition);
    f("totalSpwanCount", totalSpwanCount);
}

void DwarfPit::start() {
    EnemyMovement::start();
    counter = 0;
    if (isMineUpdated()) startCoroutine(WaitTimeToDistry());
}

void DwarfPit::fixedUpdate() { TearDownStep(); }

engine::Coroutine DwarfPit::WaitTimeToDistry() {
    while (counter < totalSpwanCount) {
        // The wait comes before the release: the first unit appears after 1 s, and a count of 10
        // takes 10 s in all.
        co_await engine::WaitForSeconds(RELEASE_EVERY);
        if (released()) co_return;
        int n = static_cast<int>(SpwanPosition.size());
        // An empty list is never indexed; it gives null and takes the same warning branch as an
        // unset point.
        engine::GameObject* point = n > 0 ? SpwanPosition[engine::Random::range(0, n)].get() : nullptr;
        if (point) {
            engine::GameObject* unit = networkCreate(nameOfweapon.name, point->transform().position(), {}, {engine::Value(0.0f)});
            if (unit) SceneResync::Spwan(this, unit);
        } else {
            // A pit without a usable spawn point still keeps its time and ends.
            engine::log::warning(gameObject()->name + ": no spawn point to release a unit at; skipped");
        }
        ++counter;
    }
    reduceHealthRPC(0);
}

void DwarfPit::reduceHealthRPC(float health) {
    if (!tryRelease()) return;
    if (properties) {
        properties->health = health;
        // The check on maxHealth keeps the division from running on zero.
        if (healthBar && properties->maxHealth > 0) healthBar->setProgress(properties->health / properties->maxHealth);
    }
    networkDestroy();
}
