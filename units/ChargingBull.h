#pragma once
// The two bulls: charge after 4 s of walking with an empty melee box; animal footsteps.
#include "units/ChargingUnit.h"

class ChargingBull : public ChargingUnit {
public:
    static constexpr float WAIT_TIME_FOR_CHARGE = 4.0f;

    void awake() override;
    void Feet_Sound() override;
    // The walking loop in the run state and the charge sound in the charge state; an animation may bind it.
    void callRuningSound();

protected:
    ChargingBull(SOUND chargeSound, bool anyHitOnline)
        : ChargingUnit(Row{"blue", "red", 3, WAIT_TIME_FOR_CHARGE, chargeSound, SOUND::CATAPULT_HIT, anyHitOnline}) {}
};
