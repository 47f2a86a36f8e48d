#pragma once
// The barrel (kind 39): rolls 7.5 units from each touch of the ground, then breaks into a soldier
// and a blast.
#include "units/RollingUnit.h"

class SoldierBarel : public RollingUnit {
public:
    engine::TemplateRef nameOfweaponBlast;

    SoldierBarel() { fixDistanceTravel = 7.5f; }
    void fields(engine::Fields& f) override;
    void start() override;
    // The animation shows the side (0 local, 1 not) or the fall apart (2), not the state.
    void setState(int state, bool setAnim) override;
    void onTriggerEnter2D(engine::Collider2D* other) override;
    std::vector<std::string> templateProblems() override;

protected:
    void strikeVictim(PlayerProperties& victim) override;
    void endRoll() override;
};
