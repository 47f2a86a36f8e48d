#pragma once
// The dragon rider: a flyer that locks on to what its search finds and burns it with a beam. A hit
// sequence deals one ramping hit every hitSpeed seconds while the lock holds; the lock holds as
// long as the target stays among the hits of the rider's shapes. The copy on the other client only
// draws the beam, from the owner's calls.
#include <array>

#include "ranged/BeamRamp.h"
#include "units/EnemyMovement.h"

namespace engine {
class BeamEffect;
}

class DragonRider : public EnemyMovement {
public:
    static constexpr double START_DIVISOR = 11.666667;
    static constexpr BeamRamp RAMP{0.085f / 3, 3, 0.28f};
    // Targets above this height are beamed from the upper fire point.
    static constexpr float TOP_FIRE_Y = 1;
    static constexpr double BEAM_OFF_DELAY = 0.01;

    engine::Ref<engine::GameObject> endPos;
    engine::Ref<engine::BeamEffect> laser;
    engine::Ref<engine::GameObject> weaponSpwanerTop;
    engine::Ref<engine::GameObject> fireStartPoint;
    engine::Ref<engine::GameObject> lockObj;
    float hitSpeed = 0.4f;
    // Game time of the attack start or the last hit, on the clock the hit wait runs on.
    double timeCalculate = 0;
    std::array<float, 2> damageRange{0, 0};  // the start damage S and the full damage F
    int counter = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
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

    void callRaseAnimation(engine::Vec3 point);
    void callRaseActive(bool active);

protected:
    void lifeRanOut() override;

private:
    void riderStep(bool online);
    bool beamSearch(int layer);
    void startBeam();
    void refreshBeam(int layer);
    void loseLock();
    void sendActive(bool on);
    engine::Coroutine Attack();
    void callRaseAnimationFromPeer(engine::Vec3 point);
    void callRaseActiveFromPeer(bool active);

    BeamSignal signal_;
};
