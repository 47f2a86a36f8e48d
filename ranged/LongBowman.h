#pragma once
// The long-bowman: an aiming archer whose every impact is a volley of four arrows from three
// launch points. Three only stick in the ground, two of them beside the target; the fourth flies
// the first one's arc and deals the damage. The arrow manager keeps the latest volley.
#include "ranged/AimingUnit.h"

class WeaponLongBowomanArrowManager;

class LongBowman : public AimingUnit {
public:
    static constexpr const char* DAMAGE_ARROW = "WeaponLongBowmanArcherArrowForDamage";
    // The side arrows land this far beside the target, or nearer when that is too close to their
    // launch point.
    static constexpr float SPREAD = 1.5f;
    static constexpr float SPREAD_NEAR_1 = 1.0f, SPREAD_NEAR_2 = 1.2f;
    static constexpr float TOO_CLOSE = 3.0f;

    engine::Ref<engine::GameObject> hitposss;
    engine::Ref<engine::GameObject> hitposss1;
    engine::Ref<engine::GameObject> hitposss2;
    engine::Ref<WeaponLongBowomanArrowManager> longBowomanArrowManager;

    LongBowman();
    void fields(engine::Fields& f) override;
    void AttackImpl() override;
    void AttackImplOffLine() override;
    void ArrowRealese(const engine::ValueArray& launch);
    // Where a side arrow from `from` lands: beside the target by `offset`, or by `nearOffset` when
    // that point is too close to the launch point.
    engine::Vec3 sideLanding(engine::Vec3 from, float offset, float nearOffset) const;

protected:
    void release(const engine::ValueArray& launch) override { ArrowRealese(launch); }
};
