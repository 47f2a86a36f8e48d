#pragma once
// The one way request and reply bodies reach the log: the secret left out, account ids masked,
// long bodies (a whole saved game) cut to their first bytes.
#include <nlohmann/json.hpp>
#include <string>

class ServerLog {
public:
    static constexpr size_t MaxBytes = 512;
    // "ApiRequest state NAME body".
    static void Request(const std::string& stateName, const nlohmann::ordered_json& body, const std::string& prefix = "ApiRequest state ");
    // "Response : State NAME reply".
    static void Reply(const std::string& stateName, const std::string& replyText, const std::string& prefix = "Response : State ");
    static std::string Shown(const nlohmann::ordered_json& body);
    static std::string Cut(const std::string& text);
};
