#pragma once
// The hit rhythm and damage ramp of a beam attacker. The first hit deals the start damage S (the
// full damage F over a kind's divisor, a half going to the even neighbour), then a few small hits,
// then a few middling ones, and from the tenth hit on every hit deals F.
#include <optional>

#include "platform/engine/Math.h"

struct BeamRamp {
    float smallShare;  // a small hit deals F * smallShare
    int smallLast;     // the last hit counter of the small hits (the first is 1)
    float midShare;    // a middling hit, up to the ninth, deals (S + F * midShare) / 5

    // The least time between two hits of one lock.
    static constexpr double GUARD = 0.4;

    // F / divisor rounded to the nearest whole number, a half to the even neighbour.
    static float startDamage(float full, double divisor);
    // The damage of the hit dealt after `counter` hits of this lock.
    float damage(int counter, float start, float full) const;
    // The guard between hits. The wait that leads here resumes on a physics step, so an exact
    // multiple of the step can land a rounding short of the guard: half a step of slack keeps it.
    static bool hitDue(double sinceLast);
};

// What a beam attacker tells the other client's copy. The copy's beam follows its points by itself
// while on, so a repeat of the same on/off value or of the same end point tells it nothing new:
// only changes go out, which keeps a beam's calls to a few per lock instead of several per step.
class BeamSignal {
public:
    // True when "callRaseActive" with this value must go out.
    bool active(bool on);
    // True when "callRaseAnimation" with this point must go out.
    bool endPoint(engine::Vec3 p);
    // The lock ended: the next lock's end point goes out again.
    void lockEnded() { lastEnd_.reset(); }

private:
    std::optional<bool> lastActive_;
    std::optional<engine::Vec3> lastEnd_;
};
