/*
 * Runs a golem that stands still briefly after it appears and may leave a blast when its health
 * reaches zero.
 */
#include "units/GolemStoneManSmall.h"

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(GolemStoneManSmall);

void GolemStoneManSmall::start() {
    StoneGolem::start();
    isOnIdolState = true;
    startCoroutine(WaitOnIdolState());
}

engine::Coroutine GolemStoneManSmall::WaitOnIdolState() {
    co_await engine::WaitForSeconds(HOLD_TIME);
    isOnIdolState = false;
}

void GolemStoneManSmall::fixedUpdate() {
    // The tear-down and hold checks still run during the opening pause; the pause holds back just
    // the base step.
    if (TearDownStep() || HoldStep()) return;
    if (isOnIdolState) return;
    StoneGolem::fixedUpdate();
}

void GolemStoneManSmall::reduceHealthRPC(float health) {
    takeHealth(health);
    if (!properties) return;
    // Any health other than zero ends here; at zero the golem is removed below whether or not
    // tryRelease grants the blast.
    if (health != 0) return;
    callDeadAnimation();
    // A kill through the damage event alone (another unit's hit) leaves no blast.
    if (tryRelease())
        if (engine::GameObject* blast = networkCreate(nameOfweapon.name, position(), {}, {engine::Value(0.0f)}))
            SceneResync::Spwan(this, blast);
    networkDestroy();
}

std::vector<std::string> GolemStoneManSmall::templateProblems() {
    std::vector<std::string> out = StoneGolem::templateProblems();
    requireTemplate(out, nameOfweapon.name);
    return out;
}
