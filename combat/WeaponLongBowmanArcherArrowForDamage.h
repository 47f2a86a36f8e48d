#pragma once
// The long-bowman's invisible damage arrow: the volley's damage as a base projectile, but it never
// expires by distance and keeps the velocity it was thrown with.
#include "combat/RangeWeaponMovement.h"

class WeaponLongBowmanArcherArrowForDamage : public RangeWeaponMovement {
public:
    void setAngle(float) override {}
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override {}
};
