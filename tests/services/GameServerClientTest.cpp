/*
 * Exercises the game server client from the bytes it sends to the state its replies leave behind.
 * A test queues an operation by its HTTP_STATE, inspects the held request, then answers or fails
 * it and checks the globals, the profile, the files and the log. Time passes by stepping frames,
 * which is how the retry rules are tested. Several operations depend on each other: the country
 * reply brings the welcome, the welcome releases an identity update or an unconfirmed feedback,
 * and a store holds back later stores and their updates.
 */
#include <gtest/gtest.h>

#include "ServerClientFixture.h"
#include "core/CloudCopyBody.h"
#include "core/GenerateCheckSum.h"
#include "core/PlayerProfileManager.h"
#include "services/ServerLog.h"

using G = GloalConstants;

namespace {
// The opening shared by the request bodies, without the closing brace, so a row holds just what
// follows: "}" alone for an operation with no members of its own.
const std::string Head = std::string(R"({"appId":21,"secretKey":")") + ServerClientTest::Secret + R"(")";
}

struct BodyRow {
    HTTP_STATE state;
    const char* path;
    std::string body;  // after the head
};

// The user id has two forms. Operations on the local profile send it as the text "42", while
// GET_PROFILE_API and DELETE_PROFILE_API send the number 55, the other profile found at sign-in.
TEST_F(ServerClientTest, EveryOperationSendsItsMembersInOrderWithUserIdAsTextOrNumber) {
    auto& p = profile();
    p.userid = "42";
    p.mode = "Google";
    p.google_id = "g-7";
    p.googleProfileName = "Asha";
    HttpRequestHandler::FoundUserid = 55;
    PlayerProfileManager::feedbackMessageString = "nice";
    G::MY_XP_LEVEL = 3;
    G::MY_XP_COUNT = 120;
    // Sent as OfflineLevelCount in the game data update.
    OfflineLevels::MAX_UNLOCK_LEVEL = 6;
    // The first two operations send the same request to the same path; they differ in what is done
    // with the reply.
    const BodyRow rows[] = {
        {HTTP_STATE::GET_TARVO_CURRENT_TIME, "util/GetCountry.php", "}"},
        {HTTP_STATE::GET_COUNTRY, "util/GetCountry.php", "}"},
        {HTTP_STATE::WELCOME_API, "com/tarvo/api/client/profile/WelcomeAPI.php", R"(,"mode":"Google","userId":"42"})"},
        {HTTP_STATE::FEEDBACK_API, "util/FeedBackAPI.php", R"(,"userId":"42","message":"nice"})"},
        {HTTP_STATE::FETCH_DATA_API, "com/tarvo/api/client/storage/FetchDataMultiple.php",
         R"(,"userId":"42","keys":["gameData"]})"},
        {HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID, "com/tarvo/api/client/profile/UpdateProfile.php",
         R"(,"mode":"Google","userId":"42","g_id":"g-7","name":"Asha","android_notificaion_id":"None"})"},
        {HTTP_STATE::UPDATE_PROFILE_GAMEDATA, "com/tarvo/api/client/profile/UpdateProfile.php",
         R"(,"mode":"Google","userId":"42","XpLevel":3,"XpCount":120,"OfflineLevelCount":6,"android_notificaion_id":"None"})"},
        {HTTP_STATE::GET_PROFILE_API, "com/tarvo/api/client/profile/GetProfile.php", R"(,"mode":"Google","userId":55})"},
        {HTTP_STATE::DELETE_PROFILE_API, "com/tarvo/api/client/profile/DeleteProfile.php", R"(,"userId":55})"},
    };
    for (const auto& row : rows) {
        // None of these requests is answered, so the index of the new one is the count before the
        // call.
        size_t before = sentCount();
        client->addHttpRequest(row.state);
        ASSERT_EQ(sentCount(), before + 1) << HttpStateName(row.state);
        EXPECT_EQ(path(before), row.path);
        EXPECT_EQ(sent(before).body, Head + row.body) << HttpStateName(row.state);
        EXPECT_EQ(sent(before).method, "POST");
        EXPECT_EQ(sent(before).contentType, "application/json");
    }
    // These states exist in the enum but cause no request, and queueing one must leave the network
    // alone.
    for (auto never : {HTTP_STATE::FOURCE_UPDATE_VERSION, HTTP_STATE::DELETE_USER_DATA, HTTP_STATE::UPDATE_GOOGLE_DATA}) {
        size_t before = sentCount();
        client->addHttpRequest(never);
        EXPECT_EQ(sentCount(), before);
    }
}

// Before the server has given an id, "-1" is sent as text, and a data member with the sign-in ids
// is added that the welcome for user "42" does not have.
TEST_F(ServerClientTest, FirstRunWelcomeCarriesMinusOneAndTheSignInIds) {
    client->addHttpRequest(HTTP_STATE::WELCOME_API);
    EXPECT_EQ(sent(0).body, Head + R"(,"mode":"Guest","userId":"-1","data":{"fb_id":"","g_id":""}})");
}

// The checksum covers the base64 text as it is sent, not the JSON inside it, and is written as a
// decimal string rather than a number.
TEST_F(ServerClientTest, TheStoreBodyCarriesTheChecksumOfTheBase64TextAsDecimalText) {
    profile().userid = "42";
    loadLikeStartUp();
    client->addHttpRequest(HTTP_STATE::STORE_DATA_API);
    auto body = nlohmann::ordered_json::parse(sent(0).body);
    ASSERT_EQ(body["data"].size(), 1u);
    auto item = body["data"][0];
    // Checks the member order: "key" has to be the first one in the item.
    EXPECT_EQ(item.begin().key(), "key");
    EXPECT_EQ(item["key"], "gameData");
    std::string data = item["data"];
    EXPECT_EQ(item["checksum"], std::to_string(GenerateCheckSum::ComputeChecksum(std::string_view(data))));
    // No checksum is passed here, so this line tests that the encoded text alone gives back the
    // whole save.
    EXPECT_EQ(CloudCopyBody::Decode(data, std::nullopt).value_or(""), G::getJSonString());
}

struct DispatchRow {
    const char* name;
    long status;
    // A null pointer stands for a full welcome reply, which is built in the loop.
    const char* body;
    bool networkError;
    bool handled;
};

// The Result member decides, not the HTTP status: status 500 with "OK" is handled, and status 200
// with "ok" is refused because the case differs.
TEST_F(ServerClientTest, TheEnvelopeAloneDecidesWhetherAReplyIsHandled) {
    const DispatchRow rows[] = {
        {"200 OK", 200, nullptr, false, true},
        {"500 OK is still a success", 500, nullptr, false, true},
        {"lower-case ok is a refusal", 200, R"({"Result":"ok"})", false, false},
        {"malformed", 200, "{not json", false, false},
        {"time-out", 0, "", true, false},
    };
    for (const auto& row : rows) {
        // Cleared for each row, since a handled row sets it and would make the next one look
        // handled too.
        G::ServerDataLoaded = false;
        int failed = 0;
        client->actionsOnFailed = [&] { ++failed; };
        client->addHttpRequest(HTTP_STATE::WELCOME_API);
        engine::HttpResponse r;
        r.status = row.status;
        r.networkError = row.networkError;
        r.body = row.body ? row.body : welcome(fullConfig());
        network.held.back().second(r);
        EXPECT_EQ(G::ServerDataLoaded, row.handled) << row.name;
        // The failure action runs for a refusal and for a network error, but not for a body that
        // cannot be parsed, which is logged as an exception instead. So the five rows expect 0, 0,
        // 1, 0 and 1.
        EXPECT_EQ(failed, row.handled ? 0 : (row.body && std::string(row.body) == "{not json" ? 0 : 1)) << row.name;
    }
    EXPECT_TRUE(logged("Response Exception: "));
}

struct TimeRow {
    const char* name;
    const char* reply;
    bool set;
};

// A time must be a number and lie in a believable range, or the offset stays untouched. The
// accepted one is 3600000 ms ahead of the clock the tests use, and the offset is kept in seconds,
// hence 3600.
TEST_F(ServerClientTest, OnlyAPlausibleServerClockSetsTheOffset) {
    const TimeRow rows[] = {
        {"an hour ahead", R"({"Time":1772370000000,"Country":"IN"})", true},
        {"missing", R"({"Country":"IN"})", false},
        {"as text", R"({"Time":"1772370000000"})", false},
        {"zero", R"({"Time":0})", false},
        {"before 2020", R"({"Time":1500000000000})", false},
        {"eleven years ahead", R"({"Time":2119000000000})", false},
    };
    for (const auto& row : rows) {
        G::SERVER_TIME_SET = false;
        G::TIME_DIFF_GLOBAL_AND_LOCAL = 0;
        // Ends the five-second gap by hand, so that each row's request goes out at once.
        HttpRequestHandler::WaitFor5Sec = false;
        client->GetServerTime();
        answerLast(row.reply);
        EXPECT_EQ(G::SERVER_TIME_SET, row.set) << row.name;
        EXPECT_DOUBLE_EQ(G::TIME_DIFF_GLOBAL_AND_LOCAL, row.set ? 3600.0 : 0.0) << row.name;
    }
}

TEST_F(ServerClientTest, TimeIsAskedEveryFiveSecondsWhileFocusedUntilAReplySetsIt) {
    auto timeRequests = [&] {
        return std::count(client->queued.begin(), client->queued.end(), HTTP_STATE::GET_TARVO_CURRENT_TIME);
    };
    // A frame lasts 0.02 s here, so 249 frames stay just under the five seconds and two more pass
    // them.
    client->GetServerTime();
    client->GetServerTime();  // within the gap: nothing
    EXPECT_EQ(timeRequests(), 1);
    failLast();
    frames(249);  // 4.98 s
    EXPECT_EQ(timeRequests(), 1);
    frames(2);
    EXPECT_EQ(timeRequests(), 2);
    // Without the focus, 300 frames, or 6 s, send nothing.
    HttpRequestHandler::GameHasFocus = false;
    frames(300);
    EXPECT_EQ(timeRequests(), 2);
    HttpRequestHandler::GameHasFocus = true;
    // The gap ran out while the focus was away, so a single frame is enough for the next request.
    frames(1);
    EXPECT_EQ(timeRequests(), 3);
    answerLast(R"({"Time":1772366400000})");
    // 12 s without another request, because the reply has set the time.
    frames(600);
    EXPECT_EQ(timeRequests(), 3);
    // Regaining the focus while offline asks 0.5 s later, whatever the network then.
    HttpRequestHandler::DeviceOnline = false;
    HttpRequestHandler::WaitFor5Sec = false;
    client->GetServerTimeAtFocus();
    // 24 frames are 0.48 s, just short of the half second; the two after them reach 0.52 s.
    frames(24);
    EXPECT_EQ(timeRequests(), 3);
    frames(2);
    EXPECT_EQ(timeRequests(), 4);
}

TEST_F(ServerClientTest, AFailedCountryRequestIsAskedAgainUntilTheWelcomeGoesOutOnce) {
    G::SERVER_TIME_SET = true;  // only the country matters here
    client->GetCountry();
    failLast();
    // 251 frames are 5.02 s, just past the retry gap.
    frames(251);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_EQ(client->queued.back(), HTTP_STATE::GET_COUNTRY);
    answerLast(R"({"Time":1772366400000,"Country":"IN"})");
    EXPECT_EQ(G::CountryName, "IN");
    // The country reply itself sends the welcome.
    EXPECT_EQ(client->queued.back(), HTTP_STATE::WELCOME_API);
    // After more than two further gaps the counts must still stand at one welcome and two country
    // requests.
    frames(600);
    EXPECT_EQ(std::count(client->queued.begin(), client->queued.end(), HTTP_STATE::WELCOME_API), 1);
    EXPECT_EQ(std::count(client->queued.begin(), client->queued.end(), HTTP_STATE::GET_COUNTRY), 2);
}

// Follows one reply into all the places it changes: the profile in memory and on disk, the cup and
// trophy tables, the matchmaking time and the flags that say the data has arrived.
TEST_F(ServerClientTest, AFullWelcomeAppliesProfileAndConfigurationThenSaysLoaded) {
    client->addHttpRequest(HTTP_STATE::WELCOME_API);
    answerLast(welcome(fullConfig(), "77"));  // a number becomes text
    EXPECT_TRUE(G::ServerDataLoaded);
    EXPECT_TRUE(HttpRequestHandler::isFirstTimeUser);
    EXPECT_EQ(HttpRequestHandler::GlobalVersion, 3);
    EXPECT_EQ(profile().userid, "77");
    // The quotes are part of the search, so a number 77 in the file would not pass.
    EXPECT_TRUE(engine::Files::read(PlayerProfile::FileName).value_or("").find("\"77\"") != std::string::npos);
    EXPECT_EQ(G::cupsGapHardCapWaitTime, 4);
    EXPECT_EQ(G::cupsSlabs, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(OfflineLevels::trophyWinSlabMax, (std::vector<int>{99, 999}));
    EXPECT_EQ(OfflineLevels::trophyLooseCount, (std::vector<int>{-3, -9}));
    EXPECT_FLOAT_EQ(G::OPPONENT_SEARCHING_TIME, 30);
    EXPECT_TRUE(G::CONFIG_RECIEVED);
    EXPECT_TRUE(logged("Config {"));
}

// A changed configuration, whether the welcome then counts as loaded, and a check that runs after
// the reply.
struct ConfigRow {
    const char* name;
    std::string config;
    bool loaded;
    std::function<void()> check;
};

// A bad key ends in one of three ways: the built-in value stays, the value is read as false, or
// reading stops there. A stop keeps what was applied before that key and leaves the later settings
// alone.
TEST_F(ServerClientTest, MissingAndMistypedConfigurationKeys) {
    auto without = [](const std::string& key) {
        auto j = nlohmann::ordered_json::parse(fullConfig());
        j.erase(key);
        return j.dump();
    };
    // The value is parsed as JSON, so the argument "2" with its quotes becomes a text and [1,2,3]
    // an array.
    auto with = [](const std::string& key, const std::string& value) {
        auto j = nlohmann::ordered_json::parse(fullConfig());
        j[key] = nlohmann::ordered_json::parse(value);
        return j.dump();
    };
    // Holds the built-in trophy tables, to compare with where the configuration must not have
    // changed them.
    const OfflineTrophyDefaults d;
    std::vector<ConfigRow> rows = {
        {"no win slabs: counts still replaced", without("trophyWinSlab"), true,
         [&] {
             // The ranges stay at their defaults while the three counts are taken over, so the
             // lengths differ, and the log says so.
             EXPECT_EQ(OfflineLevels::trophyWinSlabMin, d.winMin);
             EXPECT_EQ(OfflineLevels::trophyWinCount, (std::vector<int>{10, 20, 5}));
             EXPECT_TRUE(logged("Config trophyWin: 3 counts for 8 ranges"));
         }},
        {"six cup slabs", with("cupsSlabs", "[1,2,3,4,5,6]"), true,
         [] { EXPECT_EQ(G::cupsSlabs.size(), 6u); }},
        {"null array keeps the table", with("cupsGapAllowed", "null"), true,
         [] { EXPECT_EQ(G::cupsGapAllowed, (std::vector<int>{300, 500, 1500, 3500})); }},
        {"no ADS_ENABLE switches interstitials off", without("ADS_ENABLE"), true,
         [&] {
             // A missing switch does not keep its earlier value: it was on and ends up off.
             EXPECT_FALSE(G::TARVO_AD_ENABELED);
             EXPECT_TRUE(logged("Config ADS_ENABLE missing; read as false"));
         }},
        {"no version stops before the save", without("version"), false,
         [&] {
             // The user id is taken into memory before the version is read, and the profile file
             // is written after it, so a stop in between leaves the id set and no file.
             EXPECT_EQ(profile().userid, "77");
             EXPECT_FALSE(engine::Files::exists(PlayerProfile::FileName));
             EXPECT_TRUE(G::TARVO_AD_ENABELED);
         }},
        {"no matchmaking times keep the built-in ones", without("OPPONENT_SEARCHING_TIME"), true,
         [&] {
             EXPECT_FLOAT_EQ(G::OPPONENT_SEARCHING_TIME, 40);
             EXPECT_TRUE(logged("Config OPPONENT_SEARCHING_TIME missing; keeps 40"));
         }},
        {"no bot times keep the built-in ones",
         [&] {
             // Two keys have to go, so one is removed by the helper and the other from its result.
             // The lambda is called on the spot and yields the text for the row.
             auto j = nlohmann::ordered_json::parse(without("OPPONENT_BOAT_TIME_MIN"));
             j.erase("OPPONENT_BOAT_TIME_MAX");
             return j.dump();
         }(),
         true,
         [&] {
             EXPECT_FLOAT_EQ(G::OPPONENT_BOAT_TIME_MIN, 17);
             EXPECT_FLOAT_EQ(G::OPPONENT_BOAT_TIME_MAX, 23);
             EXPECT_TRUE(logged("Config OPPONENT_BOAT_TIME_MIN missing; keeps 17"));
         }},
        {"version as text stops", with("version", R"("2")"), false, [] {}},
        {"loss slabs not an array stop at that key", with("trophyLooseSlab", "5"), false,
         [&] {
             // The win counts come before the faulty key and are applied. The loss slabs and the
             // searching time come at or after it and keep their built-in values.
             EXPECT_EQ(OfflineLevels::trophyWinCount, (std::vector<int>{10, 20, 5}));
             EXPECT_EQ(OfflineLevels::trophyLooseSlabMin, d.looseMin);
             EXPECT_FLOAT_EQ(G::OPPONENT_SEARCHING_TIME, 40);
         }},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row must start from the built-in values, because a setting left by an earlier row
        // would look like one that was kept. The profile file goes as well, since one row checks
        // that none was written.
        G::ResetStatics();
        OfflineLevels::ResetTrophyTables();
        engine::Files::remove(PlayerProfile::FileName);
        PlayerProfile::instance.reset();
        logLines.clear();
        client->addHttpRequest(HTTP_STATE::WELCOME_API);
        answerLast(welcome(row.config));
        EXPECT_EQ(G::ServerDataLoaded, row.loaded);
        row.check();
    }
}

// A refusal changes nothing: ads stay on, analytics stay off and the user id remains "-1".
TEST_F(ServerClientTest, ARefusedWelcomeKeepsTheDefaults) {
    client->addHttpRequest(HTTP_STATE::WELCOME_API);
    answerLast(R"({"Result":"Fail","Error":"down"})");
    EXPECT_FALSE(G::ServerDataLoaded);
    EXPECT_TRUE(G::TARVO_AD_ENABELED);
    EXPECT_FALSE(G::TARVO_ANALYTICS_ENABELED);
    EXPECT_EQ(profile().userid, "-1");
}

// Fills the log from both sides, with a whole save in a request and the secret echoed in a reply,
// then searches the joined lines for the secret and the Google id.
TEST_F(ServerClientTest, NeitherTheSecretNorAWholeSaveReachesTheLog) {
    profile().userid = "42";
    profile().google_id = "g-secret-id";
    loadLikeStartUp();
    // Goes round the eight slots of one deck five times with types 1 to 20, so the deck is filled
    // before the save is sent.
    for (int i = 0; i < 40; ++i) G::SetRMSBattleDeck(1, i % 8, static_cast<EnemyType>(1 + i % 20));
    client->addHttpRequest(HTTP_STATE::STORE_DATA_API);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    client->addHttpRequest(HTTP_STATE::GET_COUNTRY);
    answerLast(std::string(R"({"Country":"IN","echo":")") + Secret + "\"}");
    std::string all;
    for (const auto& l : logLines) {
        all += l + "\n";
        // The 120 extra bytes leave room for the words around a shortened body.
        EXPECT_LE(l.size(), ServerLog::MaxBytes + 120) << l.substr(0, 80);
    }
    EXPECT_EQ(all.find(Secret), std::string::npos);
    EXPECT_EQ(all.find("g-secret-id"), std::string::npos);
    // Shows that the request was logged at all; an empty log would pass the two searches above.
    EXPECT_NE(all.find("ApiRequest state STORE_DATA_API"), std::string::npos);
}

// While the user id is still unknown an identity update would carry "-1", so it is held. The
// welcome's reply brings "88" and lets it go with that id.
TEST_F(ServerClientTest, AnIdentityUpdateBeforeTheWelcomeWaitsForTheServerId) {
    profile().mode = "Google";
    profile().google_id = "g-7";
    client->addHttpRequest(HTTP_STATE::WELCOME_API);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    EXPECT_EQ(sentCount(), 1u);
    EXPECT_TRUE(logged("UPDATE_PROFILE_GOOGLE_ID held"));
    answerLast(welcome(fullConfig(), R"("88")"));
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_EQ(client->queued.back(), HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    EXPECT_NE(sent(1).body.find(R"("userId":"88")"), std::string::npos);
}

// While one store is open, later stores and updates wait, and the waiting stores merge into one.
// Three pairs are queued here, yet a single request is out until the first reply comes.
TEST_F(ServerClientTest, OneStoreInFlightAndTheNewestSaveGoesOutNextWithItsUpdate) {
    profile().userid = "42";
    loadLikeStartUp();
    client->addHttpRequest(HTTP_STATE::STORE_DATA_API);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
    G::MY_COINS = 111;
    client->addHttpRequest(HTTP_STATE::STORE_DATA_API);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
    G::MY_COINS = 222;
    client->addHttpRequest(HTTP_STATE::STORE_DATA_API);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
    EXPECT_EQ(client->queued, (std::vector<HTTP_STATE>{HTTP_STATE::STORE_DATA_API}));
    // The reply to the first store releases an update and then the next store, which gives the
    // order store, update, store.
    network.answer(0, R"({"Result":"OK"})");
    EXPECT_EQ(client->queued, (std::vector<HTTP_STATE>{HTTP_STATE::STORE_DATA_API, HTTP_STATE::UPDATE_PROFILE_GAMEDATA,
                                                       HTTP_STATE::STORE_DATA_API}));
    // Index 2 is that second store. It holds 222, the coins at the last call, so the save with 111
    // is skipped.
    auto item = nlohmann::json::parse(sent(2).body)["data"][0];
    auto text = CloudCopyBody::Decode(item["data"].get<std::string>(), std::nullopt);
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["MY_COINS"], 222);
    failLast();  // a failed store still lets its update go
    EXPECT_EQ(client->queued.back(), HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
}

// A feedback the server never confirmed is sent again at the next start, after the welcome, until
// an OK comes; only then does its text leave the preferences.
TEST_F(ServerClientTest, AnUnconfirmedFeedbackGoesOutAgainAtTheNextStartUntilTheServerTakesIt) {
    PlayerProfileManager::PlayerFeedbackMessage("the <b>%s</b> button");
    PlayerProfileManager::FeedbackUnsent(true);
    // The tags and the %s must arrive as typed; treating the message as a format string or as
    // markup would change this body.
    const std::string feedbackBody = Head + R"(,"userId":"77","message":"the <b>%s</b> button"})";
    // Each pass plays one start of the game: refused, timed out, then accepted. "timeout" is just
    // a marker for failLast(), not a body.
    for (const char* reply : {R"({"Result":"Fail","Error":"busy"})", "timeout", R"({"Result":"OK"})"}) {
        SCOPED_TRACE(reply);
        client->addHttpRequest(HTTP_STATE::WELCOME_API);
        answerLast(welcome(fullConfig()));
        // Nothing in the test asks for the feedback again; the reply to the welcome sends it.
        ASSERT_EQ(client->queued.back(), HTTP_STATE::FEEDBACK_API);
        EXPECT_EQ(sent(sentCount() - 1).body, feedbackBody);
        if (std::string(reply) == "timeout") failLast();
        else answerLast(reply);
        // Just the OK reply clears the mark and removes the stored text; after the other two both
        // must still be there for the next pass.
        const bool taken = std::string(reply).find("OK") != std::string::npos;
        EXPECT_EQ(PlayerProfileManager::FeedbackUnsent(), !taken);
        EXPECT_EQ(engine::Prefs::hasKey("PlayerFeedbackMessage"), !taken);
    }
    // Confirmed: the next start sends nothing more.
    client->addHttpRequest(HTTP_STATE::WELCOME_API);
    // The welcome stays the last request, so no feedback followed it.
    answerLast(welcome(fullConfig()));
    EXPECT_EQ(client->queued.back(), HTTP_STATE::WELCOME_API);
}

// The OK belongs to "first", but the stored text is "second" by then. Clearing the mark on any OK
// would lose the newer message, so it stays marked as unsent.
TEST_F(ServerClientTest, AnOkForAnOlderFeedbackLeavesANewerOneWaiting) {
    profile().userid = "77";
    PlayerProfileManager::PlayerFeedbackMessage("first");
    PlayerProfileManager::FeedbackUnsent(true);
    client->addHttpRequest(HTTP_STATE::FEEDBACK_API);
    PlayerProfileManager::PlayerFeedbackMessage("second");
    answerLast(R"({"Result":"OK"})");
    EXPECT_TRUE(PlayerProfileManager::FeedbackUnsent());
    EXPECT_EQ(engine::Prefs::getString("PlayerFeedbackMessage", ""), "second");
}
