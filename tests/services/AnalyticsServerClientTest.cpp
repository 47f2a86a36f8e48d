/*
 * Exercises AnalyticsServerClient: the JSON bodies it posts, the gate that lets a request out or
 * drops it, and a session from profile creation to close. Requests are held by the fixture's
 * network until a test answers or fails them, so a test can act while one is still on its way. A
 * successful create stores the user id, marks analytics as started and sends an update by itself.
 * Closing a session can also carry a wish to quit, which is met when the close ends, well or
 * badly.
 */
#include <gtest/gtest.h>

#include "ServerClientFixture.h"
#include "services/AnalyticsServerClient.h"

using G = GloalConstants;
using AS = ANALYTICS_STATE;
using Client = AnalyticsServerClient;

class AnalyticsClientTest : public ServerClientTest {
protected:
    static constexpr const char* AnalyticsSecret = "secret_abcabcabcabc1";
    void SetUp() override {
        ServerClientTest::SetUp();
        // Two base URLs are configured; with env 0 the requests go to the first, as the URL check
        // in the body test shows.
        engine::Settings::setJson(std::string(R"({"services":{"analyticsServer":{"env":0,"appId":8,"secretKey":")") +
                                  AnalyticsSecret + R"(","baseUrl":["http://127.0.0.1:1/","http://127.0.0.1:2/"]}}})");
        Client::Install();
        // This id is sent as gameAliveUserId, not as userId.
        profile().userid = "1001";
        G::TARVO_ANALYTICS_ENABELED = true;
        G::SERVER_TIME_SET = true;  // no time requests in between
    }
    // Answers the newest held request. The session id travels in the phpsessid header, which is
    // left out altogether when sid is empty.
    void answerWithSession(const std::string& body, const std::string& sid) {
        engine::HttpResponse r;
        r.status = 200;
        r.body = body;
        if (!sid.empty()) r.headers["phpsessid"] = sid;
        network.held.back().second(r);
    }
    std::string bodyAfter(size_t i, const std::string& prefix) {
        std::string b = sent(i).body;
        EXPECT_EQ(b.rfind(prefix, 0), 0u) << b;
        return b.substr(prefix.size());
    }
};

// The two ids swap names on the way out: the profile's userid "1001" is sent as the text
// gameAliveUserId, and Client::gameAliveUserID 77 as the number userId.
TEST_F(AnalyticsClientTest, BodiesCrossTheTwoIdsAndCarryTheDeviceFacts) {
    Client::deviceUniqueIdentifier = "dev-1";
    Client::advertisingId = "None";
    Client::resolution = "1920x1080";
    Client::Model = "Desktop";
    Client::appVersion = "1.0";
    Client::gameAliveUserID = 77;
    // Without this the gate would drop the close and the event further down.
    CustomAnalytics::IsAnalyticsStarted = true;
    const std::string head = std::string(R"({"appId":8,"secretKey":")") + AnalyticsSecret + R"(",)";
    const std::string device = R"("deviceId":"dev-1","advtId":"None","referrer":"Organic","utm_source":"Organic","utm_term":"Organic","utm_content":"Organic","utm_campaign":"Organic","resolution":"1920x1080","deviceModel":"Desktop","appVersion":"1.0")";
    // A create carries no userId, because the server's reply is what supplies it. The notification
    // id stands before the device facts here and after them in the update.
    Client::addHttpRequest(AS::CREATE_ANALYTICS_PROFILE, nlohmann::ordered_json::object());
    EXPECT_EQ(sent(0).body, head + R"("gameAliveUserId":"1001","android_notificaion_id":"None",)" + device + "}");
    EXPECT_EQ(sent(0).url, "http://127.0.0.1:1/com/tarvo/analyticsnew/client/profile/CreateProfileAnalytics.php");
    Client::addHttpRequest(AS::UPDATE_OR_GET_ANALYTICS_PROFILE, nlohmann::ordered_json::object());
    EXPECT_EQ(sent(1).body, head + R"("gameAliveUserId":"1001","userId":77,)" + device + R"(,"android_notificaion_id":"None"})");
    Client::addHttpRequest(AS::CLOSE_SESSION, nlohmann::ordered_json::object());
    EXPECT_EQ(sent(2).body, head + R"("userId":77})");
    // An event's own members come first and the ids and key are appended, the reverse of the other
    // bodies; the device facts are left out.
    Client::addHttpRequest(AS::FIRE_EVENT, nlohmann::ordered_json{{"eventName", "Game Opened"}, {"snapShotParams", false}});
    EXPECT_EQ(sent(3).body, std::string(R"({"eventName":"Game Opened","snapShotParams":false,"appId":8,"secretKey":")") +
                                AnalyticsSecret + R"(","gameAliveUserId":"1001","userId":77})");
    EXPECT_EQ(sent(3).priority, 4);
    // The gate is open here, so false means that this state has no request of its own.
    EXPECT_FALSE(Client::addHttpRequest(AS::UPDATE_GENERAL_PARAMETERS, nlohmann::ordered_json::object()));
}

struct GateRow {
    bool enabled, started;
    AS state;
    bool sent;
};

