// A game that plays an offline battle first (a bot match, decided by the developer entry) goes home
// and then meets another in a random match on the built room server. What the offline battle
// created on that device must not be in the way online: the other game numbers its objects from
// the start of its range, and none of its messages is dropped; each game holds the other's hero
// alive.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FriendRoomScripts.h"
#include "GameProcess.h"
#include "KolvaneRun.h"
#include "tests/platform_room/RoomServerProcess.h"

namespace {
using nlohmann::json;
using FriendRoomScripts::at;

bool has(const json& s, const std::string& step) { return GameProcess::stepTime(s, step) >= 0; }

// The room client's log lines of what it dropped of the other game's messages.
std::string dropped(const std::string& log) {
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("room: dropped") != std::string::npos) out += line + "\n";
    return out;
}

// Into a random match from the home screen at t; the outcome noted at note, the game left at quit.
std::string randomMatch(double t, double note, double quit) {
    return at(t, "click Canvas/MenuBattle/BtnOnline") + at(t + 0.2, "click Canvas/MenuOnlineBattleDeck/Panel/BtnBattle") +
           at(note, "call noteResult") + at(quit, "quit");
}
}  // namespace

TEST(OfflineThenOnlineE2E, TwoGamesBackFromAnOfflineBattleMeetOnlineWithoutADroppedMessage) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the bot match entry is a developer tool";
#endif
    const std::string dir = KolvaneRun::tempDir("offline-then-online");
    RoomServerProcess server(std::string(KR_BIN_DIR) + "/kolvane-room-server", dir + "/server.log");
    ASSERT_GT(server.port, 0) << "the room server printed no port";
    // Search 60 s, the bot no sooner than 58 s in the room: the second game, however slow its
    // offline battle runs on a busy machine, comes well before.
    json settings = {{"serverConfig", {{"OPPONENT_SEARCHING_TIME", 60.0}, {"OPPONENT_BOAT_TIME_MIN", 1.0}, {"OPPONENT_BOAT_TIME_MAX", 2.0}}}};
    json offline = settings;
    offline["devBotMatch"] = true;
    offline["devBotMatchResult"] = {3, 0};
    // The bot match starts with the home screen (8 s) and is decided 6 s in; its result screen takes
    // the home button at 23 s.
    // The first waits in its room while the second plays offline; the two clocks run about alike
    // from the meeting on. Each notes its outcome while the other is still there (the one who
    // leaves first hands the other the win).
    GameProcess a(dir, "a", server.port, settings, randomMatch(8.5, 45, 45.3));
    GameProcess b(dir, "b", server.port, offline, at(23.5, "click Canvas/MenuWinLose/Buttons/btnHome") + randomMatch(26, 38, 55));
    a.start(48, 1);
    ASSERT_TRUE(a.waitForLog("matchmaking : joined room", 60)) << a.log();
    b.start(58, 2);
    for (GameProcess* g : {&a, &b}) {
        ASSERT_TRUE(g->wait(90)) << g->dir << " did not end\n" << g->log();
        ASSERT_EQ(g->exitCode, 0) << g->log();
    }
    json sa = a.summary(), sb = b.summary();
    ASSERT_TRUE(sa.is_object() && sa.contains("result")) << sa.dump() << "\n" << a.log();
    ASSERT_TRUE(sb.is_object() && sb.contains("result")) << sb.dump() << "\n" << b.log();
    // The second went through the offline result; both reached the online battle together, not
    // against a bot.
    EXPECT_TRUE(has(sb, "result screen")) << sb.dump();
    for (const json* s : {&sa, &sb}) {
        EXPECT_TRUE(has(*s, "GameStar")) << s->dump();
        EXPECT_FALSE(has(*s, "bot")) << s->dump();
        EXPECT_EQ((*s)["result"]["inRoom"], true) << s->dump();
        EXPECT_EQ((*s)["result"]["over"], false) << s->dump();
    }
    EXPECT_EQ(sa["room"], sb["room"]);
    EXPECT_NE(sa["master"], sb["master"]);
    EXPECT_EQ(dropped(a.log()), "") << "game a";
    EXPECT_EQ(dropped(b.log()), "") << "game b";
    // Each holds the other's hero alive (the two note at different moments, so the figures differ).
    EXPECT_GT(sa["result"]["enemyHealth"].get<double>(), 0) << sa.dump();
    EXPECT_GT(sb["result"]["enemyHealth"].get<double>(), 0) << sb.dump();
}
