// The login screen of a first run in the real program, against the fake game server: guest play,
// a Google sign-in that tells the server the identity, a cancelled one, and a sign-in pressed
// before the server has given this installation a user id.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../support/FakeGameServer.h"
#include "KolvaneRun.h"
#include "SharedGameServer.h"

namespace {

constexpr const char* Secret = "secret_4a4a4a4a4a4a4";
const std::string Country = "util/GetCountry.php";
const std::string Welcome = "com/tarvo/api/client/profile/WelcomeAPI.php";
const std::string UpdateProfile = "com/tarvo/api/client/profile/UpdateProfile.php";

// The home scene's first frame comes after the logo's 8 s: the language picker, then the login screen.
const std::string ToLogin = "at 9.5 click Canvas/MenuFirstLanguage/Panel/BtnOk\n";

class LoginE2E : public ::testing::Test {
protected:
    FakeGameServer fake{Secret};
    std::string dir;

    void SetUp() override { dir = KolvaneRun::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override {
        EXPECT_TRUE(fake.violations().empty()) << fake.violations().front();
        std::filesystem::remove_all(dir);
    }
    KolvaneRun play(const std::string& script, const nlohmann::json& signIn = nullptr, bool settle = true) {
        auto s = SharedGameServer::clientSettings("http://127.0.0.1:" + std::to_string(fake.http.port()) + "/", Secret);
        if (!settle) s["headless"] = {{"settleNetwork", false}};
        s["services"]["analyticsOutlets"] = {{"provider", "recording"}};
        if (!signIn.is_null()) s["services"]["signIn"] = signIn;
        std::ofstream(dir + "/settings.json") << s.dump();
        std::ofstream(dir + "/script.txt") << script;
        return KolvaneRun::run("--headless --data-dir '" + dir + "/data' --settings '" + dir + "/settings.json' --script '" +
                                   dir + "/script.txt'",
                               dir);
    }
    std::string file(const std::string& name) {
        std::ifstream in(dir + "/data/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
    static nlohmann::json googleSignIn(const std::string& word) {
        return {{"provider", "scripted"}, {"accounts", {"g-777|Mira Stone|"}}, {"script", {word}}};
    }
};

}  // namespace

TEST_F(LoginE2E, GuestStartsTheTutorialBattleAndAsksTheServerNothingMore) {
    fake.start();
    auto run = play(ToLogin + "at 11 click Canvas/MenuLogin/Panel/BtnGuest\nat 14 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(count(file("analytics-outlets.jsonl"), R"("outlet":"engine","event":"FTUE Started")"), 1)
        << file("analytics-outlets.jsonl");
    EXPECT_NE(run.log.find("============== scene 3 : "), std::string::npos) << run.log;
    EXPECT_EQ(fake.paths(), (std::vector<std::string>{Country, Country, Welcome}));
}

TEST_F(LoginE2E, GoogleSignInTellsTheServerAndIsKeptForTheNextRun) {
    fake.start();
    auto run = play(ToLogin + "at 11 click Canvas/MenuLogin/Panel/BtnGoogle\nat 14 quit\n", googleSignIn("ok:0"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto j = fake.journal();
    auto seven = std::find_if(j.begin(), j.end(), [](const auto& e) { return e.path == UpdateProfile; });
    ASSERT_NE(seven, j.end()) << run.log;
    EXPECT_NE(seven->body.find(R"("mode":"Google")"), std::string::npos) << seven->body;
    EXPECT_NE(seven->body.find(R"("g_id":"g-777")"), std::string::npos) << seven->body;
    EXPECT_NE(seven->body.find(R"("name":"Mira Stone")"), std::string::npos) << seven->body;
    EXPECT_NE(seven->body.find(R"("android_notificaion_id":"None")"), std::string::npos) << seven->body;
    EXPECT_NE(file("prefs.json").find("\"SignInStatus\""), std::string::npos);
    EXPECT_NE(file("PlayerProfile.txt").find("Google"), std::string::npos) << file("PlayerProfile.txt");
    EXPECT_NE(run.log.find("============== scene 3 : "), std::string::npos) << run.log;
}

TEST_F(LoginE2E, ACancelledSignInLeavesTheGuestButtonWorking) {
    fake.start();
    auto run = play(ToLogin + "at 11 click Canvas/MenuLogin/Panel/BtnGoogle\n"
                              "at 12 click Canvas/MenuLogin/Panel/BtnGuest\nat 15 quit\n",
                    googleSignIn("cancel"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string events = file("analytics-outlets.jsonl");
    EXPECT_NE(events.find("Google Login Canceled"), std::string::npos) << events;
    EXPECT_NE(events.find("LoginScreen"), std::string::npos) << events;
    EXPECT_NE(run.log.find("============== scene 3 : "), std::string::npos) << run.log;
    for (const auto& e : fake.journal()) EXPECT_NE(e.path, UpdateProfile);
}

TEST_F(LoginE2E, SignInBeforeTheWelcomeWaitsForTheServerId) {
    fake.override(Welcome, [](int, const nlohmann::ordered_json&) -> std::optional<FakeGameServer::Answer> {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return std::nullopt;
    });
    fake.start();
    // The game clock runs on while the welcome is on its way, so the press comes before its reply.
    auto run = play(ToLogin + "at 9.8 click Canvas/MenuLogin/Panel/BtnGoogle\nat 120 quit\n", googleSignIn("ok:0"), false);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto paths = fake.paths();
    auto welcome = std::find(paths.begin(), paths.end(), Welcome);
    auto seven = std::find(paths.begin(), paths.end(), UpdateProfile);
    ASSERT_NE(seven, paths.end()) << run.log;
    EXPECT_LT(welcome, seven);
    auto j = fake.journal();
    EXPECT_NE(j[static_cast<size_t>(seven - paths.begin())].body.find(R"("userId":"1001")"), std::string::npos);
}
