#pragma once
// The swine and the castle breaker: online they look only for buildings and heroes.
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

class BuildingAttacker : public EnemyMovement {
public:
    void fixedUpdate() override;

protected:
    struct Row {
        bool tagAllOnline;       // online a target must also carry a side's tag
        bool anyHitRanged;       // a thrower takes any hit, tagged or not
    };
    explicit BuildingAttacker(Row row) : row_(row) {}
    // The search of one step on a layer; online or in the kind's own offline step.
    bool buildingSearch(int layer, bool online);
    engine::Ref<engine::ParticleEffect> particleSystemHit;
    Row row_;
};
