// The end of an online match played by two headless kolvane processes matched in a friend room on
// the built room server: a castle falls (with a chat message crossing first), and a player pauses
// and comes back. Scripts drive each game as a player would (pause, resume, the Retry button); a
// developer step fells the castle, and another writes each side's outcome into the match summary
// the test reads. The scenarios that need one game away while the other acts at a set moment run
// in MatchEndE2ETest: a disconnected headless game runs ahead of the real clock, so two timed
// scripts cannot place such steps.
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

const char* Retry = "click Canvas/ReconnectPanel/Box/btnRetry";

class MatchEndGames : public ::testing::Test {
protected:
    json a, b;
    std::string logA, logB;
    // Each script runs on its own game's clock, and the two clocks drift apart by up to a few
    // seconds (start-up and server replies hold each differently): steps that depend on the other
    // game leave 3 s either way. The battle is under way by 19 s. `end`: when both note their
    // outcome and quit.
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
        logA = ga.log();
        logB = gb.log();
        ASSERT_TRUE(a.is_object() && a.contains("result")) << a.dump() << "\n" << ga.log().substr(0, 4000);
        ASSERT_TRUE(b.is_object() && b.contains("result")) << b.dump() << "\n" << gb.log().substr(0, 4000);
        ASSERT_EQ(a["room"], code);
        // Both join or create the code's room, so whoever reaches the server first holds it: the
        // creator, unless a busy machine started the joiner sooner. The scenarios do not depend on it.
        ASSERT_NE(a["master"], b["master"]) << a.dump() << "\n" << b.dump();
    }
    // One figure of a side's noted outcome (null when it is missing).
    static json r(const json& s, const std::string& key) { return s["result"].value(key, json()); }
    static json prop(const json& s, const std::string& key) { return s["result"].value("props", json::object()).value(key, json()); }
};

// A also sends a chat message before the castle falls; B sees it in the opponent's bubble.
TEST_F(MatchEndGames, TheCastleFallsAndBothAgreeOnTheResultAndTheStoredProperties) {
    const std::string chat = at(18.6, "click Canvas/MenuChat/BtnChat") + at(19, "click Canvas/MenuChat/SelectSmiles/Panel/BtnWow") +
                             at(19.4, "screenshot chat");
    play("castle", chat + at(20, "call fellOpponentCastle") + at(25, "screenshot result"),
         at(19.5, "screenshot chat") + at(21, "screenshot chat_later") + at(27, "screenshot result"), 30);
    EXPECT_NE(logA.find("ShowSmile 6"), std::string::npos);
    EXPECT_NE(logB.find("ShowSmileEnemy 6"), std::string::npos) << "the message reached the other game";
    EXPECT_EQ(r(a, "over"), true);
    EXPECT_EQ(r(b, "over"), true);
    EXPECT_EQ(r(a, "heroWin"), true) << a.dump();
    EXPECT_EQ(r(b, "heroWin"), false) << b.dump();
    EXPECT_EQ(r(a, "hero"), 3);
    EXPECT_EQ(r(b, "enemy"), 3);
    EXPECT_EQ(r(a, "enemy"), r(b, "hero"));
    EXPECT_EQ(r(a, "screen"), true);
    EXPECT_EQ(r(b, "screen"), true);
    // Both screens wrote for their reader: either write says A 3, B 0.
    for (const json* s : {&a, &b}) {
        const json p = r(*s, "props");
        EXPECT_EQ(prop(*s, "WIN_LOOSE_OCCURED"), true) << p.dump();
        EXPECT_TRUE((prop(*s, "HERO_STAR_COUNT") == 0 && prop(*s, "ENEMY_STAR_COUNT") == 3) ||
                    (prop(*s, "HERO_STAR_COUNT") == 3 && prop(*s, "ENEMY_STAR_COUNT") == 0)) << p.dump();
    }
}

TEST_F(MatchEndGames, ACleanDisconnectAndReturnKeepsTheBattleGoing) {
    play("pause", "", at(19, "pause") + at(19.1, "resume") + at(23, Retry), 30);
    EXPECT_TRUE(has(b, "disconnected")) << b.dump();
    EXPECT_TRUE(has(b, "rejoined")) << b.dump();
    EXPECT_TRUE(has(b, "sent AreYouThere"));
    EXPECT_TRUE(has(b, "got YesIAmHere")) << b.dump();
    EXPECT_FALSE(has(b, "forfeit"));
    EXPECT_EQ(r(a, "over"), false);
    EXPECT_EQ(r(b, "over"), false);
    EXPECT_TRUE(has(a, "Opponent left")) << a.dump();
    EXPECT_TRUE(has(a, "Opponent Joined")) << a.dump();
    // B's own hero and towers came back hidden, each until its state arrived from A.
    const GameProcess::Resync resync = GameProcess::resync(b);
    EXPECT_GE(resync.hidden.size(), 2u) << b.dump();
    EXPECT_TRUE(resync.unanswered.empty()) << b.dump();
}

}  // namespace
