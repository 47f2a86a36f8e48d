/*
 * Starts a blast with a longer life, borrowing the facing and skin rules of BlastDieArchrerTower.
 */
#include "combat/BlastDieCannonTower.h"

#include "combat/BlastDieArchrerTower.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(BlastDieCannonTower);

void BlastDieCannonTower::fields(engine::Fields& f) {
    BlastEffect::fields(f);
    f("spineAnim", spineAnim);
}

void BlastDieCannonTower::awake() {
    BlastEffect::awake();
    if (!spineAnim) spineAnim = gameObject()->getComponentInChildren<engine::Skeleton>(true);
}

void BlastDieCannonTower::start() {
    BlastDieArchrerTower::face(*this);
    startBlast();
    // Runs after face, since the skin depends on the rotation. A skeleton whose skin name is empty
    // is left as it is.
    if (spineAnim && !spineAnim->skin().empty()) BlastDieArchrerTower::skinByRotation(*this, *spineAnim);
}

engine::Coroutine BlastDieCannonTower::callMethods() { return damageThenDestroy(DEBRIS_LIFE); }
