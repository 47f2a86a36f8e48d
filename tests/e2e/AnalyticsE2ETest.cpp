// The analytics session in the real program, against the fake game server and the fake analytics
// server: a first run creates the profile, a later run only updates it, a pause closes the session
// and a resume reopens it, the exit dialog's Quit ends the app once the close has ended (or timed
// out), and a server that leaves ads unmentioned cannot stop the launch ad but stops the later ones.
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <fstream>

#include "../support/FakeAnalyticsServer.h"
#include "../support/FakeGameServer.h"
#include "KolvaneRun.h"
#include "SharedGameServer.h"

namespace {

constexpr const char* GsSecret = "secret_7b7b7b7b7b7b7";
constexpr const char* AsSecret = "secret_8d8d8d8d8d8d8";
const std::string Welcome = "com/tarvo/api/client/profile/WelcomeAPI.php";
using Clock = std::chrono::steady_clock;

class AnalyticsE2E : public ::testing::Test {
protected:
    FakeGameServer gs{GsSecret};
    FakeAnalyticsServer as{AsSecret};
    std::string dir;
    std::atomic<Clock::time_point> welcomed{};  // when the fake game server answered the last welcome
    Clock::time_point exited{};    // when the last run's process had ended

    void SetUp() override {
        dir = KolvaneRun::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        gs.config["ANALYTICS_ENABLE"] = true;
        gs.override(Welcome, [this](int, const nlohmann::ordered_json&) -> std::optional<FakeGameServer::Answer> {
            welcomed = Clock::now();
            return std::nullopt;
        });
        as.knownGameUser = [this](const std::string& id) { return gs.issued(id); };
    }
    void start() {
        gs.start();
        as.start();
    }
    void TearDown() override {
        EXPECT_TRUE(gs.violations().empty()) << gs.violations().front();
        EXPECT_TRUE(as.violations().empty()) << as.violations().front();
        std::filesystem::remove_all(dir);
    }
    // A player past the tutorials, so the home screen opens on the Battle page.
    void veteran(nlohmann::json prefs = nlohmann::json::object()) {
        std::filesystem::create_directories(dir + "/data");
        prefs["StateMenuLogin"] = 1;
        std::ofstream(dir + "/data/prefs.json") << prefs.dump();
        std::ofstream(dir + "/data/pathSavingData.JSON")
            << R"({"IS_FTUE_ON":false,"IS_FTUE_ON_MENU":false,"IS_FTUE_ON_MENU_BATTLE":false,"IS_FTUE_ON_ONLINE_BUTTON":false,
                   "IS_FTUE_ON_MENU_CARD_CHANGE":false,"MAX_UNLOCK_LEVEL":2})";
    }
    // over: merged over the settings that point the game at both fakes.
    KolvaneRun play(const std::string& script, nlohmann::json over = nlohmann::json::object()) {
        auto s = SharedGameServer::clientSettings(gs.http.base(), GsSecret);
        s["services"]["analyticsServer"] = {{"env", 1}, {"appId", 8}, {"secretKey", AsSecret}, {"baseUrl", {as.http.base(), as.http.base()}}};
        s["services"]["analyticsOutlets"] = {{"provider", "recording"}};
        s.merge_patch(over);
        std::ofstream(dir + "/settings.json") << s.dump();
        std::ofstream(dir + "/script.txt") << script;
        const size_t before = as.journal().size();
        auto run = KolvaneRun::run("--headless --seconds 60 --data-dir '" + dir + "/data' --settings '" + dir +
                                       "/settings.json' --script '" + dir + "/script.txt'",
                                   dir);
        exited = Clock::now();
        // Nothing reaches the analytics server before a welcome reply switched analytics on, and
        // neither secret nor the session id reaches the log.
        auto j = as.journal();
        for (size_t i = before; i < j.size(); ++i) EXPECT_GE(j[i].at, welcomed.load()) << j[i].path;
        for (const char* hidden : {GsSecret, AsSecret}) EXPECT_EQ(run.log.find(hidden), std::string::npos) << hidden;
        EXPECT_EQ(run.log.find(as.session), std::string::npos);
        return run;
    }
    std::string file(const std::string& name) {
        std::ifstream in(dir + "/data/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    using Paths = std::vector<std::string>;
};

}  // namespace

TEST_F(AnalyticsE2E, AFirstRunCreatesTheProfileAndUpdatesItAndALaterRunOnlyUpdates) {
    start();
    auto first = play("at 12 quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(as.paths(), (Paths{"CreateProfileAnalytics.php", "UpdateOrGetAnalytics.php"})) << first.log;
    auto j = as.journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_NE(j[0].body.find(R"("gameAliveUserId":"1001")"), std::string::npos) << j[0].body;
    EXPECT_NE(j[1].body.find(R"("gameAliveUserId":"1001","userId":77)"), std::string::npos) << j[1].body;
    EXPECT_EQ(nlohmann::json::parse(file("prefs.json")).value("gameAliveUserID", nlohmann::json()).dump(), "77");
    // The launch events came before the session: the outlets have them, the analytics server not.
    const std::string outlets = file("analytics-outlets.jsonl");
    for (const char* e : {"Game Launched", "Game Opened"}) {
        EXPECT_NE(outlets.find(std::string(R"("event":")") + e + "\""), std::string::npos) << e;
        for (const auto& x : j) EXPECT_EQ(x.body.find(e), std::string::npos) << e;
    }

    auto second = play("at 12 quit\n");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(as.paths(), (Paths{"CreateProfileAnalytics.php", "UpdateOrGetAnalytics.php", "UpdateOrGetAnalytics.php"}));
    EXPECT_NE(as.journal().back().body.find(R"("userId":77)"), std::string::npos);
}

TEST_F(AnalyticsE2E, APauseClosesTheSessionAndTheResumeReopensIt) {
    start();
    auto run = play("at 10 pause\nat 11 resume\nat 13 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(as.paths(), (Paths{"CreateProfileAnalytics.php", "UpdateOrGetAnalytics.php", "CloseSession.php",
                                 "UpdateOrGetAnalytics.php"}))
        << run.log;
    EXPECT_NE(run.log.find("session id cleared"), std::string::npos);
}

