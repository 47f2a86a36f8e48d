/*
 * Checks how the game starts, keeps time and compares versions. Start-up reads preferences, then
 * the saved game, then queues the request for server time; until a reply arrives, timers may count
 * down but not finish. The focus tests follow the same state through losing and regaining focus
 * and quitting. Later tests take the parts one by one: remaining time, the corrected clock, date
 * texts, unreadable timer starts and the forced-update decision.
 */
#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "core/Util.h"
#include "core/VersionText.h"
#include "platform/engine/Settings.h"

using G = GloalConstants;
using namespace std::chrono_literals;

namespace {
// Dereferences the result without a check, so pass only texts that are known to parse.
DateTimeText::Instant at(const char* iso) { return *DateTimeText::Parse(iso); }
}  // namespace

class GameDataStartupTest : public SaveGameTest {
protected:
    void SetUp() override {
        SaveGameTest::SetUp();
        gc = std::make_unique<GloalConstants>();  // no sheets yet: the start-up loads them
        gc->awake();
    }
};

TEST_F(GameDataStartupTest, StartUpReadsPrefsThenTheSavedGameThenAsksForServerTime) {
    // The request handler has to be awake before start runs, because the test reads the start-up
    // requests from its queue.
    HttpRequestHandler client;
    client.awake();
    engine::Prefs::setInt("LANGUAGE_TYPE", 9);
    engine::Prefs::setInt("SHOW_POPUP_HEALTH_25_PER", 2);
    G::IS_PAUSE = true;
    gc->start();
    EXPECT_FALSE(G::IS_PAUSE);
    EXPECT_EQ(G::SHOW_POPUP_HEALTH_25_PER, 2);
    EXPECT_EQ(G::LANGUAGE_TYPE, 0);
    EXPECT_EQ(engine::Prefs::getInt("LANGUAGE_TYPE", -1), 9);  // read as English, not rewritten
    EXPECT_EQ(G::GetMyXpLevel(), 1);
    EXPECT_EQ(G::MY_XP_COUNT, 1);
    EXPECT_TRUE(engine::Files::exists(SaveGame::FileName));
    EXPECT_EQ(nlohmann::json::parse(*engine::Files::read(SaveGame::FileName))["MY_XP_COUNT"], 1);
    int code = G::MY_PLAY_WITH_FRIEND_ROOM_CODE;
    EXPECT_GE(code, 100000);
    EXPECT_LE(code, 999998);
    EXPECT_EQ(engine::Prefs::getInt("MY_PLAY_WITH_FRIEND_ROOM_CODE", 0), code);
    // time first, then the country; server time known once the reply is in
    EXPECT_EQ(client.queued, (std::vector<HTTP_STATE>{HTTP_STATE::GET_TARVO_CURRENT_TIME, HTTP_STATE::GET_COUNTRY}));
    EXPECT_FALSE(G::IsServerTimeAvailable());
    // Answers the first queued request. 1772366400000 ms is 2026-03-01 12:00:00 UTC, the time
    // expected in the log line below.
    network.answer(0, R"({"Time":1772366400000,"Country":"IN"})");
    EXPECT_TRUE(G::IsServerTimeAvailable());
    EXPECT_TRUE(G::loadedGameData);
    EXPECT_TRUE(G::Inited);
    EXPECT_TRUE(logged("======== server : Diff 2026-03-01T12:00:00Z"));
}

TEST_F(GameDataStartupTest, TheSavedGameIsReadOncePerRun) {
    gc->start();
    int code = G::MY_PLAY_WITH_FRIEND_ROOM_CODE;
    // The setter adds to the balance: 900 makes it 1000, as checked below. The sum exists only in
    // memory, so a second read of the file would lose it.
    G::SetMyCoins(900);  // not saved by the setter
    // A second game-data object (the next scene's) neither re-reads the file nor replaces the lists.
    GloalConstants second;
    second.awake();
    second.start();
    EXPECT_EQ(G::instance, gc.get());
    EXPECT_EQ(G::MY_COINS, 1000);
    EXPECT_EQ(G::MY_PLAY_WITH_FRIEND_ROOM_CODE, code);
    EXPECT_TRUE(logged("game data already loaded"));
}

