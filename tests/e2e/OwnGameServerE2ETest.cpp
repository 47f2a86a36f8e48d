// New players against the real kolvane-game-server on fresh data folders: the first run from the
// logo through the tutorial battle to the home screen, where the chest opens (the server's time is
// there, so no "Connection Error!"), then Cards and the campaign map. A sign-in and a save bring
// that run to the server; a second fresh folder signing in to the same account is behind and
// adopts it; a third that is further on keeps its own game and the other profile is deleted. On
// the embedded database and on PostgreSQL.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/GameServerProcess.h"
#include "../support/PgCluster.h"
#include "KolvaneRun.h"
#include "core/CloudCopyBody.h"
#include "gameserver/GameStore.h"
#include "gameserver/RemoteConfig.h"

namespace {

constexpr const char* Secret = "secret_0e0e0e0e0e0e0";
constexpr const char* Account = "g-4242|Ada Brook|";

// The first run: language, guest, the tutorial battle (won by the developer end), then the menu
// tutorial on the home screen: the first chest, Cards with its first upgrade, back to Battle and on
// to the campaign map. The home screen comes at 67 s.
std::string firstRunScript() {
    std::ostringstream s;
    s << "at 9.5 click Canvas/MenuFirstLanguage/Panel/BtnOk\n"
         "at 11 click Canvas/MenuLogin/Panel/BtnGuest\n"
         "at 14.4 click Canvas/MenuFTUEIngame/obj1WelCome/Tap\n"
         "at 62 dump Canvas/MenuWinLoseOffline/Buttons\n"
         "at 67 click Canvas/MenuWinLoseOffline/Buttons/btnContinue\n"
         "at 69.7 click Canvas/MenuBattle/ChestSlot0\n"
         "at 70.3 dump Canvas/MenuChestInfo\n"
         "at 70.3 dump Canvas/MenuCheckNetwork\n"
         "at 70.5 click Canvas/MenuChestInfo/pnlStartUnlock/btnStartUnlock\n"
         "at 74.8 click Canvas/MenuBattle/ChestSlot0\n";
    for (double t = 75.8; t < 84.7; t += 0.8) s << "at " << t << " click Canvas/MenuOpenChest\n";
    s << "at 85.8 click Canvas/MenuCommon/LeftHud/BtnCards\n"
         "at 86.4 dump Canvas/MenuCard/Scroll\n"
         "at 86.6 click Canvas/MenuCard/Scroll/Content/Deck/Card0\n"
         "at 87.2 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnBigUpgrade\n"
         "at 87.8 click Canvas/MenuCard/MenuCharactorInfo/Box/Buttons/btnUpgarde\n"
         "at 91.6 click Canvas/MenuCard/MenuCharUpgrade/btnTap\n"
         "at 92.4 click Canvas/MenuCommon/LeftHud/BtnBattle\n"
         "at 94 click Canvas/MenuBattle/BtnCampaign\n"
         "at 95.5 dump Canvas/MenuChalleges/Scroll\n"
         "at 96 quit\n";
    return s.str();
}

// Signs in from the settings screen, then changes the avatar so the game saves.
const std::string SignInAndSave = "at 10 click Canvas/MenuCommon/TopBar/BtnSetting\n"
                                  "at 10.5 click Canvas/MenuSetting/Panel/Right/BtnGoogle\n"
                                  "at 11.5 back\n"
                                  "at 12 click Canvas/MenuCommon/TopBar/Photo\n"
                                  "at 12.3 click Canvas/MenuEditProfile/Panel/Photo\n"
                                  "at 12.5 click Canvas/MenuEditProfile/Panel/Avatar/Avatar3\n"
                                  "at 12.7 click Canvas/MenuEditProfile/Panel/Avatar/BtnUse\n"
                                  "at 16 quit\n";

class OwnGameServerE2E : public ::testing::TestWithParam<std::string> {
protected:
    std::string dir;
    std::unique_ptr<GameServerProcess> server;

