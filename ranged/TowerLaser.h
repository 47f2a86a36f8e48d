#pragma once
// The laser tower card: a building that locks on to the first thing its shapes find and burns it
// with a beam, one ramping hit every hitSpeed seconds, from a twentieth of its full damage up to
// the full damage by the tenth hit. The lock ends as soon as the target leaves the tower's shapes.
// The copy on the other client only draws the beam, from the owner's calls, in the red look.
#include "ranged/BeamUnit.h"

class TowerLaser : public BeamUnit {
public:
    static constexpr double START_DIVISOR = 20;
    static constexpr BeamRamp RAMP{0.05f * 0.25f, 4, 0.2f};

    engine::Ref<engine::GameObject> objRedSkin;

    void fields(engine::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void onDamage(float newHealth) override;
    void reduceHealthRPC(float health) override;
    void AttackImpl() override;
    // The beam's hits come from the hit sequence, not from clip events.
    std::vector<int> attackStates() override { return {}; }
    std::vector<std::string> templateProblems() override;

protected:
    void lifeRanOut() override;
};