// Losing focus saves the game and drops the server time; regaining it asks for the time again. The
// time stays unknown at the end because no reply is given here.
TEST_F(GameDataStartupTest, FocusLossSavesAndEveryFocusChangeForgetsServerTime) {
    HttpRequestHandler client;
    client.awake();
    gc->start();
    G::MY_COINS = 4321;
    gc->onApplicationFocus(false);
    EXPECT_FALSE(G::SERVER_TIME_SET);
    EXPECT_FALSE(HttpRequestHandler::GameHasFocus);
    EXPECT_EQ(nlohmann::json::parse(*engine::Files::read(SaveGame::FileName))["MY_COINS"], 4321);
    // Set so that the check below shows the request being queued on return of focus even while
    // this flag is on.
    HttpRequestHandler::WaitFor5Sec = true;
    gc->onApplicationFocus(true);
    EXPECT_TRUE(HttpRequestHandler::GameHasFocus);
    // asked again at once
    ASSERT_FALSE(client.queued.empty());
    EXPECT_EQ(client.queued.back(), HTTP_STATE::GET_TARVO_CURRENT_TIME);
    EXPECT_FALSE(G::SERVER_TIME_SET);
    G::MY_COINS = 1;
    gc->onApplicationQuit();
    EXPECT_EQ(nlohmann::json::parse(*engine::Files::read(SaveGame::FileName))["MY_COINS"], 1);
}

// Mind the units: startedAgo is in milliseconds, required and expected are in seconds.
struct TimerCase {
    const char* name;
    int startedAgo;
    double required;
    bool serverTime;
    int64_t expected;
};

class TimerRuleTest : public SaveGameTest, public ::testing::WithParamInterface<TimerCase> {};

// A timer of 300 s started 100 s ago has 200 s left with or without server time. A timer of 90 s
// gives -10 with server time, but its full 90 without it, so being offline can't complete it.
TEST_P(TimerRuleTest, WholeSecondsLeftAndNeverDoneWithoutServerTime) {
    const auto& c = GetParam();
    if (c.serverTime) G::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow()));
    auto start = G::GetSeverTime() - std::chrono::milliseconds(static_cast<int64_t>(c.startedAgo));
    EXPECT_EQ(G::GetTimeRemaning(start, c.required), c.expected);
}

// The last two rows cover the edge: 299.5 s of 300 have passed, and the half second left is cut to
// 0. Zero would count as done, so without server time the full 300 comes back instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerRuleTest,
    ::testing::Values(TimerCase{"Running", 100000, 300, true, 200}, TimerCase{"RunningNoServer", 100000, 300, false, 200},
                      TimerCase{"Expired", 100000, 90, true, -10}, TimerCase{"ExpiredNoServer", 100000, 90, false, 90},
                      TimerCase{"UnderASecondLeftNoServer", 299500, 300, false, 300},
                      TimerCase{"UnderASecondLeft", 299500, 300, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveGameTest, OfflineMeansNoServerTimeEvenAfterAReply) {
    G::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow()));
    // The reply has already set the time, yet being offline overrides it. 100 s of 90 have passed,
    // and the timer still reports 90 rather than -10.
    HttpRequestHandler::DeviceOnline = false;
    EXPECT_FALSE(G::IsServerTimeAvailable());
    EXPECT_EQ(G::GetTimeRemaning(G::GetSeverTime() - 100s, 90), 90);
}

TEST_F(SaveGameTest, ServerClockAheadMovesTheCorrectedClock) {
    auto device = DateTimeText::DeviceNow();
    // A server one hour ahead is stored as a difference of 3600 s, which GetSeverTime adds to the
    // device clock. getSystemCurrentMillis below leaves the difference out.
    G::SetServerTime(DateTimeText::ToMillis(device + 3600s));
    EXPECT_DOUBLE_EQ(G::TIME_DIFF_GLOBAL_AND_LOCAL, 3600.0);
    EXPECT_EQ(G::GetSeverTime(), device + 3600s);
    EXPECT_EQ(G::GetTimeRemaning(G::GetSeverTime(), 300), 300);
    // milliseconds from 1970-01-01 00:00:01 UTC
    EXPECT_EQ(Util::getCurrentMillis(), DateTimeText::ToMillis(device + 3600s) - 1000);
    EXPECT_EQ(Util::getSystemCurrentMillis(), DateTimeText::ToMillis(device) - 1000);
}

