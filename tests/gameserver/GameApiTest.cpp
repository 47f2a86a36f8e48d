// The game server's operations as the game's clients send them: time and country, the welcome,
// cloud copies kept byte for byte with the last ten, the account merge, analytics, and the
// requests it must refuse without storing anything.
#include <fstream>
#include <sstream>

#include "ServerFixture.h"

using namespace gstest;

namespace {
class GameApi : public BackendTest {};
}  // namespace

TEST_P(GameApi, TimeAndCountryComeInOneReplyFromTheServerClockAndTheSetting) {
    auto r = post(Country, head());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, (Json{{"Time", clockMs}, {"Country", "IN"}}));
    EXPECT_TRUE(r.body["Time"].is_number_integer());
}

TEST_P(GameApi, TheWelcomeIssuesAnIdOnceAndHandsOutTheConfiguration) {
    auto first = post(Welcome, head({{"mode", "Guest"}, {"userId", "-1"}, {"data", {{"fb_id", ""}, {"g_id", ""}}}}));
    ASSERT_TRUE(ok(first)) << first.raw.body;
    EXPECT_EQ(first.body["Data"]["Config"]["Data"], gameserver::RemoteConfig::defaults());
    const Json& profile = first.body["Data"]["Profile"]["Data"];
    std::string id = profile["userId"].get<std::string>();
    EXPECT_TRUE(profile["g_id"].is_null());
    // A later launch names its id and keeps it.
    auto again = post(Welcome, head({{"mode", "Guest"}, {"userId", id}}));
    EXPECT_EQ(again.body["Data"]["Profile"]["Data"]["userId"], id);
    EXPECT_EQ(rows("profiles"), 1);
    // Another first run gets another id.
    EXPECT_NE(newUser(), id);
}

TEST_P(GameApi, AWelcomeForAnIdTheServerDoesNotKnowGetsANewProfile) {
    std::string gone = newUser();
    ASSERT_TRUE(ok(post(Delete, head({{"userId", std::stoll(gone)}}))));
    for (std::string asked : {gone, std::string("2000000000")}) {
        auto r = post(Welcome, head({{"mode", "Guest"}, {"userId", asked}}));
        ASSERT_TRUE(ok(r)) << r.raw.body;
        std::string given = r.body["Data"]["Profile"]["Data"]["userId"];
        EXPECT_NE(given, asked);
        EXPECT_EQ(store->userState(std::stoll(given)), gameserver::UserState::Live);
    }
    EXPECT_EQ(store->userState(2000000000), gameserver::UserState::Unknown);
}

TEST_P(GameApi, ACopyComesBackByteForByteAndTheLastTenAreKept) {
    std::string id = newUser();
    // Slashes, quotes and text beyond ASCII come back exactly as sent.
    const std::string odd = "eJz/AB+/\\\"u\xc3\xa9==";
    ASSERT_TRUE(ok(post(Store, storeBody(id, odd))));
    auto f = post(Fetch, fetchBody(id));
    ASSERT_TRUE(ok(f)) << f.raw.body;
    EXPECT_EQ(f.body["Data"]["gameData"]["data"].get<std::string>(), odd);
    EXPECT_EQ(f.body["Data"]["gameData"]["checksum"].get<std::string>(), crcText(odd));
    for (int i = 1; i <= 12; ++i) {
        ++clockMs;
        ASSERT_TRUE(ok(post(Store, storeBody(id, "copy" + std::to_string(i)))));
    }
    EXPECT_EQ(post(Fetch, fetchBody(id)).body["Data"]["gameData"]["data"], "copy12");
    auto kept = store->copies(std::stoll(id));
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front().checksum, crcText("copy12"));
    EXPECT_EQ(kept.back().checksum, crcText("copy3"));
    // The operator puts an older one back: it is the newest now, and the oldest kept one goes.
    ASSERT_TRUE(store->restoreCopy(std::stoll(id), kept[5].id, clockMs));
    EXPECT_EQ(post(Fetch, fetchBody(id)).body["Data"]["gameData"]["data"], "copy7");
    EXPECT_EQ(store->copies(std::stoll(id)).size(), 10u);
}

TEST_P(GameApi, AStoreWhoseChecksumDoesNotMatchIsRefusedAndKeepsTheCopyBefore) {
    std::string id = newUser();
    ASSERT_TRUE(ok(post(Store, storeBody(id, "good"))));
    Json bad = storeBody(id, "damaged");
    bad["data"][0]["checksum"] = crcText("good");
    auto r = post(Store, bad);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body["Result"], "Fail");
    EXPECT_EQ(post(Fetch, fetchBody(id)).body["Data"]["gameData"]["data"], "good");
    EXPECT_EQ(rows("copies"), 1);
}

