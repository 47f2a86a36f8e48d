#pragma once
// The bomb giant (kind 35): where it dies it drops its bomb, and its body vanishes 3 s before the
// object goes.
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

class BombGiant : public EnemyMovement {
public:
    static constexpr float REMOVAL_DELAY = 3;

    engine::Ref<engine::GameObject> spawnBombpossition;
    engine::Ref<engine::ParticleEffect> particleSystemHit;
    engine::Ref<engine::GameObject> objShadow;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDamage(float newHealth) override;
    void reduceHealthRPC(float health) override;
    void AttackImpl() override;
    void Feet_Sound() override;
    std::vector<std::string> templateProblems() override;
    void callAttckedAnimation();

private:
    bool vanished() const;
    void BombCreate();
    void distry();
    engine::Coroutine removeLater();
};
