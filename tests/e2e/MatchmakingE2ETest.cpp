// Whole games against the built room server: two (or three) headless kolvane processes, each with
// its own data folder, reading the match summary each prints as it ends. The match state lives in
// process-wide statics, so every player is a process of its own.
#include <gtest/gtest.h>

#include <chrono>

#include "FriendRoomScripts.h"
#include "GameProcess.h"
#include "KolvaneRun.h"
#include "tests/platform_room/RoomServerProcess.h"

namespace {
using nlohmann::json;

// The home screen shows at 8 s of game time; the clicks follow it.
const std::string RandomMatch =
    "at 8.5 click Canvas/MenuBattle/BtnOnline\nat 8.7 click Canvas/MenuOnlineBattleDeck/Panel/BtnBattle\n";
// Bot times: search 40 s, the bot after 40 - U[min, max] seconds in a room.
json botAfter(double min, double max) {
    return {{"serverConfig", {{"OPPONENT_SEARCHING_TIME", 40.0}, {"OPPONENT_BOAT_TIME_MIN", min}, {"OPPONENT_BOAT_TIME_MAX", max}}}};
}

bool has(const json& s, const std::string& step) { return GameProcess::stepTime(s, step) >= 0; }

class MatchmakingE2E : public ::testing::Test {
protected:
    std::string dir;
    std::unique_ptr<RoomServerProcess> server;
    std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();

    void SetUp() override {
        dir = KolvaneRun::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server = std::make_unique<RoomServerProcess>(std::string(KR_BIN_DIR) + "/kolvane-room-server", dir + "/server.log");
        ASSERT_GT(server->port, 0) << "the room server printed no port";
    }
    void TearDown() override {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_LT(wall, 60.0) << "the run took too long";
    }
    static void finish(GameProcess& g) {
        ASSERT_TRUE(g.wait(40)) << g.dir << " did not end\n" << g.log();
        ASSERT_EQ(g.exitCode, 0) << g.log();
        ASSERT_TRUE(g.summary().is_object()) << "no summary from " << g.dir << "\n" << g.log();
    }
};
}  // namespace

// Close trophies: the second searcher joins the first one's room; profiles cross; both load the
// battle with the creator as master on the left and the same background.
TEST_F(MatchmakingE2E, TwoSearchersMeetExchangeProfilesAndStartTogether) {
    GameProcess a(dir, "a", server->port, botAfter(20, 21), RandomMatch);
    GameProcess b(dir, "b", server->port, botAfter(20, 21), RandomMatch);
    a.start(17, 1);
    ASSERT_TRUE(a.waitForLog("matchmaking : joined room", 20)) << a.log();
    b.start(12, 2);
    finish(a);
    finish(b);
    json sa = a.summary(), sb = b.summary();
    EXPECT_EQ(sa["room"], sb["room"]);
    EXPECT_EQ(sa["room"].get<std::string>().size(), 44u);
    EXPECT_TRUE(has(sa, "joinedRoom 1")) << sa.dump();
    EXPECT_TRUE(has(sb, "joinedRoom 2")) << sb.dump();
    // The handshake, in order: joiner sends, creator answers, the joiner starts both.
    for (const char* s : {"got sendPlayerData", "sent receivedPlayerData", "got OnGameStart", "GameStar", "scene 2"})
        EXPECT_TRUE(has(sa, s)) << s << " " << sa.dump();
    for (const char* s : {"sent sendPlayerData", "got receivedPlayerData", "sent OnGameStart", "got OnGameStart",
                          "GameStar", "scene 2"})
        EXPECT_TRUE(has(sb, s)) << s << " " << sb.dump();
    EXPECT_LT(GameProcess::stepTime(sb, "sent sendPlayerData"), GameProcess::stepTime(sb, "got receivedPlayerData"));
    for (const json* s : {&sa, &sb}) {
        EXPECT_NEAR(GameProcess::stepTime(*s, "GameStar") - GameProcess::stepTime(*s, "got OnGameStart"), 1.0, 0.05);
        EXPECT_FALSE(has(*s, "bot")) << s->dump();
        EXPECT_EQ((*s)["bot"], false);
    }
    EXPECT_NE(sa["own"], sb["own"]) << "the two players should differ";
    EXPECT_EQ(sa["opponent"], sb["own"]);
    EXPECT_EQ(sb["opponent"], sa["own"]);
    EXPECT_EQ(sa["master"], true);
    EXPECT_EQ(sb["master"], false);
    EXPECT_EQ(sa["side"], "left");
    EXPECT_EQ(sb["side"], "right");
    EXPECT_EQ(sa["background"], sb["background"]);
}

