#pragma once
// The armed soldier (kind 21).
#include "units/PlainSoldier.h"

class ArmedSoldier : public PlainSoldier {
public:
    ArmedSoldier();
    void fields(engine::Fields& f) override;
    void awake() override;
    // The hit effect, shown on this copy when the owner strikes.
    void callAttackedRPC() { playHitEffect(); }
};
