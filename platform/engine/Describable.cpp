/*
 * Builds a line of space-separated key=value words for the object dump. The typed methods format
 * their value and pass it to raw, which appends it and returns the same object so calls can be
 * chained.
 */
#include "platform/engine/Describable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// The value goes in as given, so one containing spaces or quotes must pass through quote first, as
// text does.
Description& Description::raw(const std::string& key, const std::string& value) {
    if (!s_.empty()) s_ += ' ';
    s_ += key;
    s_ += '=';
    s_ += value;
    return *this;
}

Description& Description::text(const std::string& key, const std::string& value) { return raw(key, quote(value)); }
Description& Description::number(const std::string& key, double value) { return raw(key, formatNumber(value)); }
Description& Description::flag(const std::string& key, bool value) { return raw(key, value ? "true" : "false"); }
Description& Description::vec(const std::string& key, Vec2 v) {
    return raw(key, std::string("(").append(formatNumber(v.x)).append(",").append(formatNumber(v.y)).append(")"));
}

Description& Description::color(const std::string& key, Color c, float alpha) {
    // Clamping keeps each channel at two hex digits: 0.5 becomes 127.5, rounds to 128 and prints
    // as 80, while 1.7 prints as FF.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    raw(key, buf);
    return number("alpha", alpha);
}

std::string Description::formatNumber(double v) {
    // NaN fails both comparisons and so falls through to the last name.
    if (!std::isfinite(v)) return v > 0 ? "inf" : v < 0 ? "-inf" : "nan";
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", r);
    // Trailing zeros go first, then a bare point: 1.500 becomes 1.5, and 100.000 becomes 100
    // because the point stops the stripping.
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Description::quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            // Escaping the quote and the backslash keeps the end of the text unambiguous; escaping
            // line breaks keeps it on one line.
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

}  // namespace engine
