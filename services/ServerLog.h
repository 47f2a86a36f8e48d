#pragma once
// The one way request and reply bodies reach the log: the secret left out, account ids masked,
// long bodies (a whole saved game) cut to their first bytes, and control characters and bytes that
// are no UTF-8 escaped, so every body is one line of the log.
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
    // At most MaxBytes of the text, escaped ("\n", "\x00", "\u2028"), then its size when cut.
    static std::string Cut(const std::string& text);
};
