#pragma once
// The see-through archer: skins "blue"/"red", and 1.2 times its sight for a target out of its reach.
#include "ranged/AimingUnit.h"

class SeeThrewArcher : public AimingUnit {
public:
    SeeThrewArcher()
        : AimingUnit({.bone = "crosshair", .localSkin = "blue", .otherSkin = "red", .threshold = 0, .fixedHeight = 5.5f,
                      .rampStart = 2.5f, .rampEnd = 6, .rampOffset = 1.9f, .range = Range::SeeThrewArcher}) {}
};
