// The configuration the welcome hands out by default keeps the game as it plays without a server:
// the game's own version, matchmaking values and trophy tables.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "battle/OfflineLevels.h"

using gameserver::RemoteConfig;
using gstest::Json;

TEST(RemoteConfig, TheDefaultMatchesTheGamesBuiltInValues) {
    std::ifstream in(std::string(KR_ASSET_DIR) + "/settings.default.json");
    auto settings = nlohmann::json::parse(in);
    Json c = RemoteConfig::defaults();
    EXPECT_EQ(c["version"].get<double>(), std::stod(settings["appVersion"].get<std::string>()));
    EXPECT_EQ(RemoteConfig::GameVersion, settings["appVersion"].get<std::string>());
    for (const char* key : {"cupsSlabs", "cupsGapAllowed", "cupsGapHardCapWaitTime", "OPPONENT_SEARCHING_TIME", "OPPONENT_BOAT_TIME_MIN",
                            "OPPONENT_BOAT_TIME_MAX"})
        EXPECT_EQ(c[key], Json(settings["serverConfig"][key])) << key;
    const OfflineTrophyDefaults d;
    std::vector<int> from, to;
    for (const auto& s : c["trophyWinSlab"]) from.push_back(s["from"]), to.push_back(s["to"]);
    EXPECT_EQ(from, d.winMin);
    EXPECT_EQ(to, d.winMax);
    from.clear(), to.clear();
    for (const auto& s : c["trophyLooseSlab"]) from.push_back(s["from"]), to.push_back(s["to"]);
    EXPECT_EQ(from, d.looseMin);
    EXPECT_EQ(to, d.looseMax);
    EXPECT_EQ(c["trophyWinCount"].get<std::vector<int>>(), d.winCount);
    EXPECT_EQ(c["trophyLooseCount"].get<std::vector<int>>(), d.looseCount);
    EXPECT_EQ(c["ADS_ENABLE"], true);
    EXPECT_EQ(c["ANALYTICS_ENABLE"], false);
}

TEST(RemoteConfig, AMissingFileIsWrittenWithTheDefaultsAndABrokenOneIsRefused) {
    std::string dir = gstest::tempDir("remote-config");
    std::string why;
    EXPECT_EQ(RemoteConfig::load(dir + "/sub/remote-config.json", &why), RemoteConfig::defaults()) << why;
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"not json", "not JSON"},
        {"[1]", "not a JSON object"},
        {R"({"cupsGapHardCapWaitTime":3})", "\"version\""},
        {R"({"version":"1.0","cupsGapHardCapWaitTime":3})", "\"version\""},
        {R"({"version":1})", "cupsGapHardCapWaitTime"},
        {R"({"version":1,"cupsGapHardCapWaitTime":3,"trophyWinSlab":{}})", "trophyWinSlab"},
        {R"({"version":1,"cupsGapHardCapWaitTime":3,"ADS_ENABLE":"yes"})", "ADS_ENABLE"},
    };
    for (const auto& k : cases) {
        std::ofstream(dir + "/bad.json") << k.text;
        why.clear();
        EXPECT_TRUE(RemoteConfig::load(dir + "/bad.json", &why).is_null()) << k.text;
        EXPECT_NE(why.find(k.error), std::string::npos) << k.text << ": " << why;
    }
    std::filesystem::remove_all(dir);
}
