/*
 * Turns the magic effect off at the impact and on again when the attack animation ends. showEffect
 * does this here and sends it to the opponent; callMagicEffectActiveFromPeer receives it there and
 * only applies it, so a call is not echoed back.
 */
#include "ranged/Magician.h"

#include "core/GloalConstants.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "ranged/PeerEffects.h"

KR_COMPONENT(Magician);

Magician::Magician()
    : AimingUnit({.bone = "crosshair", .localSkin = "blue", .otherSkin = "red", .threshold = 1, .fixedHeight = 5.5f,
                  .rampStart = 2, .rampEnd = 5.5f, .rampOffset = 2.47f, .logsRamp = true}) {}

void Magician::fields(engine::Fields& f) {
    AimingUnit::fields(f);
    f("particleSystemMagicEffect", particleSystemMagicEffect);
    f("animatorMagicianEffect", animatorMagicianEffect);
}

void Magician::awake() {
    AimingUnit::awake();
    // The name must match the one showEffect sends, or the call finds no receiver.
    exposeRpc("callMagicEffectActive", &Magician::callMagicEffectActiveFromPeer);
}

void Magician::setState(int state, bool) {
    currentState = state;
    // A negative state is recorded but never reaches the animator. The second argument is ignored,
    // so the animator is set on every other call.
    if (state < 0) return;
    if (animator) animator->setInteger("state", state);
    if (state == getAttackState() && animatorMagicianEffect) animatorMagicianEffect->setTrigger(EFFECT_TRIGGER);
}

void Magician::showEffect(bool active) {
    callMagicEffectActive(active);
    if (GloalConstants::isOpponentConnected) sendEffectRpc("callMagicEffectActive", {engine::Value(active)});
}

void Magician::AttackImpl() {
    // Read before the base impact runs, so a repeated call for the same impact does not hide the
    // effect again.
    if (checkAttackImplDuplicacy) showEffect(false);
    AimingUnit::AttackImpl();
}

void Magician::isAttackAnimOver() {
    showEffect(true);
    AimingUnit::isAttackAnimOver();
}

void Magician::callMagicEffectActive(bool active) {
    if (particleSystemMagicEffect) particleSystemMagicEffect->gameObject()->setActive(active);
}

void Magician::callMagicEffectActiveFromPeer(bool active) {
    if (PeerEffects::onCopy(*this, "callMagicEffectActive")) callMagicEffectActive(active);
}
