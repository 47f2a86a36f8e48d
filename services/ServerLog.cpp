#include "services/ServerLog.h"

#include "platform/engine/Log.h"

namespace {
const char* const MaskedIds[] = {"g_id", "fb_id", "advtId", "deviceId"};

void maskIds(nlohmann::ordered_json& o) {
    for (const char* id : MaskedIds)
        if (o.contains(id) && o[id].is_string() && !o[id].get<std::string>().empty()) o[id] = "***";
}
}  // namespace

std::string ServerLog::Cut(const std::string& text) {
    if (text.size() <= MaxBytes) return text;
    size_t end = MaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
    return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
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