TEST_P(GameApi, TheMergeFindsTheOtherProfileAndADeleteFreesItsGoogleId) {
    std::string a = newUser(), b = newUser();
    ASSERT_TRUE(ok(post(Update, bindBody(a, "g-1"))));
    ASSERT_TRUE(ok(post(Update, progressBody(a, 4, 20, 3))));
    ASSERT_TRUE(ok(post(Store, storeBody(a, "A's game"))));
    // Binding again to the same profile is fine.
    ASSERT_TRUE(ok(post(Update, bindBody(a, "g-1"))));
    auto refused = post(Update, bindBody(b, "g-1"));
    EXPECT_EQ(refused.body["Result"], "Fail");
    EXPECT_EQ(refused.body["Code"], 208);
    ASSERT_TRUE(refused.body["User Id Found"].is_number_integer()) << refused.raw.body;
    EXPECT_EQ(refused.body["User Id Found"].get<int64_t>(), std::stoll(a));
    auto p = post(GetProfile, head({{"mode", "Google"}, {"userId", std::stoll(a)}}));
    ASSERT_TRUE(ok(p)) << p.raw.body;
    EXPECT_EQ(p.body["Data"], (Json{{"userId", std::stoll(a)}, {"XpLevel", 4}, {"XpCount", 20}, {"OfflineLevelCount", 3}}));
    // This device is ahead: the other profile goes, and the Google id binds here.
    ASSERT_TRUE(ok(post(Delete, head({{"userId", std::stoll(a)}}))));
    EXPECT_TRUE(ok(post(Update, bindBody(b, "g-1"))));
    EXPECT_EQ(store->profile(std::stoll(b))->googleId, "g-1");
    EXPECT_FALSE(ok(post(GetProfile, head({{"mode", "Google"}, {"userId", std::stoll(a)}}))));
    EXPECT_FALSE(ok(post(Fetch, fetchBody(a))));
    // The deleted profile's copies stay for the operator.
    EXPECT_EQ(store->copies(std::stoll(a)).size(), 1u);
}

TEST_P(GameApi, AnalyticsProfileSessionAndEventsAreKeptWithoutTheSecret) {
    auto c = post(AnalyticsBase + "CreateProfileAnalytics.php",
                  analyticsHead({{"gameAliveUserId", "1001"}, {"android_notificaion_id", "None"}, {"deviceId", "d-1"}, {"appVersion", "1.0"}}));
    ASSERT_TRUE(ok(c)) << c.raw.body;
    ASSERT_TRUE(c.body["userId"].is_number_integer());
    int64_t aid = c.body["userId"];
    EXPECT_EQ(c.raw.headers.count("PHPSESSID"), 1u);
    auto u = post(AnalyticsBase + "UpdateOrGetAnalytics.php", analyticsHead({{"gameAliveUserId", "1001"}, {"userId", aid}, {"deviceId", "d-1"}}));
    EXPECT_TRUE(ok(u)) << u.raw.body;
    // The event's members come first, then the head.
    Json event = {{"eventName", "FTUE Started"}, {"snapShotParams", {{"Coins", 120}}}, {"Coins", 120}};
    const Json h = analyticsHead();
    for (auto it = h.begin(); it != h.end(); ++it) event[it.key()] = it.value();
    event["gameAliveUserId"] = "1001";
    event["userId"] = aid;
    EXPECT_TRUE(ok(post(AnalyticsBase + "FireEvent.php", event)));
    EXPECT_TRUE(ok(post(AnalyticsBase + "CloseSession.php", analyticsHead({{"userId", aid}}))));
    EXPECT_EQ(rows("analytics_events"), 1);
    if (backend() != "sqlite") return;
    store.reset();
    for (const char* f : {"/db.sqlite3", "/db.sqlite3-wal"}) {
        std::ifstream in(dir + f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str().find(AnalyticsSecret), std::string::npos) << f;
        EXPECT_EQ(ss.str().find(Secret), std::string::npos) << f;
    }
}

