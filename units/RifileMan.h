#pragma once
// The rifleman (kind 28): points its aim bone at the target and fires through the ballistic
// launcher, from a low muzzle at ground targets and a high one at flyers.
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

namespace engine {
struct Bone;
}

class RifileMan : public EnemyMovement {
public:
    // Below this height the aim marker stands on the ground.
    static constexpr float GROUND_AIM_HEIGHT = 1.5f;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void AttackImpl() override;
    engine::Vec3 posiitonToCehck() override;

    void SetArrowPosition(engine::Vec3 p);
    // The other client's shot: the aim and the muzzle effect.
    void callBoneAnimation(engine::Vec3 p);
    float aimBoneY() const;

    engine::Bone* armBone = nullptr;
    engine::Bone* gunPoint = nullptr;
    engine::Ref<engine::GameObject> tmpObj;
    engine::Ref<engine::ParticleEffect> particleSystem;
    engine::Ref<engine::ParticleEffect> particleSystemOnAir;
    engine::Ref<engine::GameObject> weaponSpwaner1;

private:
    void receiveBoneAnimation(engine::Vec3 p);
};
