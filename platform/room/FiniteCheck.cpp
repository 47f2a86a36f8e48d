/*
 * Walks a value depth first for the first number that is NaN or infinite and returns its path,
 * built up as the two overloads call each other. Text is made fit for the log by logSafe, which
 * also cleans the map keys that go into a path.
 */
#include "platform/room/FiniteCheck.h"

#include <cmath>

namespace engine::room {

using Kind = engine::Value::Kind;

std::string nonFiniteField(const engine::Value& v, const std::string& name) {
    switch (v.kind()) {
        case Kind::Float: return std::isfinite(v.asFloat()) ? "" : name;
        case Kind::Double: return std::isfinite(v.asDouble()) ? "" : name;
        case Kind::Vec2: {
            Vec2 p = v.asVec2();
            if (!std::isfinite(p.x)) return name + ".x";
            if (!std::isfinite(p.y)) return name + ".y";
            return "";
        }
        case Kind::Vec3: {
            Vec3 p = v.asVec3();
            if (!std::isfinite(p.x)) return name + ".x";
            if (!std::isfinite(p.y)) return name + ".y";
            if (!std::isfinite(p.z)) return name + ".z";
            return "";
        }
        // The array overload adds the index, so a bad x in the first element of "data" comes back
        // as "data[0].x".
        case Kind::Array: return nonFiniteField(v.asArray(), name);
        case Kind::Map:
            for (const auto& [k, e] : v.asMap())
                if (std::string f = nonFiniteField(e, name + "." + logSafe(k, 32)); !f.empty()) return f;
            return "";
        case Kind::IntMap:
            for (const auto& [k, e] : v.asIntMap())
                if (std::string f = nonFiniteField(e, name + "[" + std::to_string(k) + "]"); !f.empty()) return f;
            return "";
        // Kinds not listed above count as finite.
        default: return "";
    }
}

std::string nonFiniteField(const engine::ValueArray& values, const std::string& name) {
    for (size_t i = 0; i < values.size(); ++i)
        if (std::string f = nonFiniteField(values[i], name + "[" + std::to_string(i) + "]"); !f.empty()) return f;
    return "";
}

std::string logSafe(const std::string& text, size_t maxBytes) {
    // The cut comes first and the dots on top: 70 bytes at a limit of 64 give 67. Bytes from 0x80
    // up are kept, which the unsigned cast ensures where char is signed.
    std::string out = text.substr(0, maxBytes);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > maxBytes) out += "...";
    return out;
}

}  // namespace engine::room