// The enabled flag rules over everything. Once it is on, the two profile operations pass without a
// started session, since they are what starts one; an event or a close needs both flags.
TEST_F(AnalyticsClientTest, TheGateLetsProfileOperationsOpenTheSessionAndNothingElseBeforeIt) {
    const GateRow rows[] = {
        {false, true, AS::FIRE_EVENT, false},
        {false, false, AS::CREATE_ANALYTICS_PROFILE, false},
        {true, false, AS::CREATE_ANALYTICS_PROFILE, true},
        {true, false, AS::UPDATE_OR_GET_ANALYTICS_PROFILE, true},
        {true, false, AS::FIRE_EVENT, false},
        {true, false, AS::CLOSE_SESSION, false},
        {true, true, AS::FIRE_EVENT, true},
        {true, true, AS::CLOSE_SESSION, true},
    };
    for (const auto& r : rows) {
        G::TARVO_ANALYTICS_ENABELED = r.enabled;
        CustomAnalytics::IsAnalyticsStarted = r.started;
        EXPECT_EQ(Client::addHttpRequest(r.state, nlohmann::ordered_json::object()), r.sent)
            << r.enabled << r.started << AnalyticsStateName(r.state);
    }
}

TEST_F(AnalyticsClientTest, AFirstRunCreatesStoresTheIdThenUpdatesAndKeepsTheFirstSessionIdOutOfTheLog) {
    // No id is stored yet, so this begins with a create rather than an update.
    Client::InitTarvoAnalytics();
    EXPECT_TRUE(path(0).ends_with("CreateProfileAnalytics.php"));
    frames(1);  // the advertising id arrives
    EXPECT_TRUE(CustomAnalytics::gotRequiredInfo);
    // This single reply stores id 77, starts analytics and sends the update, which is why two
    // requests are counted below.
    answerWithSession(R"({"Result":"OK","userId":77})", "s1-session");
    EXPECT_EQ(engine::Prefs::getInt("gameAliveUserID", -1), 77);
    EXPECT_TRUE(CustomAnalytics::IsAnalyticsStarted);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_TRUE(path(1).ends_with("UpdateOrGetAnalytics.php"));
    // A later reply with another session id must not replace the first one.
    answerWithSession(R"({"Result":"OK"})", "s2-other");
    EXPECT_EQ(Client::sessionID, "s1-session");
    // Puts the session id into a log line on purpose, to show that the log masks it whoever writes
    // the line.
    engine::log::info("a line that names s1-session");
    for (const auto& l : logLines) {
        EXPECT_EQ(l.find("s1-session"), std::string::npos) << l;
        EXPECT_EQ(l.find(AnalyticsSecret), std::string::npos) << l;
        EXPECT_EQ(sent(1).body.find("s1-session"), std::string::npos);
    }
    Client::CloseSession(false);
    answerWithSession(R"({"Result":"OK"})", "");
    EXPECT_TRUE(Client::sessionID.empty());
    EXPECT_FALSE(engine::Engine::quitRequested());
}

struct CreateRow {
    const char* name;
    const char* reply;
    bool network;
    bool started;
    // The id in Prefs afterwards; -1 is the default for a missing key, so it can be told from a
    // stored 0.
    int stored;
};

TEST_F(AnalyticsClientTest, CreateOutcomes) {
    const CreateRow rows[] = {
        {"ok", R"({"Result":"OK","userId":5})", false, true, 5},
        {"refused", R"({"Result":"Fail"})", false, false, -1},
        {"without an id (kept as the server expects: 0)", R"({"Result":"OK"})", false, true, 0},
        {"network", "", true, false, -1},
    };
    for (const auto& r : rows) {
        // With the stored id gone, InitTarvoAnalytics creates a profile again for each row.
        engine::Prefs::deleteAll();
        CustomAnalytics::IsAnalyticsStarted = false;
        Client::InitTarvoAnalytics();
        if (r.network) failLast();
        else answerLast(r.reply);
        EXPECT_EQ(CustomAnalytics::IsAnalyticsStarted, r.started) << r.name;
        EXPECT_EQ(engine::Prefs::getInt("gameAliveUserID", -1), r.stored) << r.name;
    }
}

// The wish to quit sticks: the second call passes false, yet the reply to the close still ends the
// app.
TEST_F(AnalyticsClientTest, OnceQuittingAPauseCannotCancelTheQuit) {
    CustomAnalytics::IsAnalyticsStarted = true;
    Client::gameAliveUserID = 77;
    Client::CloseSession(true);
    Client::CloseSession(false);  // the app is paused while the close is on its way
    answerLast(R"({"Result":"OK"})");
    EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(AnalyticsClientTest, AQuitWhoseCloseCannotStartEndsAtOnceAndAFailedCloseStillQuits) {
    // A dropped close will get no reply, so waiting for one would keep the app from quitting.
    CustomAnalytics::IsAnalyticsStarted = false;  // the gate drops the close
    Client::CloseSession(true);
    EXPECT_TRUE(engine::Engine::quitRequested());
    // Clears the quit request of the first half, which would otherwise satisfy the last check by
    // itself.
    engine::Engine::reset();
    Client::Reset();
    Client::Install();
    CustomAnalytics::IsAnalyticsStarted = true;
    Client::CloseSession(true);
    // With the close on its way the quit waits for its outcome, and a failure counts as one.
    EXPECT_FALSE(engine::Engine::quitRequested());
    failLast();
    EXPECT_TRUE(engine::Engine::quitRequested());
}
