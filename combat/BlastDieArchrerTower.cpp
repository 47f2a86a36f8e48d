/*
 * Plays out a fallen tower's debris on top of the ordinary blast start. The fade runs on every
 * copy, while damage and removal follow only where the life runs.
 */
#include "combat/BlastDieArchrerTower.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(BlastDieArchrerTower);

void BlastDieArchrerTower::fields(engine::Fields& f) {
    BlastEffect::fields(f);
    f("spineAnim", spineAnim);
}

void BlastDieArchrerTower::awake() {
    BlastEffect::awake();
    expose("CallAlfa", &BlastDieArchrerTower::CallAlfa);
    if (!spineAnim) spineAnim = gameObject()->getComponentInChildren<engine::Skeleton>(true);
}

void BlastDieArchrerTower::start() {
    face(*this);
    // Must follow face, because the skin is chosen from the rotation.
    if (spineAnim) skinByRotation(*this, *spineAnim);
    startBlast();
    invoke("CallAlfa", FADE_START);
}

void BlastDieArchrerTower::face(AreaBlast& debris) {
    if (!(debris.IsImAtLeft() && debris.isMineUpdated())) debris.turnAround();
}

void BlastDieArchrerTower::skinByRotation(const AreaBlast& debris, engine::Skeleton& skeleton) {
    skeleton.setSkin(debris.isTurnedAround() ? "Red" : "Blue");
}

engine::Coroutine BlastDieArchrerTower::callMethods() { return damageThenDestroy(DEBRIS_LIFE); }

void BlastDieArchrerTower::CallAlfa() { startCoroutine(DoAlfa()); }

engine::Coroutine BlastDieArchrerTower::DoAlfa() {
    // From full alpha, steps of 0.1 every 0.05 s take about 0.5 s, so a fade begun at 1 s ends
    // near 1.5 s, before DEBRIS_LIFE.
    while (spineAnim && spineAnim->alpha() > 0) {
        co_await engine::WaitForSeconds(FADE_STEP_TIME);
        if (spineAnim) spineAnim->setAlpha(spineAnim->alpha() - FADE_STEP);
    }
}