// Nobody comes: after the configured 1 to 2 s in the room the search turns into a bot match with a
// made-up opponent drawn from the player's own record.
TEST_F(MatchmakingE2E, AloneInARoomTheBotMatchStartsWithAMadeUpOpponent) {
    GameProcess c(dir, "c", server->port, botAfter(38, 39), RandomMatch);
    c.start(14, 3);
    finish(c);
    json s = c.summary();
    double joined = GameProcess::stepTime(s, "joinedRoom 1"), bot = GameProcess::stepTime(s, "bot");
    ASSERT_GE(joined, 0) << s.dump();
    ASSERT_GE(bot, 0) << s.dump();
    EXPECT_GE(bot - joined, 1.0 - 0.03);
    EXPECT_LE(bot - joined, 2.0 + 0.03);
    EXPECT_GT(GameProcess::stepTime(s, "scene 3"), bot + 1.9);
    EXPECT_GT(GameProcess::stepTime(s, "scene 2"), GameProcess::stepTime(s, "scene 3"));
    EXPECT_FALSE(has(s, "scene 1")) << "the disconnect of the bot start went home: " << s.dump();
    EXPECT_EQ(s["bot"], true);
    const json& own = s["own"];
    const json& o = s["opponent"];
    int M = own["cups"], T = own["games"], H = own["highest"];
    EXPECT_GE(o["cups"].get<int>(), M);
    EXPECT_LT(o["cups"].get<int>(), M + 50);
    EXPECT_EQ(o["name"].get<std::string>().rfind("Guest ", 0), 0u) << o.dump();
    EXPECT_GE(o["photo"].get<int>(), 1);
    EXPECT_LE(o["photo"].get<int>(), 8);
    EXPECT_LT(o["games"].get<int>(), T + 50);
    EXPECT_LT(o["highest"].get<int>(), H + 50);
    EXPECT_EQ(o["url"], "");
    EXPECT_EQ(o["bg"], T % 2);
}

// Friends meet in the code's room without a bot; a third player with the same code finds the room
// closed (32764) and its search ends.
TEST_F(MatchmakingE2E, FriendCodesMeetAndAThirdWithTheSameCodeIsTurnedAway) {
    const std::string code = "246810";
    json codePref = {{"MY_PLAY_WITH_FRIEND_ROOM_CODE", std::stoi(code)}};
    // Short bot times: a friend room must never fall back to a bot.
    GameProcess d(dir, "d", server->port, botAfter(38, 39), FriendRoomScripts::Create(), codePref);
    GameProcess e(dir, "e", server->port, botAfter(38, 39), FriendRoomScripts::Join(code));
    GameProcess f(dir, "f", server->port, botAfter(38, 39), FriendRoomScripts::Join(code));
    // The room's two stay long enough for a slow start of the next game on a busy machine: the
    // third must find the room full, not gone.
    d.start(30, 4);
    ASSERT_TRUE(d.waitForLog("matchmaking : joined room " + code, 20)) << d.log();
    e.start(24, 5);
    ASSERT_TRUE(e.waitForLog("scene 2 : online battle", 30)) << e.log();
    f.start(12, 6);
    finish(d);
    finish(e);
    finish(f);
    json sd = d.summary(), se = e.summary(), sf = f.summary();
    EXPECT_EQ(sd["room"], code);
    EXPECT_EQ(se["room"], code);
    for (const json* s : {&sd, &se}) {
        EXPECT_TRUE(has(*s, "GameStar")) << s->dump();
        EXPECT_TRUE(has(*s, "scene 2")) << s->dump();
        EXPECT_FALSE(has(*s, "bot")) << s->dump();
        EXPECT_EQ((*s)["friend"], true);
    }
    EXPECT_EQ(sd["opponent"], se["own"]);
    EXPECT_EQ(sd["master"], true);
    EXPECT_TRUE(has(sf, "joinFailed 32764")) << sf.dump();
    EXPECT_TRUE(has(sf, "disconnectPhoton")) << sf.dump();
    EXPECT_GT(GameProcess::stepTime(sf, "scene 1"), GameProcess::stepTime(sf, "disconnectPhoton")) << sf.dump();
    EXPECT_FALSE(has(sf, "GameStar")) << sf.dump();
}
