#pragma once
// Easing curves. Moves, scales, fades and rotations default to OutQuad; punches and shakes run
// their own curves in plain time.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InBack, OutBack, OutBounce };

// t in [0, 1] to eased progress (0 at 0 and 1 at 1).
float evaluateEase(Ease e, float t);

}  // namespace engine