// The app is paused while a rewarded video shows (as on a phone): that pause closes nothing, since
// the session must not end under an ad; once the video has closed, a pause closes it again.
TEST_F(AnalyticsE2E, APauseDuringARewardedVideoClosesNothingAndTheNextPauseDoes) {
    start();
    veteran({{"strRMSWatchVideoChestStartTime", "2026-02-01T00:00:00Z"}});  // the video chest is ready
    auto run = play("at 10 click Canvas/MenuCommon/LeftHud/BtnShop\n"
                    "at 11 click Canvas/MenuShop/Scroll/Viewport/Content/FreeChests/WatchVideo\n"
                    "at 13 pause\nat 14 resume\nat 16 quit\n",
                    {{"services", {{"ads", {{"provider", "scripted"}, {"pauseDuringAd", true}}}}}});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The video's own event, then nothing but the scripted pause's close and the resume's update.
    auto j = as.journal();
    auto video = std::find_if(j.begin(), j.end(), [](const auto& e) { return e.body.find("ShopMenuWatchVideoOpenChest") != std::string::npos; });
    ASSERT_NE(video, j.end()) << run.log;
    EXPECT_EQ(video->path, FakeAnalyticsServer::Fire);
    auto p = as.paths();
    const auto at = p.begin() + (video - j.begin());
    EXPECT_EQ(std::count(p.begin(), at, "CloseSession.php"), 0);
    EXPECT_EQ(Paths(at + 1, p.end()), (Paths{"CloseSession.php", "UpdateOrGetAnalytics.php"})) << run.log;
}

struct QuitCase {
    const char* name;
    FakeAnalyticsServer::Answer close;  // the close's reply
    int timeoutMs;
    double minSeconds, maxSeconds;  // from the close's arrival to the exit
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsQuitE2E : public AnalyticsE2E, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(AnalyticsQuitE2E, TheExitDialogsQuitEndsTheAppWhenTheSessionCloseHasEnded) {
    const QuitCase& c = GetParam();
    as.override(FakeAnalyticsServer::Close, [&c](int, const nlohmann::ordered_json&) { return std::optional(c.close); });
    start();
    veteran();
    auto run = play("at 10 back\nat 10.5 click Canvas/MenuExit/Panel/BtnQuit\n",
                    {{"http", {{"timeoutMs", c.timeoutMs}}}});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto j = as.journal();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.back().path, FakeAnalyticsServer::Close) << run.log;
    const double took = std::chrono::duration<double>(exited - j.back().at).count();
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LT(took, c.maxSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Quit, AnalyticsQuitE2E,
    ::testing::Values(QuitCase{"replied", {}, 3000, 0.0, 1.5},
                      QuitCase{"slow", {.session = "", .delayMs = 2000}, 3000, 2.0, 3.5},
                      QuitCase{"down", {.session = "", .delayMs = 4000, .drop = true}, 1200, 1.2, 3.0}),
    [](const ::testing::TestParamInfo<QuitCase>& i) { return std::string(i.param.name); });

// The launch ad is decided before the welcome reply, so a configuration that leaves "ADS_ENABLE"
// out cannot stop it; once the reply has come, the home screen's interstitial on Shop then Battle
// (more than 20 s after the launch ad) shows only while the server allows ads.
TEST_F(AnalyticsE2E, AServerThatLeavesAdsOutCannotStopTheLaunchAdButStopsTheLaterOnes) {
    struct Row {
        std::optional<bool> adsEnable;
        std::vector<std::string> shown;  // where interstitials opened, in order
    };
    const Row rows[] = {{std::nullopt, {"MainMenu"}}, {true, {"MainMenu", "MainMenu"}}};
    gs.config["ANALYTICS_ENABLE"] = false;
    start();
    for (const Row& r : rows) {
        std::filesystem::remove_all(dir + "/data");
        if (r.adsEnable) gs.config["ADS_ENABLE"] = *r.adsEnable;
        else gs.config.erase("ADS_ENABLE");
        veteran();
        auto run = play("at 31 click Canvas/MenuCommon/LeftHud/BtnShop\nat 32 click Canvas/MenuCommon/LeftHud/BtnBattle\n"
                        "at 34 quit\n",
                        {{"services", {{"ads", {{"provider", "scripted"}}}}}});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        std::vector<std::string> shown;
        std::istringstream in(file("analytics-outlets.jsonl"));
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (e.value("outlet", "") == "engine" && e.value("event", "") == "Static_Ad_Shown")
                shown.push_back(e["params"].value("SourceLoc", ""));
        }
        EXPECT_EQ(shown, r.shown) << run.log;
    }
    EXPECT_TRUE(as.journal().empty());
}
