#pragma once
// The ice magician: aims its "Crosshair" bone and hands the launcher 2.5 times its sight.
#include "ranged/AimingUnit.h"

class IceMagician : public AimingUnit {
public:
    IceMagician()
        : AimingUnit({.bone = "Crosshair", .localSkin = "Blue", .otherSkin = "Red", .threshold = 0, .fixedHeight = 4,
                      .rampStart = 0.8f, .rampEnd = 3, .rampOffset = 2, .range = Range::IceMagician}) {}
};
