#pragma once
// The rage man (kind 7): where it dies, its owner drops a rage bottle that leaves a rage zone.
#include "units/PlainSoldier.h"

class RageMan : public PlainSoldier {
public:
    RageMan();
    void fields(engine::Fields& f) override;
    void awake() override;
    void onDamage(float newHealth) override;
    void reduceHealthRPC(float health) override;
    void callAttckedAnimation() { playHitEffect(); }
    // The bottle, the death presentation and the removal; runs once however it is reached.
    void Die();
    // A swing that costs the rage man health; an animation may bind it.
    void TMPSelfDamage();

    static constexpr float SELF_DAMAGE = 30;
    engine::Ref<engine::GameObject> spawnBombpossition;
};
