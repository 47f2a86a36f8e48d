#pragma once
// The dumb soldier (kind 51).
#include "units/PlainSoldier.h"

class DumbSoldier : public PlainSoldier {
public:
    DumbSoldier();
    void fields(engine::Fields& f) override;
    void awake() override;
    // The hit effect, shown on this copy when the owner strikes.
    void callAttckedAnimation() { playHitEffect(); }
};
