#pragma once
// The dragon rider: a flyer that locks on to what its search finds and burns it with a beam. A hit
// sequence deals one ramping hit every hitSpeed seconds while the lock holds; the lock holds as
// long as the target stays among the hits of the rider's shapes. The copy on the other client only
// draws the beam, from the owner's calls.
#include "ranged/BeamUnit.h"

class DragonRider : public BeamUnit {
public:
    static constexpr double START_DIVISOR = 11.666667;
    static constexpr BeamRamp RAMP{0.085f / 3, 3, 0.28f};
    // Targets above this height are beamed from the upper fire point.
    static constexpr float TOP_FIRE_Y = 1;

    engine::Ref<engine::GameObject> weaponSpwanerTop;
    engine::Ref<engine::GameObject> fireStartPoint;

    void fields(engine::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override;
    void onDamage(float newHealth) override;
    void reduceHealthRPC(float health) override;
    void AttackImpl() override;
    // The beam's hits come from the hit sequence, not from clip events.
    std::vector<int> attackStates() override { return {}; }

    // The fire point of a beam at a target of this height.
    engine::GameObject* firePointFor(float y) const;

protected:
    void lifeRanOut() override;

private:
    void riderStep(bool online);
    bool beamSearch(int layer);
    void startBeam();
    void refreshBeam(int layer);
    void loseLock();
};
