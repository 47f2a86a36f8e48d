// The kolvane-game-server program: its flags, a clean end on SIGTERM with no secret in the log,
// every acknowledged store intact after a SIGKILL in the middle of a burst, and the operator's
// list and restore of kept copies.
#include <httplib.h>

#include <atomic>
#include <set>
#include <thread>

#include "../support/GameServerProcess.h"
#include "ServerFixture.h"

using namespace gstest;

namespace {

class GameServerProgram : public ::testing::TestWithParam<std::string> {
protected:
    std::string dir;
    std::unique_ptr<GameServerProcess> server;
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = tempDir(name);
        server = std::make_unique<GameServerProcess>(dir, Secret, AnalyticsSecret);
        if (GetParam() == "postgres") {
            server->database = PgCluster::freshDatabase();
            if (server->database.empty()) GTEST_SKIP() << "no PostgreSQL cluster for the tests";
        }
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    Json post(const std::string& path, const Json& body) {
        httplib::Client c("127.0.0.1", server->port);
        auto r = c.Post(("/" + path).c_str(), body.dump(), "application/json");
        if (!r) return nullptr;
        return Json::parse(r->body, nullptr, false);
    }
    std::string newUser() {
        auto r = post(Welcome, head({{"mode", "Guest"}, {"userId", "-1"}, {"data", {{"fb_id", ""}, {"g_id", ""}}}}));
        return r.is_object() && r.contains("Data") ? r["Data"]["Profile"]["Data"]["userId"].get<std::string>() : "";
    }
};

}  // namespace

TEST_P(GameServerProgram, HelpListsTheFlags) {
    int code = -1;
    std::string out = server->command({"--help"}, &code);
    EXPECT_EQ(code, 0);
    for (const char* flag : {"--port", "--bind", "--data-dir", "--database", "--config", "--log", "--settings", "--country",
                             "--list-copies", "--restore-copy"})
        EXPECT_NE(out.find(flag), std::string::npos) << flag;
    server->command({"--port", "nope"}, &code);
    EXPECT_EQ(code, 2);
}

