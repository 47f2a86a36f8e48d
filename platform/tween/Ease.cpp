/*
 * Maps progress, clamped to 0 to 1, through the formula of the chosen curve and keeps no state, so
 * times may come in any order.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {

float evaluateEase(Ease e, float t) {
    t = math::clamp01(t);
    // Sets how far the Back curves leave the 0 to 1 range: at t = 0.5 InBack gives about -0.088
    // and OutBack about 1.088.
    constexpr float back = 1.70158f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
        case Ease::InSine: return 1 - std::cos(t * math::PI / 2);
        case Ease::OutSine: return std::sin(t * math::PI / 2);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * math::PI));
        case Ease::InBack: return t * t * ((back + 1) * t - back);
        case Ease::OutBack: { float u = t - 1; return u * u * ((back + 1) * u + back) + 1; }
        // Four parabolas that meet at 1: at t = 2 / 2.75 the second gives 0.25 + 0.75. Each shift
        // centres an arc on its low point.
        case Ease::OutBounce: {
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
            if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
    }
    return t;
}

}  // namespace engine