// Requests the server must refuse: each gets a JSON refusal naming the reason, and no table grows.
TEST_P(GameApi, BadRequestsAreRefusedClearlyAndStoreNothing) {
    std::string id = newUser();
    const int64_t n = std::stoll(id);
    ASSERT_TRUE(ok(post(Store, storeBody(id, "first"))));
    auto c = post(AnalyticsBase + "CreateProfileAnalytics.php", analyticsHead({{"gameAliveUserId", id}}));
    int64_t aid = c.body["userId"];
    Json wrongSecret = storeBody(id, "x");
    wrongSecret["secretKey"] = "secret_0a1b2c3d4e5f7";
    Json wrongApp = storeBody(id, "x");
    wrongApp["appId"] = 22;
    Json appText = storeBody(id, "x");
    appText["appId"] = "21";
    Json noSecret = storeBody(id, "x");
    noSecret.erase("secretKey");
    Json numberId = storeBody(id, "x");
    numberId["userId"] = n;
    Json dataText = head({{"userId", id}, {"data", "x"}});
    Json itemNumber = storeBody(id, "x");
    itemNumber["data"][0]["data"] = 5;
    std::string deep = R"({"appId":21,"secretKey":")" + Secret + R"(","mode":"Guest","userId":"-1","data":)" + std::string(5000, '[') +
                       std::string(5000, ']') + "}";
    struct Case {
        const char* name;
        std::string path, body;
        int status;
        const char* error;
    } cases[] = {
        {"junk", Store, "\x01\xffnot json at all", 400, "not a JSON object"},
        {"empty", Store, "", 400, "not a JSON object"},
        {"an array", Store, "[1,2,3]", 400, "not a JSON object"},
        {"nested deep", Welcome, deep, 400, "nested too deeply"},
        {"wrong secret", Store, wrongSecret.dump(), 401, "secret"},
        {"wrong app id", Store, wrongApp.dump(), 401, "app id"},
        {"app id as text", Store, appText.dump(), 401, "app id"},
        {"no secret", Store, noSecret.dump(), 401, "secret"},
        {"game secret on analytics", AnalyticsBase + "FireEvent.php", head({{"eventName", "x"}, {"userId", aid}}).dump(), 401, "secret"},
        {"user id as a number in a store", Store, numberId.dump(), 400, "userId"},
        {"data as text", Store, dataText.dump(), 400, "data"},
        {"copy as a number", Store, itemNumber.dump(), 400, "data"},
        {"user id as text in get profile", GetProfile, head({{"mode", "Guest"}, {"userId", id}}).dump(), 400, "userId"},
        {"user id as text in delete", Delete, head({{"userId", id}}).dump(), 400, "userId"},
        {"level as text", Update, head({{"mode", "Guest"}, {"userId", id}, {"XpLevel", "9"}, {"XpCount", 1}, {"OfflineLevelCount", 1}}).dump(), 400, "XpLevel"},
        {"level as a fraction", Update, head({{"mode", "Guest"}, {"userId", id}, {"XpLevel", 9.5}, {"XpCount", 1}, {"OfflineLevelCount", 1}}).dump(), 400, "XpLevel"},
        {"google id as a number", Update, head({{"mode", "Guest"}, {"userId", id}, {"g_id", 77}}).dump(), 400, "g_id"},
        {"neither update", Update, head({{"mode", "Guest"}, {"userId", id}}).dump(), 400, "g_id"},
        {"user id not digits", Store, storeBody("12ab", "x").dump(), 400, "userId"},
        {"unknown user store", Store, storeBody("1999999999", "x").dump(), 404, "unknown user"},
        {"unknown user fetch", Fetch, fetchBody("1999999999").dump(), 404, "unknown user"},
        {"unknown user bind", Update, bindBody("1999999999", "g-9").dump(), 404, "unknown user"},
        {"unknown user progress", Update, progressBody("1999999999", 3, 3, 3).dump(), 404, "unknown user"},
        {"unknown user feedback", Feedback, head({{"userId", "1999999999"}, {"message", "hi"}}).dump(), 404, "unknown user"},
        {"unknown user get", GetProfile, head({{"mode", "Guest"}, {"userId", 1999999999}}).dump(), 404, "unknown user"},
        {"unknown user delete", Delete, head({{"userId", 1999999999}}).dump(), 404, "unknown user"},
        {"no user in a store", Store, storeBody("-1", "x").dump(), 404, "user"},
        {"unknown analytics user", AnalyticsBase + "FireEvent.php", analyticsHead({{"eventName", "x"}, {"userId", aid + 50}}).dump(), 404, "analytics user"},
        {"analytics id as text", AnalyticsBase + "CloseSession.php", analyticsHead({{"userId", std::to_string(aid)}}).dump(), 400, "userId"},
        {"device fact as a number", AnalyticsBase + "CreateProfileAnalytics.php", analyticsHead({{"gameAliveUserId", id}, {"deviceId", 5}}).dump(), 400, "deviceId"},
        {"unknown path", "com/tarvo/api/client/config/GetConfig.php", head().dump(), 404, "no such operation"},
    };
    const char* tables[] = {"profiles", "copies", "feedback", "analytics_profiles", "analytics_events"};
    std::map<std::string, int64_t> before;
    for (auto t : tables) before[t] = rows(t);
    for (const auto& k : cases) {
        auto r = postText(k.path, k.body);
        EXPECT_EQ(r.status, k.status) << k.name << ": " << r.raw.body;
        EXPECT_EQ(r.body.value("Result", ""), "Fail") << k.name;
        EXPECT_NE(r.body.value("Error", "").find(k.error), std::string::npos) << k.name << ": " << r.raw.body;
        EXPECT_EQ(r.raw.headers.count("PHPSESSID"), 0u) << k.name;
    }
    for (auto t : tables) EXPECT_EQ(rows(t), before[t]) << t;
    EXPECT_EQ(post(Fetch, fetchBody(id)).body["Data"]["gameData"]["data"], "first");
}

TEST_P(GameApi, FeedbackIsKeptForAKnownUser) {
    std::string id = newUser();
    EXPECT_TRUE(ok(post(Feedback, head({{"userId", id}, {"message", "more cards please"}}))));
    EXPECT_EQ(rows("feedback"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, GameApi, ::testing::ValuesIn(Backends), backendName);