TEST(DateTimeText, WritesIsoUtcAndReadsIsoAndOlderForms) {
    auto t = at("2026-02-03T04:05:06Z");
    EXPECT_EQ(DateTimeText::Format(t), "2026-02-03T04:05:06Z");
    // 06:05:06 at two hours ahead of UTC is 04:05:06 UTC, the same instant as above.
    EXPECT_EQ(DateTimeText::Parse("2026-02-03T06:05:06+02:00"), t);
    EXPECT_EQ(DateTimeText::Parse("2026-02-03T04:05:06.250Z"), t + 250ms);
    // older saves: local calendar readings in the general format
    auto legacy = DateTimeText::Parse("2/3/2026 4:05:06 PM");
    ASSERT_TRUE(legacy);
    std::time_t secs = DateTimeText::ToMillis(*legacy) / 1000;
    std::tm local{};
    // The older form carries no zone and is read as local time, so it is checked in local time too
    // and holds in whatever zone the test runs. Month 1 is February, as tm_mon counts from 0, so
    // the month comes first in the text.
    localtime_r(&secs, &local);
    EXPECT_EQ(local.tm_hour, 16);
    EXPECT_EQ(local.tm_mday, 3);
    EXPECT_EQ(local.tm_mon, 1);
    EXPECT_TRUE(DateTimeText::Parse("02/03/2026 16:05:06"));
    EXPECT_TRUE(DateTimeText::Parse("2026-02-03 16:05:06"));
    // Covers a day that doesn't exist, an ISO text without a zone, a month 13 and extra characters
    // after a valid text.
    for (const char* bad : {"", "yesterday", "2026-02-30T00:00:00Z", "2026-02-03T04:05:06", "13/45/2026 1:00:00",
                            "2026-02-03T04:05:06Zjunk"})
        EXPECT_FALSE(DateTimeText::Parse(bad)) << bad;
}

TEST_F(SaveGameTest, AnUnreadableTimerStartRestartsTheTimerInsteadOfCompletingIt) {
    G::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow()));
    // The start falls back to the present, so the full 300 s remain. A very old default would make
    // the timer look long finished.
    auto start = G::ReadTimerStart("31.12.2025 ??");
    EXPECT_EQ(G::GetTimeRemaning(start, 300), 300);
    EXPECT_TRUE(logged("unreadable; the timer restarts now"));
}

TEST_F(SaveGameTest, VersionsCompareAsVersionsNotDecimals) {
    engine::Settings::setString("appVersion", "1.5");
    engine::Prefs::setString("VersionOnServer", "1.6");
    EXPECT_TRUE(G::IsForceUpdate());
    engine::Prefs::setString("VersionOnServer", "1.5");
    EXPECT_FALSE(G::IsForceUpdate());
    // As decimals 1.10 would be less than 1.9 and force an update. Compared part by part, 10 is
    // greater than 9, so none is needed.
    engine::Settings::setString("appVersion", "1.10");
    engine::Prefs::setString("VersionOnServer", "1.9");
    EXPECT_FALSE(G::IsForceUpdate());
    engine::Prefs::setString("VersionOnServer", "1.11");
    EXPECT_TRUE(G::IsForceUpdate());
    // an unreadable text keeps the last good one
    engine::Prefs::setString("VersionOnServer", "1,12");
    EXPECT_TRUE(G::IsForceUpdate());
    EXPECT_TRUE(logged("Error: on Version code not correct please chage"));
    G::setVersionOnServer(1.6);
    EXPECT_EQ(engine::Prefs::getString("VersionOnServer"), "1.6");
    EXPECT_TRUE(G::CONFIG_RECIEVED);
    // Zero is not stored: the 1.6 written just before remains.
    G::setVersionOnServer(0);
    EXPECT_EQ(engine::Prefs::getString("VersionOnServer"), "1.6");
    EXPECT_EQ(VersionText::Parse("1..2"), std::nullopt);
}
