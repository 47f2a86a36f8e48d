#include "units/Squad.h"

#include "combat/PlayerProperties.h"
#include "net/SceneResync.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

void Squad::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("SpwanPosition", SpwanPosition);
}

void Squad::start() {
    EnemyMovement::start();
    // Not after the deploy delay: the members take the wait of their own short spawn data.
    if (isMineUpdated() || !opponentConnected()) startCoroutine(WaitTimeToDistry());
}

engine::Coroutine Squad::WaitTimeToDistry() {
    co_await engine::WaitForSeconds(RELEASE_DELAY);
    reduceHealthRPC(0);
}

void Squad::reduceHealthRPC(float health) {
    takeHealth(health);
    // The timer and a peer's damage can both arrive in one frame; the squad comes out once.
    if (!tryRelease()) return;
    for (size_t i = 0; i < SpwanPosition.size(); ++i) {
        engine::GameObject* point = SpwanPosition[i].get();
        if (!point) {
            engine::log::warning(gameObject()->name + ": release point " + std::to_string(i) + " is missing; skipped");
            continue;
        }
        // One entry: each client gives the member its own card level. Offline it keeps its template's side.
        if (engine::GameObject* member = networkCreate(nameOfweapon.name, point->transform().position(), {}, {engine::Value(0.0f)}))
            SceneResync::Spwan(this, member);
    }
    networkDestroy();
}

std::vector<std::string> Squad::templateProblems() {
    std::vector<std::string> out = EnemyMovement::templateProblems();
    if (SpwanPosition.empty()) out.push_back(templatePlace() + "SpwanPosition needs at least one release point");
    requireTemplate(out, nameOfweapon.name);
    return out;
}
