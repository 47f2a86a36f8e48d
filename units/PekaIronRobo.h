#pragma once
// The iron robot (kind 41): starts running; its footsteps alternate between two sounds.
#include "units/PlainSoldier.h"

class PekaIronRobo : public PlainSoldier {
public:
    PekaIronRobo();
    void fields(engine::Fields& f) override;
    void awake() override;
    void Feet_Sound() override;
    void callAttckedAnimation() { playHitEffect(); }
    // The walking loop while running; an animation may bind it.
    void callRuningSound();

    int counter = 0;  // footsteps taken

protected:
    int startState() override { return getRunState(); }
};
