/*
 * Converts between UTF-8 and code points and offers trimming, cutting and replacing built on plain
 * strings. Truncate decodes with toCodePoints, counts in UTF-16 units and encodes again through
 * toUtf8, which calls appendUtf8 per code point. The functions share no state.
 */
#include "core/StringExt.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

std::u32string StringExt::toCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, and each continuation byte adds six more: E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        // Reject overlong forms, surrogates and values past U+10FFFF.
        static constexpr char32_t minForLen[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < minForLen[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Moves on by one byte, not by len, so a valid character right after a broken lead is
            // still decoded. The overlong pair C0 80 therefore becomes two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

void StringExt::appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string StringExt::toUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) appendUtf8(out, c);
    return out;
}

std::string StringExt::Truncate(const std::string& text, int maxLength) {
    if (text.empty()) return text;
    size_t max = maxLength < 0 ? 0 : static_cast<size_t>(maxLength);
    std::u32string cps = toCodePoints(text);
    size_t units = 0, keep = 0;
    for (char32_t c : cps) {
        // Code points from 0x10000 up take two UTF-16 units: "a" followed by U+1F600 with a
        // maximum of 2 keeps only "a", since 1 + 2 exceeds 2.
        size_t w = c >= 0x10000 ? 2 : 1;
        if (units + w > max) break;
        units += w;
        ++keep;
    }
    // Text that fits is returned byte for byte, invalid bytes included; only a cut text is encoded
    // again.
    if (keep == cps.size()) return text;
    return toUtf8(std::u32string_view(cps).substr(0, keep));
}

std::string StringExt::trim(std::string_view s) {
    size_t b = 0, e = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

void StringExt::replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty from would match at pos forever without moving it.
    if (from.empty()) return;
    // Built apart from s, so inserted text is never searched again and to may contain from: "a" to
    // "aa" turns "aba" into "aabaa".
    std::string out;
    size_t pos = 0;
    bool any = false;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        any = true;
        out.append(s, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    if (!any) return;
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}
