// The login screen of a first run in the real program, against the fake game server: guest play,
// a Google sign-in that tells the server the identity, a cancelled one, and a sign-in pressed
// before the server has given this installation a user id.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "../support/FakeGameServer.h"
#include "../support/TinyPng.h"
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
    static nlohmann::json googleSignIn(const std::string& word, const std::string& photoUrl = "") {
        return {{"provider", "scripted"}, {"accounts", {"g-777|Mira Stone|" + photoUrl}}, {"script", {word}}};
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
    fake.photo = FakeGameServer::Answer{200, TinyPng()};
    fake.start();
    auto run = play(ToLogin + "at 11 click Canvas/MenuLogin/Panel/BtnGoogle\nat 14 quit\n",
                    googleSignIn("ok:0", fake.http.base() + "photo.png"));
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
    // The account's photo, downloaded once, is the player's now.
    EXPECT_EQ(fake.photoGets(), 1);
    EXPECT_NE(run.log.find("account photo adopted"), std::string::npos) << run.log;
    EXPECT_NE(file("prefs.json").find(R"("ProfilePhotoSet")"), std::string::npos);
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

namespace {
const std::string GetProfile = "com/tarvo/api/client/profile/GetProfile.php";
const std::string Fetch = "com/tarvo/api/client/storage/FetchDataMultiple.php";
const std::string Store = "com/tarvo/api/client/storage/StoreData.php";
const std::string Delete = "com/tarvo/api/client/profile/DeleteProfile.php";

// The requests after the start's time, country and welcome.
std::vector<FakeGameServer::Entry> afterWelcome(const std::vector<FakeGameServer::Entry>& j) {
    auto w = std::find_if(j.begin(), j.end(), [](const auto& e) { return e.path == Welcome; });
    return w == j.end() ? std::vector<FakeGameServer::Entry>{} : std::vector<FakeGameServer::Entry>(w + 1, j.end());
}
std::vector<std::string> pathsOf(const std::vector<FakeGameServer::Entry>& j) {
    std::vector<std::string> out;
    for (const auto& e : j) out.push_back(e.path);
    return out;
}
}  // namespace

// The Google account already has a profile on the server (another device), further on than this
// first run: the server's saved game is fetched and replaces the local one, and the sign-in ends on
// the Battle page since that game's tutorials are done.
TEST_F(LoginE2E, AMergeAdoptsTheProfileThatIsFurtherOn) {
    fake.addUser(55, {.xpLevel = 9, .xpCount = 40, .offlineLevelCount = 12, .googleId = "g-777",
                      .savedGame = R"({"IS_FTUE_ON":false,"IS_FTUE_ON_MENU":false,"IS_FTUE_ON_MENU_BATTLE":false,
                                      "MY_COINS":4321,"MY_XP_LEVEL":9,"MY_XP_COUNT":40,"MAX_UNLOCK_LEVEL":12})"});
    fake.start();
    auto run = play(ToLogin + "at 11 click Canvas/MenuLogin/Panel/BtnGoogle\nat 14 quit\n", googleSignIn("ok:0"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto j = afterWelcome(fake.journal());
    ASSERT_GE(j.size(), 3u) << run.log;
    EXPECT_EQ(pathsOf(j).at(0), UpdateProfile);
    EXPECT_EQ(j[1].body, std::string(R"({"appId":21,"secretKey":")") + Secret + R"(","mode":"Google","userId":55})");
    EXPECT_EQ(j[2].path, Fetch);
    EXPECT_NE(j[2].body.find(R"("userId":"55","keys":["gameData"])"), std::string::npos) << j[2].body;
    // The fetched game is kept here and, signed in now, goes back up under the adopted id.
    auto saved = nlohmann::json::parse(file("pathSavingData.JSON"), nullptr, false);
    EXPECT_EQ(saved.value("MY_COINS", 0), 4321) << run.log;
    EXPECT_NE(file("PlayerProfile.txt").find("\"55\""), std::string::npos) << file("PlayerProfile.txt");
    EXPECT_NE(file("prefs.json").find("StateMenuLogin"), std::string::npos);
    auto stores = fake.stores();
    ASSERT_FALSE(stores.empty()) << run.log;
    EXPECT_EQ(stores.back().userId, 55);
    EXPECT_NE(stores.back().savedGame.find("4321"), std::string::npos);
    EXPECT_NE(run.log.find("Fetched User Start Game"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("============== scene 3 : "), std::string::npos) << run.log;
}

// The other profile is behind this device: it is deleted, this game is stored under the device's
// own id, the Google id is bound to it, and the sign-in goes on to the tutorial battle.
TEST_F(LoginE2E, AMergeKeepsThisDeviceWhenTheOtherProfileIsBehind) {
    fake.addUser(55, {.xpLevel = 1, .xpCount = 0, .offlineLevelCount = 0, .googleId = "g-777", .savedGame = "{}"});
    fake.start();
    auto run = play(ToLogin + "at 11 click Canvas/MenuLogin/Panel/BtnGoogle\nat 14 quit\n", googleSignIn("ok:0"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto j = afterWelcome(fake.journal());
    auto paths = pathsOf(j);
    ASSERT_GE(paths.size(), 5u) << run.log;
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 3),
              (std::vector<std::string>{UpdateProfile, GetProfile, Delete}));
    EXPECT_EQ(j[2].body, std::string(R"({"appId":21,"secretKey":")") + Secret + R"(","userId":55})");
    // Store and identity update go out together; their order on the wire is free.
    std::vector<std::string> pair(paths.begin() + 3, paths.begin() + 5);
    std::sort(pair.begin(), pair.end());
    EXPECT_EQ(pair, (std::vector<std::string>{UpdateProfile, Store}));
    EXPECT_FALSE(fake.user(55)) << "the other profile is deleted";
    ASSERT_TRUE(fake.user(1001));
    EXPECT_EQ(fake.user(1001)->googleId, "g-777");
    EXPECT_NE(file("PlayerProfile.txt").find("\"1001\""), std::string::npos) << file("PlayerProfile.txt");
    EXPECT_NE(run.log.find("============== scene 3 : "), std::string::npos) << run.log;
}
