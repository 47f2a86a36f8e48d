#pragma once
// The bull (kind 49): takes only units and buildings of the other side as targets.
#include "units/ChargingBull.h"

class Bull : public ChargingBull {
public:
    Bull() : ChargingBull(SOUND::BULL_CHARGE, false) {}
};
