#pragma once
// The small bomber balloon's bomb: passes over enemies below the lane (y < 0), and has no rule for
// the departed opponent's bombs on "hero".
#include "combat/RangeWeaponMovement.h"

class WeaponBombdropSmallBomberBallon : public RangeWeaponMovement {
public:
    void OnTriggerEnter2DOnline(engine::Collider2D* other) override;
    void OnTriggerEnter2DOffLine(engine::Collider2D* other) override;

private:
    void landed(bool offline);
    void struck(engine::Collider2D* other, bool offline);
};
