/*
 * Converts between the positional value array and typed spawn settings. Reading judges each entry
 * separately, so a bad one is logged and leaves its field at the default while later ones still
 * count. Writing must match the kinds that reading accepts, since whole and fractional numbers are
 * not interchangeable here.
 */
#include "units/UnitSpawnData.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace {

using Kind = engine::Value::Kind;

// Rejects NaN, which std::clamp would let through; out may be written even on failure.
bool number(const engine::Value& v, double& out) {
    if (!v.is(Kind::Float) && !v.is(Kind::Double)) return false;
    out = v.toNumber();
    return std::isfinite(out);
}

void dropped(int index, const engine::Value& v, const char* why) {
    engine::log::warning("spawn data: entry " + std::to_string(index) + " (" + v.describe() + ") dropped: " + why);
}

}  // namespace

UnitSpawnData UnitSpawnData::read(const engine::ValueArray& data) {
    UnitSpawnData d;
    // Counts dropped entries too, so it does not show which fields were set.
    d.count = static_cast<int>(data.size());
    if (d.count >= 1) {
        double v = 0;
        if (number(data[0], v)) {
            if (v < 0 || v > MAX_DELAY) engine::log::warning("spawn data: delay " + data[0].describe() + " clamped");
            d.delay = static_cast<float>(std::clamp(v, 0.0, static_cast<double>(MAX_DELAY)));
        } else {
            dropped(0, data[0], "not a finite number");
        }
    }
    if (d.count >= 2) {
        double v = 0;
        if (number(data[1], v))
            d.sendTime = v;
        else
            dropped(1, data[1], "not a finite number");
    }
    if (d.count > 2 && !data[2].isNull()) {
        const engine::Value& v = data[2];
        if (v.is(Kind::Int) || v.is(Kind::Long)) {
            // Checked in 64 bits before narrowing, or 4294967297 could become level 1.
            int64_t l = v.is(Kind::Int) ? v.asInt() : v.asLong();
            if (l >= 0 && l <= MAX_LEVEL)
                d.level = static_cast<int>(l);
            else
                dropped(2, v, "no such card level");
        } else {
            dropped(2, v, "not a whole number");
        }
    }
    if (d.count > 3 && !data[3].isNull()) {
        if (data[3].is(Kind::Bool))
            d.takeOwnership = data[3].asBool();
        else
            dropped(3, data[3], "not a bool");
    }
    return d;
}

engine::ValueArray UnitSpawnData::make(float delay, double sendTime, std::optional<int> level,
                                       std::optional<bool> takeOwnership) {
    engine::ValueArray a{engine::Value(delay), engine::Value(sendTime)};
    // Ownership without a level needs an empty filler to stay at index 3; read skips it silently.
    if (level || takeOwnership) a.push_back(level ? engine::Value(int32_t(*level)) : engine::Value());
    if (takeOwnership) a.push_back(engine::Value(*takeOwnership));
    return a;
}
