#pragma once
// The magician: hides its magic effect from each impact to the end of the attack animation, on both
// clients, and fires the effect's own trigger whenever it enters its attack state.
#include "ranged/AimingUnit.h"

namespace engine {
class AnimController;
class ParticleEffect;
}  // namespace engine

class Magician : public AimingUnit {
public:
    static constexpr const char* EFFECT_TRIGGER = "triggerEffect";

    engine::Ref<engine::ParticleEffect> particleSystemMagicEffect;
    engine::Ref<engine::AnimController> animatorMagicianEffect;

    Magician();
    void fields(engine::Fields& f) override;
    void awake() override;
    void setState(int state, bool setAnim) override;
    void AttackImpl() override;
    void isAttackAnimOver() override;

    void callMagicEffectActive(bool active);

private:
    void showEffect(bool active);
    void callMagicEffectActiveFromPeer(bool active);
};
