#pragma once
// The pointed armoured bull (kind 9): online it stops at anything of the other side's layer.
#include "units/ChargingBull.h"

class PointedArmeredBull : public ChargingBull {
public:
    PointedArmeredBull() : ChargingBull(SOUND::BULL_CHARGE_WHITE, true) {}
};
