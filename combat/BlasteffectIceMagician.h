#pragma once
// The ice magician's blast: area damage raised by the owner's rage, and a stun on every object hit.
#include "combat/AreaBlast.h"
#include "platform/engine/Coroutine.h"

class BlasteffectIceMagician : public AreaBlast {
public:
    // The fraction by which a stun slows a hero's or unit's animation.
    static constexpr float STUNE_SPEED = 0.45f;

    float stunTime = 2.5f;
    float damage = 1;

    void fields(engine::Fields& f) override;
    void start() override;

    float calculateDamage(float d) const;
    void applyUpgradeSystem();
    void collisionCheck() override;
};
