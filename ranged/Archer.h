#pragma once
// The archer: aims its "Crosshair" bone and shoots; offline a die-after-attack archer vanishes at
// once and goes a second later.
#include "ranged/AimingUnit.h"

class Archer : public AimingUnit {
public:
    Archer();
    void AttackImpl() override;
    void AttackImplOffLine() override;
};
