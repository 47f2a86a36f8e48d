/*
 * Runs a GameApi on a GameStore inside the test process, so that a test calls handle directly and
 * reads the answer as JSON. A test builds its request with the body helpers, hands it to post,
 * which dumps it to text for postText, and gets a Reply with the status, the parsed body and the
 * raw answer. SetUp opens the store first because the API is built on it, and TearDown lets go of
 * them in the opposite order before it deletes the folder. Server time is whatever clockMs holds
 * at the moment the API asks.
 */
#pragma once
// A game server in-process over a SQLite file in a folder of its own, on a fixed clock, with the
// request bodies the game's clients send.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "gameserver/GameApi.h"
#include "gameserver/GameStore.h"
#include "gameserver/RemoteConfig.h"
#include "../support/PgCluster.h"

namespace gstest {

using Json = nlohmann::ordered_json;

// SetUp gives the API these same two secrets that head and analyticsHead put in the bodies, so a
// changed value still matches on both sides.
inline const std::string Secret = "secret_0a1b2c3d4e5f6";
inline const std::string AnalyticsSecret = "secret_abcdefabcdef0";
inline const std::string Welcome = "com/tarvo/api/client/profile/WelcomeAPI.php";
inline const std::string Country = "util/GetCountry.php";
inline const std::string Feedback = "util/FeedBackAPI.php";
inline const std::string Fetch = "com/tarvo/api/client/storage/FetchDataMultiple.php";
inline const std::string Store = "com/tarvo/api/client/storage/StoreData.php";
inline const std::string Update = "com/tarvo/api/client/profile/UpdateProfile.php";
inline const std::string GetProfile = "com/tarvo/api/client/profile/GetProfile.php";
inline const std::string Delete = "com/tarvo/api/client/profile/DeleteProfile.php";
inline const std::string AnalyticsBase = "com/tarvo/analyticsnew/client/profile/";

// The process id keeps test programs that run at the same time apart; remove_all clears what an
// earlier process with the same id left behind.
inline std::string tempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("kolvane-gs-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The name of a parameterized test contains a slash, so the path can be two folders deep and
    // needs create_directories.
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Gives the CRC-32 as unsigned decimal text, with no hex and no padding; an empty string gives
// "0".
inline std::string crcText(const std::string& s) {
    return std::to_string(::crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// The game server's head, then the members.
inline Json head(Json members = Json::object()) {
    // The members are written after the defaults, so one with the same key wins: passing appId 5
    // sends 5 in place of 21. A test can send a wrong secret that way.
    Json b = {{"appId", 21}, {"secretKey", Secret}};
    for (auto it = members.begin(); it != members.end(); ++it) b[it.key()] = it.value();
    return b;
}
inline Json analyticsHead(Json members = Json::object()) {
    Json b = {{"appId", 8}, {"secretKey", AnalyticsSecret}};
    for (auto it = members.begin(); it != members.end(); ++it) b[it.key()] = it.value();
    return b;
}
// The save travels as a JSON string, not as a nested object, and the checksum covers its bytes
// before JSON escaping.
inline Json storeBody(const std::string& user, const std::string& data) {
    return head({{"userId", user}, {"data", Json::array({{{"key", "gameData"}, {"data", data}, {"checksum", crcText(data)}}})}});
}
inline Json fetchBody(const std::string& user) { return head({{"userId", user}, {"keys", {"gameData"}}}); }
inline Json bindBody(const std::string& user, const std::string& g) {
    return head({{"mode", "Google"}, {"userId", user}, {"g_id", g}, {"name", "Ada"}, {"android_notificaion_id", "None"}});
}
inline Json progressBody(const std::string& user, int level, int count, int offline) {
    return head({{"mode", "Google"}, {"userId", user}, {"XpLevel", level}, {"XpCount", count}, {"OfflineLevelCount", offline},
                 {"android_notificaion_id", "None"}});
}

// The database URL of a back end ("sqlite" in dir, "postgres" a fresh database of the test
// cluster); empty when that back end is not there.
inline std::string databaseFor(const std::string& backend, const std::string& dir) {
    // A fresh database for each call keeps rows of one test out of the next. Every name other than
    // "postgres" ends up as SQLite.
    if (backend == "postgres") return PgCluster::freshDatabase();
    return "sqlite:" + dir + "/db.sqlite3";
}
// These values also become test name suffixes through backendName, and gtest accepts only letters,
// digits and underscores there.
inline const std::vector<std::string> Backends = {"sqlite", "postgres"};
inline std::string backendName(const ::testing::TestParamInfo<std::string>& i) { return i.param; }

class ServerTest : public ::testing::Test {
protected:
    // The back end the test runs on.
    virtual std::string backend() const { return "sqlite"; }

    std::string dir;
    // Members are destroyed from the last to the first, so the API goes before the store even
    // without TearDown.
    std::unique_ptr<gameserver::GameStore> store;
    std::unique_ptr<gameserver::GameApi> api;
    int64_t clockMs = 1772366400000LL;

    void SetUp() override {
        dir = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::string why, url = databaseFor(backend(), dir);
        // The skip returns from SetUp with store and api still null. The test body does not run,
        // but TearDown does, and reset on a null pointer does nothing.
        if (url.empty()) GTEST_SKIP() << "no PostgreSQL cluster for the tests";
        store = gameserver::openStore(url, &why);
        ASSERT_TRUE(store) << why;
        gameserver::GameApi::Options o;
        o.secretKey = Secret;
        o.analyticsSecretKey = AnalyticsSecret;
        o.country = "IN";
        o.config = gameserver::RemoteConfig::defaults();
        // Reads the field on each call, so a test that raises clockMs moves the server's time
        // without building the API again.
        o.clock = [this] { return clockMs; };
        api = std::make_unique<gameserver::GameApi>(*store, o);
    }
    void TearDown() override {
        api.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }

    struct Reply {
        int status;
        Json body;
        gameserver::ApiReply raw;
    };
    Reply post(const std::string& path, const Json& body) { return postText(path, body.dump()); }
    // Takes raw text, so a test can send a body that is not valid JSON. Parsing runs with
    // exceptions off: a reply that is not JSON becomes a discarded value and a test failure, and
    // the call still returns.
    Reply postText(const std::string& path, const std::string& body) {
        auto r = api->handle(path, body);
        auto j = Json::parse(r.body, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "every reply is JSON: " << r.body;
        return {r.status, j, r};
    }
    // A first-run welcome; the new user id.
    std::string newUser() {
        auto r = post(Welcome, head({{"mode", "Guest"}, {"userId", "-1"}, {"data", {{"fb_id", ""}, {"g_id", ""}}}}));
        EXPECT_EQ(r.body.value("Result", ""), "OK") << r.raw.body;
        return r.body["Data"]["Profile"]["Data"]["userId"].get<std::string>();
    }
    int64_t rows(const std::string& table) { return store->count(table); }
    // The is_object test must come first, since value() throws on anything else, a discarded parse
    // included.
    static bool ok(const Reply& r) { return r.body.is_object() && r.body.value("Result", "") == "OK"; }
};

// The same test on every back end.
class BackendTest : public ServerTest, public ::testing::WithParamInterface<std::string> {
protected:
    // SetUp calls backend() after construction is complete, so this override is the one that picks
    // the database.
    std::string backend() const override { return GetParam(); }
};

}  // namespace gstest
