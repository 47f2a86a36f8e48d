#pragma once
// The big and small stone golems: each strike shakes the ground on both clients, each swing costs
// the golem its own health, and the health the relay's end event takes is decided where the golem
// is owned.
#include "platform/anim/AnimController.h"
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

class StoneGolem : public EnemyMovement {
public:
    engine::Ref<engine::AnimController> animatorBlastAttacked;
    engine::Ref<engine::ParticleEffect> particleSystemHit;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void AttackImpl() override;
    // The price of one swing, run by the relay after the swing's end event. Only the copy that
    // decides the golem's health pays: a copy whose animation follows the owner's would pay twice.
    void TMPSelfDamage();
    void callAttackedRPC();

protected:
    explicit StoneGolem(float selfDamage) : selfDamage_(selfDamage) {}

private:
    float selfDamage_;
};