    void SetUp() override {
        dir = KolvaneRun::tempDir(std::string("own-server-") + GetParam());
        server = std::make_unique<GameServerProcess>(dir + "/server", Secret);
        if (GetParam() == "postgres") {
            server->database = PgCluster::freshDatabase();
            if (server->database.empty()) GTEST_SKIP() << "no PostgreSQL cluster for the tests";
        }
        ASSERT_TRUE(server->start()) << server->log();
    }
    void TearDown() override {
        if (!server) return;
        std::string log = server->log();
        server.reset();
        EXPECT_EQ(log.find(Secret), std::string::npos) << "the server's log shows the secret";
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // A run of the game in folder NAME against the server; out: what it printed (its dumps).
    KolvaneRun play(const std::string& name, const std::string& script, std::string* out = nullptr) {
        const std::string work = dir + "/" + name;
        std::filesystem::create_directories(work + "/data");
        nlohmann::json s = {
            {"http", {{"timeoutMs", 5000}}},
            {"services",
             {{"gameServer", {{"env", 0}, {"secretKey", Secret}, {"baseUrl", {server->base(), "https://api.kolvane.invalid/"}}}},
              {"signIn", {{"provider", "scripted"}, {"accounts", {Account}}, {"script", {"ok:0"}}}}}},
            {"devCampaignEnd", {3}},
            {"devCampaignEndAfter", 45}};
        std::ofstream(work + "/settings.json") << s.dump();
        std::ofstream(work + "/script.txt") << script;
        auto run = KolvaneRun::run("--headless --seed 1 --data-dir '" + work + "/data' --settings '" + work + "/settings.json' --script '" +
                                       work + "/script.txt' > '" + work + "/out.txt'",
                                   work);
        if (out) *out = read(work + "/out.txt");
        return run;
    }
    std::string file(const std::string& name, const std::string& f) { return read(dir + "/" + name + "/data/" + f); }
    nlohmann::json saved(const std::string& name) { return nlohmann::json::parse(file(name, "pathSavingData.JSON"), nullptr, false); }
    // The server user id a data folder's identity record names.
    int64_t userOf(const std::string& name) {
        auto p = nlohmann::json::parse(file(name, "PlayerProfile.txt"), nullptr, false);
        if (!p.is_object() || !p.contains("userid")) return -1;
        return std::stoll(p["userid"].get<std::string>());
    }
    std::unique_ptr<gameserver::GameStore> store() {
        std::string why;
        auto s = gameserver::openStore(server->database.empty() ? "sqlite:" + server->dir + "/data/game-server.sqlite3" : server->database, &why);
        EXPECT_TRUE(s) << why;
        return s;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool active(const std::string& dump, const std::string& path) { return dump.find(path + " active=true") != std::string::npos; }
};

}  // namespace

TEST_P(OwnGameServerE2E, ANewcomerPlaysThroughAndTheAccountMergesBothWays) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the quick end of the tutorial battle is a developer tool";
#endif
    // The first run, as a new player meets the game.
    std::string out;
    auto a = play("a", firstRunScript(), &out);
    ASSERT_EQ(a.exitCode, 0) << a.log;
    EXPECT_GT(a.timeOf("============== scene 2 : Ingame"), 0) << a.log;
    EXPECT_GT(a.timeOf("campaign result: tutorial crowns 3 won"), 0) << a.log;
    EXPECT_GT(a.timeOf("Response : State WELCOME_API {\"Result\":\"OK\""), 0) << a.log;
    EXPECT_TRUE(active(out, "Canvas/MenuChestInfo")) << "the chest opens at the tap\n" << out.substr(0, 3000);
    EXPECT_FALSE(active(out, "Canvas/MenuCheckNetwork")) << "no \"Connection Error!\"";
    EXPECT_EQ(a.log.find("Connection Error"), std::string::npos);
    EXPECT_TRUE(active(out, "Canvas/MenuCard/Scroll")) << "the Cards page opens";
    EXPECT_TRUE(active(out, "Canvas/MenuChalleges/Scroll")) << "the campaign map opens";
    EXPECT_EQ(saved("a").value("IS_FTUE_ON_MENU", true), false) << file("a", "pathSavingData.JSON");
    const int64_t idA = userOf("a");
    ASSERT_GT(idA, 0) << file("a", "PlayerProfile.txt");

    // The same player signs in and saves: the server has the game and the Google id.
    auto a2 = play("a", SignInAndSave);
    ASSERT_EQ(a2.exitCode, 0) << a2.log;
    EXPECT_NE(a2.log.find("Data store on Server"), std::string::npos) << a2.log;
    {
        auto s = store();
        ASSERT_TRUE(s);
        auto p = s->profile(idA);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->googleId, "g-4242");
        EXPECT_FALSE(s->copies(idA).empty());
    }
    const int coinsA = saved("a").value("MY_COINS", -1);

    // A second fresh folder signs in to the same account on the login screen: it is behind, so it
    // adopts the first run's game and id.
    auto b = play("b", "at 9.5 click Canvas/MenuFirstLanguage/Panel/BtnOk\n"
                       "at 11 click Canvas/MenuLogin/Panel/BtnGoogle\n"
                       "at 16 quit\n");
    ASSERT_EQ(b.exitCode, 0) << b.log;
    EXPECT_NE(b.log.find("account merge: the server profile is ahead"), std::string::npos) << b.log;
    EXPECT_EQ(userOf("b"), idA);
    EXPECT_EQ(saved("b").value("MY_COINS", -2), coinsA);
    EXPECT_EQ(saved("b").value("IS_FTUE_ON_MENU", true), false);

