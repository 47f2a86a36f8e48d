#pragma once
// What the beam attackers share (the dragon rider, the hidden tower and the laser tower): a beam
// from a fire point to an end object, the locked target the beam follows while it stays among the
// hits of the unit's shapes, the calls that draw the beam on the other client's copy, and the
// ramping hit sequence of the two kinds that hit through the beam on a clock rather than on clip
// events. The beam attackers with a loop sound also stop it when they die.
#include <array>

#include "ranged/BeamRamp.h"
#include "units/EnemyMovement.h"

namespace engine {
class BeamEffect;
}

class BeamUnit : public EnemyMovement {
public:
    static constexpr double BEAM_OFF_DELAY = 0.01;

    engine::Ref<engine::GameObject> endPos;
    engine::Ref<engine::BeamEffect> laser;
    engine::Ref<engine::GameObject> lockObj;
    float hitSpeed = 0.4f;
    // Game time of the lock or of the last hit, on the clock the hit wait runs on.
    double timeCalculate = 0;
    std::array<float, 2> damageRange{0, 0};  // the start damage S and the full damage F
    int counter = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    // The receivers of the owner's beam calls on the copy.
    virtual void callRaseAnimation(engine::Vec3 point);
    virtual void callRaseActive(bool active);

protected:
    // The beam towers' one step for every mode begins with the teardown, the hold (after the
    // result a tower stands as it is, neither celebrating nor dying), the copy's smoothing, the
    // children and the decay; false when the step ends there.
    bool towerStepBegins();
    // The first shape that finds something, without a tag test: the melee box; else the air box,
    // and when that finds nothing the ground ray (flyers) or the sight ray. A melee, air or ground
    // hit becomes the lock; a sight-ray hit keeps the old one. hitPoint takes the hit point.
    bool lockSearch(int layer);
    // Follows the lock: the hits of the air box, else of the ground ray, else of the melee box
    // (none without the air box) are matched against the lock. Each match moves the end object to
    // the lock's centre, switches the beam on and tells the copy. False when the lock was not among
    // them.
    bool followLock(int layer);
    void beamOffSoon();
    // "callRaseActive" to the copy while the opponent is connected, when the value changed.
    void sendActive(bool on);
    // The lock ended: the next lock's end point goes out to the copy again.
    void lockEnded() { signal_.lockEnded(); }
    // Full damage from the template, start damage S = F / divisor; the first hit deals S.
    void startRamp(double divisor);
    // A new lock: the ramp starts again at S, timed from now.
    void restartRamp();
    // Waits hitSpeed between hits while the lock holds and deals the ramp's next hit through
    // AttackImpl; ends without a hit when a newer lock took over less than the guard ago.
    engine::Coroutine hitSequence(BeamRamp ramp);
    // The lock's health loses this unit's damage, scaled by the victim; false without one.
    bool hitLock();
    // The damage of a beam attacker with a loop sound, which stops at its death.
    void loopSoundDamage(float h);
    void loopSoundHealthRPC(float h);
    // The unit's beam calls are this client's to send: it runs the unit, or the opponent is gone.
    bool runsHere() const;

private:
    void raseAnimationFromPeer(engine::Vec3 point);
    void raseActiveFromPeer(bool active);

    BeamSignal signal_;
};
