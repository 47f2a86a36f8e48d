// The end of an online match played by two headless kolvane processes matched in a friend room on
// the built room server: a castle falls, a player pauses and comes back, a result is decided while
// one is away, the opponent quits, and both play again. Scripts drive each game as a player would
// (pause, resume, the Retry and Rematch buttons); a developer step fells the castle, and another
// writes each side's outcome into the match summary the test reads.
#include <gtest/gtest.h>

#include <string>

#include "FriendRoomScripts.h"
#include "GameProcess.h"
#include "KolvaneRun.h"
#include "tests/platform_room/RoomServerProcess.h"

namespace {
using nlohmann::json;
using FriendRoomScripts::at;

bool has(const json& s, const std::string& step) { return GameProcess::stepTime(s, step) >= 0; }
int count(const json& s, const std::string& step) {
    int n = 0;
    if (s.is_object() && s.contains("steps"))
        for (auto& e : s["steps"]) n += e["step"] == step;
    return n;
}

const char* Retry = "click Canvas/ReconnectPanel/Box/btnRetry";
const char* Rematch = "click Canvas/MenuWinLose/Buttons/btnNext";

class MatchEndGames : public ::testing::Test {
protected:
    json a, b;
    std::string outA, outB;
    // Each script is timed from the start of its game; the battle is under way by 18 s. `end`: when
    // both note their outcome and quit.
    void play(const std::string& name, const std::string& battleA, const std::string& battleB, double end) {
        std::string dir = KolvaneRun::tempDir("match-end-" + name);
        RoomServerProcess server(std::string(KR_BIN_DIR) + "/kolvane-room-server", dir + "/server.log");
        ASSERT_GT(server.port, 0) << "the room server printed no port";
        const std::string code = "246801";
        const std::string tail = at(end, "call noteResult") + at(end + 0.3, "quit");
        json settings = {{"serverConfig", {{"OPPONENT_SEARCHING_TIME", 90.0}, {"OPPONENT_BOAT_TIME_MIN", 88.0}, {"OPPONENT_BOAT_TIME_MAX", 89.0}}}};
        GameProcess ga(dir, "a", server.port, settings, FriendRoomScripts::Create() + battleA + tail,
                       {{"MY_PLAY_WITH_FRIEND_ROOM_CODE", std::stoi(code)}});
        GameProcess gb(dir, "b", server.port, settings, FriendRoomScripts::Join(code, 10.5) + battleB + tail);
        ga.start(end + 5, 8);
        gb.start(end + 5, 9);
        for (GameProcess* g : {&ga, &gb}) {
            ASSERT_TRUE(g->wait(end + 30)) << g->dir << " did not end\n" << g->log();
            EXPECT_EQ(g->exitCode, 0) << g->log();
        }
        a = ga.summary();
        b = gb.summary();
        outA = ga.out();
        outB = gb.out();
        ASSERT_TRUE(a.is_object() && a.contains("result")) << a.dump() << "\n" << ga.log().substr(0, 4000);
        ASSERT_TRUE(b.is_object() && b.contains("result")) << b.dump() << "\n" << gb.log().substr(0, 4000);
        ASSERT_EQ(a["room"], code);
        ASSERT_EQ(a["master"], true);
        ASSERT_EQ(b["master"], false);
    }
    static const json& r(const json& s) { return s["result"]; }
};

// A also sends a chat message before the castle falls; B sees it in the opponent's bubble.
TEST_F(MatchEndGames, TheCastleFallsAndBothAgreeOnTheResultAndTheStoredProperties) {
    const std::string chat = at(18.6, "click Canvas/MenuChat/BtnChat") + at(19.0, "click Canvas/MenuChat/SelectSmiles/Panel/BtnWow") +
                             at(19.4, "screenshot chat.png");
    play("castle", chat + at(20, "call fellOpponentCastle") + at(24.5, "screenshot result.png"),
         at(19.6, "dump Canvas/MenuChat") + at(19.7, "screenshot chat.png") + at(24.5, "screenshot result.png"), 25);
    EXPECT_NE(outB.find("TxtWowEnemy active=true"), std::string::npos) << outB.substr(0, 4000);
    EXPECT_TRUE(r(a)["over"]);
    EXPECT_TRUE(r(b)["over"]);
    EXPECT_EQ(r(a)["heroWin"], true) << a.dump();
    EXPECT_EQ(r(b)["heroWin"], false) << b.dump();
    EXPECT_EQ(r(a)["hero"], 3);
    EXPECT_EQ(r(b)["enemy"], 3);
    EXPECT_EQ(r(a)["enemy"], r(b)["hero"]);
    EXPECT_TRUE(r(a)["screen"]);
    EXPECT_TRUE(r(b)["screen"]);
    // Both screens wrote for their reader: either write says A 3, B 0.
    for (const json* s : {&a, &b}) {
        const json& p = r(*s)["props"];
        EXPECT_EQ(p["WIN_LOOSE_OCCURED"], true) << p.dump();
        EXPECT_TRUE((p["HERO_STAR_COUNT"] == 0 && p["ENEMY_STAR_COUNT"] == 3) ||
                    (p["HERO_STAR_COUNT"] == 3 && p["ENEMY_STAR_COUNT"] == 0)) << p.dump();
    }
}

TEST_F(MatchEndGames, ACleanDisconnectAndReturnKeepsTheBattleGoing) {
    play("pause", "", at(19, "pause") + at(19.1, "resume") + at(21, Retry), 27);
    EXPECT_TRUE(has(b, "disconnected")) << b.dump();
    EXPECT_TRUE(has(b, "rejoined")) << b.dump();
    EXPECT_TRUE(has(b, "sent AreYouThere"));
    EXPECT_TRUE(has(b, "got YesIAmHere")) << b.dump();
    EXPECT_FALSE(has(b, "forfeit"));
    EXPECT_FALSE(r(a)["over"]);
    EXPECT_FALSE(r(b)["over"]);
    EXPECT_TRUE(has(a, "Opponent left")) << a.dump();
    EXPECT_TRUE(has(a, "Opponent Joined")) << a.dump();
    // B's own hero and towers came back hidden, each until its state arrived from A.
    int resynced = 0;
    for (auto& e : b["steps"]) {
        const std::string step = e["step"];
        if (step.rfind("resync hidden ", 0) != 0) continue;
        ++resynced;
        EXPECT_TRUE(has(b, "ReceivedPosition " + step.substr(14))) << step << " " << b.dump();
    }
    EXPECT_GE(resynced, 2) << b.dump();
}

TEST_F(MatchEndGames, AResultDecidedWhileAwayIsRestoredOnReturnWithoutARematch) {
    play("away", at(21, "call fellOpponentCastle"), at(19, "pause") + at(19.1, "resume") + at(27, Retry), 33);
    EXPECT_EQ(r(a)["heroWin"], true) << a.dump();
    EXPECT_EQ(r(a)["hero"], 3);
    EXPECT_TRUE(has(b, "rejoined")) << b.dump();
    EXPECT_TRUE(has(b, "result restored")) << b.dump();
    EXPECT_FALSE(has(b, "sent AreYouThere"));
    EXPECT_EQ(r(b)["heroWin"], false);
    EXPECT_EQ(r(b)["enemy"], 3);
    EXPECT_TRUE(r(b)["screen"]);
    EXPECT_TRUE(r(b)["rematchOff"]);
}

TEST_F(MatchEndGames, WhenTheOpponentQuitsTheReturnFindsNoRoomAndForfeitsANilNilMatch) {
    play("quit", at(21, "quit"), at(19, "pause") + at(19.1, "resume") + at(24, Retry), 29);
    EXPECT_TRUE(has(b, "joinFailed 32758")) << b.dump();
    EXPECT_TRUE(r(b)["over"]);
    EXPECT_EQ(r(b)["heroWin"], false);
    EXPECT_EQ(r(b)["enemy"], 3);
    EXPECT_EQ(r(b)["selfHealth"], 0);
}

TEST_F(MatchEndGames, ARematchReloadsTheBattleOnceInTheSameRoom) {
    play("rematch", at(20, "call fellOpponentCastle") + at(25, Rematch), at(25.4, Rematch), 33);
    for (json* s : {&a, &b}) {
        EXPECT_EQ(count(*s, "GameReStart"), 1) << s->dump();
        EXPECT_EQ(count(*s, "scene 2"), 2) << "the first battle and the rematch";
        EXPECT_EQ(r(*s)["roomName"], "246801");
        EXPECT_EQ(r(*s)["props"]["WIN_LOOSE_OCCURED"], false) << s->dump();
        EXPECT_EQ(r(*s)["props"]["HERO_STAR_COUNT"], 0);
        EXPECT_FALSE(r(*s)["over"]);
    }
}

}  // namespace
