/*
 * Turns the untyped instantiation array of a projectile into three optional fields. Angle and
 * mirror are judged one by one and the velocity as a pair, so a bad entry leaves the other fields
 * readable.
 */
#include "combat/ProjectileLaunchData.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace {
bool isNumber(const engine::Value& v) {
    using K = engine::Value::Kind;
    return v.is(K::Float) || v.is(K::Double) || v.is(K::Int) || v.is(K::Long) || v.is(K::Byte);
}
}  // namespace

ProjectileLaunchData ProjectileLaunchData::read(const engine::ValueArray& data) {
    using K = engine::Value::Kind;
    ProjectileLaunchData out;
    if (!data.empty() && isNumber(data[0])) {
        float a = static_cast<float>(data[0].toNumber());
        if (std::isfinite(a)) out.angle = a;
    }
    if (data.size() > 1) {
        const engine::Value& m = data[1];
        if (m.is(K::Byte)) out.mirror = m.asByte();
        // The range is tested before the cast, because 256 would otherwise wrap to 0 and pass for
        // a real flag.
        if (m.is(K::Int) && m.asInt() >= 0 && m.asInt() <= 255) out.mirror = static_cast<uint8_t>(m.asInt());
    }
    if (data.size() > 3 && data[2].is(K::Float) && data[3].is(K::Float)) {
        engine::Vec2 v{data[2].asFloat(), data[3].asFloat()};
        // The bound applies to the length: (60, 80) measures exactly 100 and is kept, (60, 81) is
        // dropped.
        if (std::isfinite(v.x) && std::isfinite(v.y) && v.length() <= MAX_LAUNCH_SPEED)
            out.velocity = v;
        else
            engine::log::warning("projectile launch velocity dropped: (" + data[2].describe() + ", " +
                                 data[3].describe() + ")");
    }
    return out;
}
