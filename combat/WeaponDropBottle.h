#pragma once
// The two bottles that leave a spell zone where they land: the fire-pit card's and the one the rage
// man drops. They fall until the ground, rest there on a solid collider, and the client that decides
// them swaps them for their zone (prefebName). In a local match the zone takes the bottle's side.
#include "combat/RangeWeaponMovement.h"

class WeaponDropBottle : public RangeWeaponMovement {
public:
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;

protected:
    // Hands the bottle's side to the zone's own component; false when the zone lacks it.
    virtual bool passSide(engine::GameObject* zone) const = 0;
};

class WeaponDropFirePitBottle : public WeaponDropBottle {
protected:
    bool passSide(engine::GameObject* zone) const override;
};

class WeaponDropRageBottel : public WeaponDropBottle {
protected:
    bool passSide(engine::GameObject* zone) const override;
};
