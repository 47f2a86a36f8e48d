#pragma once
// The configuration the welcome hands out: a JSON file the operator edits. Its default keeps the
// game as it plays with no server: the matchmaking values and trophy tables the game has built in,
// ads on, analytics off, and the game's own version, so no forced update shows.
#include <nlohmann/json.hpp>

#include <string>

namespace gameserver {

struct RemoteConfig {
    // The game's version this build ships ("appVersion" of its settings).
    static constexpr const char* GameVersion = "1.0";

    static nlohmann::ordered_json defaults();
    // Reads the file; writes the defaults there first when it does not exist. A file that is not a
    // JSON object, or that lacks a number "version" or "cupsGapHardCapWaitTime" (without which the
    // game drops the whole welcome), is an error: the reason goes to error and the result is null.
    static nlohmann::ordered_json load(const std::string& path, std::string* error);
    // The problems of a configuration the game would trip over; empty when none.
    static std::string check(const nlohmann::ordered_json& config);
};

}  // namespace gameserver
