#pragma once
// What the game server answers, apart from HTTP: one request (its path and raw body) in, one reply
// out. The game's client and its analytics client send JSON bodies that begin (or, for an event,
// end) with the app id and the secret of their server; a body that is not what its operation
// takes gets a refusal with the reason and changes nothing.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "gameserver/GameStore.h"

namespace gameserver {

struct ApiReply {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
};

class GameApi {
public:
    struct Options {
        int appId = 21;
        std::string secretKey;
        int analyticsAppId = 8;
        std::string analyticsSecretKey;
        std::string country = "Default";
        nlohmann::ordered_json config;  // the welcome's configuration
        int globalVersion = 1;
        // Milliseconds since 1970 UTC; the system clock unless a test sets one.
        std::function<int64_t()> clock;
    };

    GameApi(GameStore& store, Options options);

    // path without its leading slash.
    ApiReply handle(const std::string& path, const std::string& body);

    // Nesting deeper than this is refused before the body is parsed.
    static constexpr int MaxDepth = 32;

private:
    using Json = nlohmann::ordered_json;
    Json welcome(const Json& b);
    Json feedback(const Json& b);
    Json fetch(const Json& b);
    Json storeData(const Json& b);
    Json updateProfile(const Json& b);
    Json getProfile(const Json& b);
    Json deleteProfile(const Json& b);
    Json createAnalytics(const Json& b, ApiReply& reply);
    Json updateAnalytics(const Json& b, ApiReply& reply);
    Json closeSession(const Json& b);
    Json fireEvent(const Json& b);

    int64_t liveUser(int64_t id);
    int64_t now() const;

    GameStore& store_;
    Options o_;
};

}  // namespace gameserver
