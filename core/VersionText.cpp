/*
 * Reads version texts into number lists, compares such lists and writes a number as text, without
 * using the locale.
 */
#include "core/VersionText.h"

#include <charconv>

std::optional<std::vector<long>> VersionText::Parse(const std::string& text) {
    std::vector<long> parts;
    const char* p = text.data();
    const char* end = p + text.size();
    if (text.empty() || text.size() > 64) return std::nullopt;
    while (true) {
        long v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        // from_chars reports overflow through ec and accepts a minus sign, so "-1" has to be
        // refused here.
        if (ec != std::errc() || next == p || v < 0) return std::nullopt;
        parts.push_back(v);
        p = next;
        if (p == end) return parts;
        // Refuses a trailing dot, as in "1.".
        if (*p != '.' || p + 1 == end) return std::nullopt;
        ++p;
    }
}

int VersionText::Compare(const std::vector<long>& a, const std::vector<long>& b) {
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        // Padding with 0 makes "1.5" equal to "1.5.0".
        long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string VersionText::FromNumber(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}
