#pragma once
// Small checks on values read from JSON files: a kind's name for log lines, integer ranges.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

// "an integer", "a number with a fraction", "a string", "a boolean", "a list", "an object" or "null".
inline const char* jsonKindName(const nlohmann::json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number with a fraction";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

// Whether a JSON integer lies within [min, max], unsigned ones included, without wrapping round.
inline bool jsonIntWithin(const nlohmann::json& v, long long min, long long max) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return max >= 0 && v.get<uint64_t>() <= static_cast<uint64_t>(max);
    return v.get<int64_t>() >= min && v.get<int64_t>() <= max;
}

}  // namespace engine