    // A third folder, further on than that profile, signs in: it keeps its own game, the other
    // profile is deleted and the Google id moves to this one.
    const std::string c = dir + "/c/data";
    std::filesystem::create_directories(c);
    std::ofstream(c + "/prefs.json") << nlohmann::json{{"StateMenuLogin", 1}}.dump();
    std::ofstream(c + "/pathSavingData.JSON") << nlohmann::json{{"IS_FTUE_ON", false},         {"IS_FTUE_ON_MENU", false},
                                                                 {"IS_FTUE_ON_MENU_BATTLE", false}, {"IS_FTUE_ON_ONLINE_BUTTON", false},
                                                                 {"IS_FTUE_ON_MENU_CARD_CHANGE", false}, {"MAX_UNLOCK_LEVEL", 6},
                                                                 {"MY_XP_LEVEL", 9},          {"MY_XP_COUNT", 40},
                                                                 {"MY_COINS", 7777}}
                                                      .dump();
    auto cRun = play("c", SignInAndSave);
    ASSERT_EQ(cRun.exitCode, 0) << cRun.log;
    EXPECT_NE(cRun.log.find("account merge: this device is ahead"), std::string::npos) << cRun.log;
    const int64_t idC = userOf("c");
    EXPECT_NE(idC, idA);
    EXPECT_EQ(saved("c").value("MY_COINS", -1), 7777);
    auto s = store();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->userState(idA), gameserver::UserState::Deleted);
    auto p = s->profile(idC);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->googleId, "g-4242");
    // This folder's own game went up under its own id.
    auto copy = s->latestCopy(idC, "gameData");
    ASSERT_TRUE(copy);
    auto text = CloudCopyBody::Decode(copy->data, std::nullopt);
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text, nullptr, false).value("MY_COINS", -1), 7777) << *text;
    // The deleted profile's copies stay for the operator.
    EXPECT_FALSE(s->copies(idA).empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, OwnGameServerE2E, ::testing::Values("sqlite", "postgres"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// With analytics switched on in the server's configuration, the same server takes the analytics
// profile and the events of a first run.
TEST(OwnGameServerAnalyticsE2E, AnalyticsOnInTheConfigurationSendsTheEventsToTheSameServer) {
    const std::string dir = KolvaneRun::tempDir("own-server-analytics");
    GameServerProcess server(dir + "/server", Secret);
    auto config = gameserver::RemoteConfig::defaults();
    config["ANALYTICS_ENABLE"] = true;
    std::filesystem::create_directories(dir + "/server");
    std::ofstream(dir + "/server/config.json") << config.dump();
    ASSERT_TRUE(server.start({"--config", dir + "/server/config.json"})) << server.log();
    nlohmann::json s = {{"services",
                         {{"gameServer", {{"env", 0}, {"secretKey", Secret}, {"baseUrl", {server.base(), "https://api.kolvane.invalid/"}}}},
                          {"analyticsServer", {{"env", 0}, {"baseUrl", {server.base(), "https://analytics.kolvane.invalid/"}}}}}}};
    std::ofstream(dir + "/settings.json") << s.dump();
    std::ofstream(dir + "/script.txt") << "at 9.5 click Canvas/MenuFirstLanguage/Panel/BtnOk\n"
                                          "at 11 click Canvas/MenuLogin/Panel/BtnGuest\n"
                                          "at 16 quit\n";
    auto run = KolvaneRun::run("--headless --data-dir '" + dir + "/data' --settings '" + dir + "/settings.json' --script '" + dir +
                                   "/script.txt'",
                               dir);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::string why;
    auto store = gameserver::openStore("sqlite:" + dir + "/server/data/game-server.sqlite3", &why);
    ASSERT_TRUE(store) << why;
    EXPECT_EQ(store->count("analytics_profiles"), 1) << run.log;
    EXPECT_GT(store->count("analytics_events"), 0) << run.log;
    std::ifstream prefs(dir + "/data/prefs.json");
    std::stringstream ss;
    ss << prefs.rdbuf();
    EXPECT_NE(ss.str().find("gameAliveUserID"), std::string::npos) << ss.str();
    EXPECT_EQ(server.log().find("secret_"), std::string::npos) << server.log();
    server.stop();
    std::filesystem::remove_all(dir);
}
