#pragma once
// The small soldier (kind 15): holds still half a second after it appears, unless re-created after a rejoin.
#include "units/PlainSoldier.h"

class SmallSoldier : public PlainSoldier {
public:
    SmallSoldier();
    void fields(engine::Fields& f) override;
    void awake() override;
    // The hit effect, shown on this copy when the owner strikes.
    void callAttckedAnimation() { playHitEffect(); }
};
