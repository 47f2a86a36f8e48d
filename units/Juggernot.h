#pragma once
// The juggernaut (kind 25): looks for targets with half its melee box's width and strikes with the
// whole box.
#include <optional>

#include "units/PlainSoldier.h"

class Juggernot : public PlainSoldier {
public:
    Juggernot();
    void awake() override;
    void start() override;
    void setState(int state, bool setAnim) override;
    void callAttckedSoundAnimation() { playHitEffect(); }

    std::optional<engine::Vec3> milliAttakedSize;  // the full melee box, once saved
};
