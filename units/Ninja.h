#pragma once
// The ninja (kind 22): dashes at ten times its speed toward a target its sight ray sees.
#include "units/ChargingUnit.h"

class Ninja : public ChargingUnit {
public:
    Ninja() : ChargingUnit(Row{"Blue", "Red", 10, 0, SOUND::NINJA_DASH, SOUND::KNIFE_ATTACKED, false}) {}
    void fields(engine::Fields& f) override;
    void awake() override;
};
