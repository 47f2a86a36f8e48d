#pragma once
// The instantiation data of a thrown projectile as a receiver reads it: aim angle (float, or -1 for
// a fixed-angle throw), mirror flag (byte, or int 0 when an angle was given), launch velocity x and
// y (floats). Other creators pass shorter arrays (one angle, [0.0], [int 0], a unit's spawn data);
// whatever is missing or of the wrong kind reads as absent, never as a failure. The data may come
// from the peer, so a velocity that is not finite or not plausible is dropped.
#include <cstdint>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

struct ProjectileLaunchData {
    static constexpr float FIXED_ANGLE = -1;
    static constexpr float MAX_LAUNCH_SPEED = 100;

    std::optional<float> angle;            // entry 0, any number, as a float
    std::optional<uint8_t> mirror;         // entry 1, a byte or an int 0..255
    std::optional<engine::Vec2> velocity;  // entries 2 and 3, finite floats within the bound

    static ProjectileLaunchData read(const engine::ValueArray& data);
};
