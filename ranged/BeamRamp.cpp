/*
 * Works out a beam's damage per hit and holds back beam messages that would repeat the last one.
 */
#include "ranged/BeamRamp.h"

#include <cmath>

#include "platform/engine/Time.h"

float BeamRamp::startDamage(float full, double divisor) {
    // nearbyint in the default rounding mode rounds a half to even; lround would round it away.
    return static_cast<float>(std::nearbyint(static_cast<float>(full / divisor)));
}

float BeamRamp::damage(int counter, float start, float full) const {
    if (counter == 0) return start;
    if (counter >= 1 && counter <= smallLast) return full * smallShare;
    // With smallLast 3, counters 1 to 3 are small, 4 to 8 middling, and 9 falls through to full.
    if (counter > smallLast && counter <= 8) return (start + full * midShare) / 5;
    return full;
}

bool BeamRamp::hitDue(double sinceLast) { return sinceLast >= GUARD - engine::Time::HalfStep; }

bool BeamSignal::active(bool on) {
    if (lastActive_ == on) return false;
    lastActive_ = on;
    return true;
}

bool BeamSignal::endPoint(engine::Vec3 p) {
    constexpr float SAME = 1e-3f;
    // Measured from the last reported point, so a slow drift goes out once it adds up to SAME.
    if (lastEnd_ && engine::Vec3::distance(*lastEnd_, p) < SAME) return false;
    lastEnd_ = p;
    return true;
}
