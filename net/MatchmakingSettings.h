#pragma once
// The matchmaking values of the server's configuration: the trophy bands, the wait before the
// trophy rule is dropped, the search time and the bot times. Until the game-server client exists
// they are read from the settings (section "serverConfig", the configuration's own key names); a
// key that is missing keeps the built-in value, one that cannot be used is logged and left out.
// Face: the game start-up reads the matchmaking values from the settings.
#include <vector>

class MatchmakingSettings {
public:
    static constexpr const char* Section = "serverConfig";
    static void Load();
    // The band tables are taken only together: two lists of four, the bounds rising and the gaps
    // not negative (the scan indexes one by the other). False, with the tables unchanged, otherwise.
    static bool SetCupsTables(const std::vector<long long>& slabs, const std::vector<long long>& gaps);
};