TEST_P(GameServerProgram, SigtermEndsItCleanlyAndTheLogNeverShowsASecret) {
    ASSERT_TRUE(server->start()) << server->log();
    auto t = post(Country, head());
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(t["Country"], "IN");
    std::string id = newUser();
    ASSERT_FALSE(id.empty());
    Json wrong = head();
    wrong["secretKey"] = "secret_1111111111111";
    EXPECT_EQ(post(Country, wrong).value("Result", ""), "Fail");
    ASSERT_TRUE(server->signal(SIGTERM));
    EXPECT_EQ(server->exitCode, 0);
    std::string log = server->log();
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
    EXPECT_NE(log.find("WelcomeAPI.php 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(Secret), std::string::npos) << log;
    EXPECT_EQ(log.find(AnalyticsSecret), std::string::npos) << log;
    // The configuration file is left for the operator to edit.
    EXPECT_TRUE(std::filesystem::exists(dir + "/data/remote-config.json"));
}

TEST_P(GameServerProgram, AKillInTheMiddleOfAStoreBurstLosesNoAcknowledgedCopy) {
    ASSERT_TRUE(server->start()) << server->log();
    constexpr int Players = 6;
    std::vector<std::string> users;
    for (int i = 0; i < Players; ++i) users.push_back(newUser());
    std::vector<std::atomic<int>> acked(Players), sent(Players);
    std::atomic<bool> go{true};
    std::vector<std::thread> players;
    for (int i = 0; i < Players; ++i)
        players.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", server->port);
            c.set_read_timeout(5, 0);
            for (int seq = 1; go; ++seq) {
                sent[i] = seq;
                std::string copy = "player" + std::to_string(i) + "-" + std::to_string(seq) + "-" + std::string(2000, 'z');
                auto r = c.Post(("/" + Store).c_str(), storeBody(users[i], copy).dump(), "application/json");
                if (!r) return;  // the server is gone
                if (r->body.find("\"OK\"") != std::string::npos) acked[i] = seq;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(server->signal(SIGKILL));
    go = false;
    for (auto& p : players) p.join();
    int total = 0;
    for (auto& a : acked) total += a;
    ASSERT_GT(total, Players) << "the burst never got going";
    ASSERT_TRUE(server->start()) << server->log();
    for (int i = 0; i < Players; ++i) {
        auto f = post(Fetch, fetchBody(users[i]));
        ASSERT_TRUE(f.is_object() && f.value("Result", "") == "OK") << "player " << i << ": " << f.dump();
        std::string data = f["Data"]["gameData"]["data"];
        EXPECT_EQ(f["Data"]["gameData"]["checksum"].get<std::string>(), crcText(data));
        std::string prefix = "player" + std::to_string(i) + "-";
        ASSERT_EQ(data.rfind(prefix, 0), 0u);
        int seq = std::stoi(data.substr(prefix.size()));
        // The newest kept is the last acknowledged or one that was on its way when the kill came.
        EXPECT_GE(seq, acked[i].load()) << "player " << i;
        EXPECT_LE(seq, sent[i].load()) << "player " << i;
    }
}

TEST_P(GameServerProgram, TheOperatorListsKeptCopiesAndPutsOneBack) {
    ASSERT_TRUE(server->start()) << server->log();
    std::string id = newUser();
    for (const char* copy : {"monday", "tuesday", "wednesday"}) ASSERT_EQ(post(Store, storeBody(id, copy)).value("Result", ""), "OK");
    ASSERT_TRUE(server->signal(SIGTERM));
    int code = -1;
    std::string list = server->command({"--list-copies", id}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(list.find("3 kept copies"), std::string::npos) << list;
    // The oldest is listed last.
    auto last = list.rfind("copy ");
    ASSERT_NE(last, std::string::npos) << list;
    std::string oldest = list.substr(last + 5, list.find(' ', last + 5) - last - 5);
    EXPECT_NE(list.find(crcText("monday")), std::string::npos) << list;
    server->command({"--restore-copy", id, oldest}, &code);
    EXPECT_EQ(code, 0);
    server->command({"--restore-copy", "1999999999", oldest}, &code);
    EXPECT_EQ(code, 1);
    ASSERT_TRUE(server->start()) << server->log();
    EXPECT_EQ(post(Fetch, fetchBody(id))["Data"]["gameData"]["data"], "monday");
}

INSTANTIATE_TEST_SUITE_P(Backends, GameServerProgram, ::testing::ValuesIn(Backends), backendName);

// Two server processes over one PostgreSQL database, asked at once: no id is handed out twice and
// one Google id ends up bound to one profile, whichever process each request reached.
TEST(GameServerPrograms, TwoProcessesOverPostgresNeverShareAnIdOrAGoogleId) {
    std::string url = PgCluster::freshDatabase();
    if (url.empty()) GTEST_SKIP() << "no PostgreSQL cluster for the tests";
    std::string dir = tempDir("two-processes");
    GameServerProcess one(dir + "/one", Secret, AnalyticsSecret), two(dir + "/two", Secret, AnalyticsSecret);
    one.database = two.database = url;
    ASSERT_TRUE(one.start()) << one.log();
    ASSERT_TRUE(two.start()) << two.log();
    auto post = [](int port, const std::string& path, const Json& body) {
        httplib::Client c("127.0.0.1", port);
        auto r = c.Post(("/" + path).c_str(), body.dump(), "application/json");
        return r ? Json::parse(r->body, nullptr, false) : Json();
    };
    constexpr int Threads = 8, Each = 10;
    std::vector<std::vector<std::string>> ids(Threads);
    std::vector<std::thread> ts;
    for (int t = 0; t < Threads; ++t)
        ts.emplace_back([&, t] {
            int port = t % 2 ? one.port : two.port;
            for (int i = 0; i < Each; ++i) {
                auto r = post(port, Welcome, head({{"mode", "Guest"}, {"userId", "-1"}}));
                if (r.is_object() && r.contains("Data")) ids[t].push_back(r["Data"]["Profile"]["Data"]["userId"]);
            }
        });
    for (auto& t : ts) t.join();
    std::set<std::string> all;
    for (auto& v : ids) all.insert(v.begin(), v.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(Threads * Each));
    // Every thread binds the same Google id to a profile of its own, at once.
    std::vector<Json> replies(Threads);
    ts.clear();
    for (int t = 0; t < Threads; ++t)
        ts.emplace_back([&, t] { replies[t] = post(t % 2 ? one.port : two.port, Update, bindBody(ids[t].front(), "g-same")); });
    for (auto& t : ts) t.join();
    int bound = 0;
    std::string winner;
    for (int t = 0; t < Threads; ++t) {
        if (replies[t].value("Result", "") == "OK") ++bound, winner = ids[t].front();
        else EXPECT_EQ(replies[t].value("Code", 0), 208) << replies[t].dump();
    }
    EXPECT_EQ(bound, 1);
    for (int t = 0; t < Threads; ++t)
        if (replies[t].value("Code", 0) == 208) { EXPECT_EQ(std::to_string(replies[t]["User Id Found"].get<int64_t>()), winner); }
    std::filesystem::remove_all(dir);
}
