#pragma once
// The mini robot (kind 29): a melee fighter with its own hit effect and footstep.
#include "units/PlainSoldier.h"

class MiniPika : public PlainSoldier {
public:
    MiniPika();
    void fields(engine::Fields& f) override;
    void awake() override;
    void Feet_Sound() override;
    void callAttckedAnimation() { playHitEffect(); }
};
