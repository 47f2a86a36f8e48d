#pragma once
// The giant (kind 5): held still in the tutorial battle until its tenth step; heavy footsteps.
#include "units/PlainSoldier.h"

class Gaint : public PlainSoldier {
public:
    Gaint();
    void fields(engine::Fields& f) override;
    void awake() override;
    void fixedUpdate() override;
    void Feet_Sound() override;
    // The giants' footstep: one of two by the parity of a draw from 1 to 199.
    static void giantFootstep();
    void callAttckedAnimation() { playHitEffect(); }

protected:
    int startState() override;

private:
    static bool heldByTutorial();
};
