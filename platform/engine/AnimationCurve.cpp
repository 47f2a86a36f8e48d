/*
 * Evaluates keyframe curves by finding the two keys around a time and blending their values and
 * slopes, and checks that a curve's keys are usable.
 */
#include "platform/engine/AnimationCurve.h"

#include <cmath>

#include "platform/engine/Fields.h"

namespace engine {

void Keyframe::fields(Fields& f) {
    f("time", time);
    f("value", value);
    f("inTangent", inTangent);
    f("outTangent", outTangent);
}

void AnimationCurve::fields(Fields& f) { f("keys", keys); }

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().time)) return keys.front().value;  // a NaN time holds the start too
    if (t >= keys.back().time) return keys.back().value;
    // With rising keys the time now lies strictly between first and last, so the scan stops inside
    // the list and dt is positive.
    size_t i = 1;
    while (keys[i].time < t) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float dt = b.time - a.time;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time, hence the factor dt below. Keys (0, 0) and (2, 4) with flat
    // tangents at t = 1 give s = 0.5, h01 = 0.5 and the result 2.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

std::string AnimationCurve::problem() const {
    if (keys.empty()) return "a curve needs at least one key";
    for (size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& k = keys[i];
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent))
            return "key " + std::to_string(i) + " is not finite";
        if (i > 0 && !(k.time > keys[i - 1].time)) return "key " + std::to_string(i) + " does not come after the one before";
    }
    return "";
}

}  // namespace engine
