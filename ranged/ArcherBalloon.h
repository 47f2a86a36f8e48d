#pragma once
// The archer in a balloon: its skin goes on before it starts, and its "crosshair" bone height is
// absolute, 1.45 for a target above the ground and ramping down to -0.31 close by otherwise.
#include "ranged/AimingUnit.h"

class ArcherBalloon : public AimingUnit {
public:
    ArcherBalloon()
        : AimingUnit({.bone = "crosshair", .localSkin = "Blue", .otherSkin = "Red", .skinBeforeStart = true,
                      .fixedAbove = true, .threshold = 0, .fixedHeight = 1.45f, .absolute = true, .rampStart = 1.45f,
                      .rampEnd = -0.31f, .rampOffset = 2}) {}
};
