#pragma once
// The catapult's stone: keeps the rotation it was thrown with, and expires closer to its thrower's
// sight than other projectiles; a stone whose thrower is gone never expires by distance.
#include "combat/RangeWeaponMovement.h"

class WeaponCatapult : public RangeWeaponMovement {
public:
    static constexpr float ONLINE_MARGIN = 0.5f;
    static constexpr float OFFLINE_MARGIN = 2.5f;

    void setAngle(float angle) override;
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override;

private:
    bool pastSight(float margin, bool absolute) const;
};
