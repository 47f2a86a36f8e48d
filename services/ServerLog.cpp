#include "services/ServerLog.h"

#include "platform/engine/Log.h"

namespace {
const char* const MaskedIds[] = {"g_id", "fb_id", "advtId", "deviceId"};

void maskIds(nlohmann::ordered_json& o) {
    for (const char* id : MaskedIds)
        if (o.contains(id) && o[id].is_string() && !o[id].get<std::string>().empty()) o[id] = "***";
}
}  // namespace

namespace {

// The length of the well-formed UTF-8 character at i and its code point; 0 for a broken one.
size_t utf8At(const std::string& s, size_t i, char32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string hex(unsigned v, int digits) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (int i = digits - 1; i >= 0; --i) out += d[(v >> (4 * i)) & 0xF];
    return out;
}

// One character as the log shows it: printable text as it is, control characters (C0, DEL, C1
// and the Unicode line and paragraph separators) and bytes that are no UTF-8 as escapes, so a
// reply can never start a line of its own.
std::string shownChar(const std::string& s, size_t i, size_t& len) {
    char32_t cp = 0;
    len = utf8At(s, i, cp);
    if (len == 0) {
        len = 1;
        return "\\x" + hex(static_cast<unsigned char>(s[i]), 2);
    }
    switch (cp) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: break;
    }
    if (cp < 0x20 || cp == 0x7F) return "\\x" + hex(static_cast<unsigned>(cp), 2);
    if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return "\\u" + hex(static_cast<unsigned>(cp), 4);
    return s.substr(i, len);
}

}  // namespace

std::string ServerLog::Cut(const std::string& text) {
    // As much of the text as fits in MaxBytes once escaped; an escape or a character is never split.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t len = 0;
        std::string shown = shownChar(text, i, len);
        if (out.size() + shown.size() > MaxBytes) break;
        out += shown;
        i += len;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string ServerLog::Shown(const nlohmann::ordered_json& body) {
    nlohmann::ordered_json copy = body;
    if (copy.is_object()) {
        copy.erase("secretKey");
        maskIds(copy);
        if (copy.contains("data") && copy["data"].is_object()) maskIds(copy["data"]);
    }
    return Cut(copy.dump());
}

void ServerLog::Request(const std::string& stateName, const nlohmann::ordered_json& body, const std::string& prefix) {
    engine::log::info(prefix + stateName + " " + Shown(body));
}

void ServerLog::Reply(const std::string& stateName, const std::string& replyText, const std::string& prefix) {
    engine::log::info(prefix + stateName + " " + Cut(replyText));
}
