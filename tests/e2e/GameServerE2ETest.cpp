// The game against the fake game server on loopback: start-up handshake, a second run, a flaky
// start, and a log that never shows the secret.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/FakeGameServer.h"
#include "KolvaneRun.h"
#include "SharedGameServer.h"

namespace {

// Plays the real game binary headless against a fake server owned by the test, then compares the
// requests the server journalled, the game's log and the files left under dir/data. The fake is
// started first; play() then writes its port and the secret into settings.json and launches the
// process. The journal and the data folder both outlive one play(), which lets a test follow one
// player over two runs.
constexpr const char* Secret = "secret_5e5e5e5e5e5e5";

class GameServerE2E : public ::testing::Test {
protected:
    FakeGameServer fake{Secret};
    std::string dir;

    void SetUp() override {
        dir = KolvaneRun::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // The streamed front() is evaluated only when the check fails, so it is not called on an
        // empty list.
        EXPECT_TRUE(fake.violations().empty()) << fake.violations().front();
        std::filesystem::remove_all(dir);
    }
    KolvaneRun play(double seconds) {
        std::string base = "http://127.0.0.1:" + std::to_string(fake.http.port()) + "/";
        std::ofstream(dir + "/settings.json") << SharedGameServer::clientSettings(base, Secret).dump();
        return KolvaneRun::run("--headless --data-dir '" + dir + "/data' --settings '" + dir + "/settings.json' --seconds " +
                                   std::to_string(seconds),
                               dir);
    }
    std::string file(const std::string& name) {
        std::ifstream in(dir + "/data/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

const std::string Country = "util/GetCountry.php";
const std::string Welcome = "com/tarvo/api/client/profile/WelcomeAPI.php";

}  // namespace

TEST_F(GameServerE2E, AFirstRunAsksTimeThenCountryThenWelcomesANewPlayerAndASecondRunBringsTheId) {
    fake.start();
    auto run = play(12);
    ASSERT_EQ(run.exitCode, 0);
    auto j = fake.journal();
    // Time and country are asked on the same path, so Country stands twice. The assert also guards
    // the j[2] below.
    ASSERT_EQ(fake.paths(), (std::vector<std::string>{Country, Country, Welcome}));
    EXPECT_EQ(j[2].body, std::string(R"({"appId":21,"secretKey":")") + Secret +
                             R"(","mode":"Guest","userId":"-1","data":{"fb_id":"","g_id":""}})");
    EXPECT_NE(file("PlayerProfile.txt").find("\"1001\""), std::string::npos);
    EXPECT_NE(run.log.find("Config {"), std::string::npos);
    EXPECT_NE(run.log.find("======== server : Diff 2026-03-01T12:00:00Z"), std::string::npos);
    EXPECT_EQ(run.log.find(Secret), std::string::npos);

    auto second = play(12);
    ASSERT_EQ(second.exitCode, 0);
    j = fake.journal();
    // The journal still holds the first run's requests: 3 + 3 = 6, which makes the second welcome
    // j[5].
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[5].body, std::string(R"({"appId":21,"secretKey":")") + Secret + R"(","mode":"Guest","userId":"1001"})");
}

TEST_F(GameServerE2E, DroppedStartRequestsAreAskedAgainFiveSecondsApartAndTheWelcomeGoesOutOnce) {
    fake.override(Country, [](int n, const nlohmann::ordered_json&) -> std::optional<FakeGameServer::Answer> {
        // Four requests fail with a 500; from the fifth on, nullopt leaves the reply to the fake
        // itself.
        if (n <= 4) return FakeGameServer::Answer{500, ""};
        return std::nullopt;
    });
    fake.start();
    auto run = play(30);
    ASSERT_EQ(run.exitCode, 0);
    auto paths = fake.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), Welcome), 1);
    // Requests 1 and 2 are the start's time and country; the time is asked again 5 s later.
    std::vector<double> times;
    std::istringstream in(run.log);
    for (std::string line; std::getline(in, line);)
        if (line.find("ApiRequest state GET_TARVO_CURRENT_TIME") != std::string::npos) times.push_back(std::atof(line.c_str() + 1));
    // With fewer than two times the loop below would compare nothing and pass. Times of 3.00 and
    // 8.02 give a gap of 5.02, within the tolerance.
    ASSERT_GE(times.size(), 2u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 5.0, 0.05);
    EXPECT_NE(run.log.find("======== server : Diff"), std::string::npos);
    EXPECT_EQ(run.log.find(Secret), std::string::npos);
}
