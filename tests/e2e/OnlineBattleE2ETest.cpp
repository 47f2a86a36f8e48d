// An online battle between two headless kolvane processes matched in a friend room on the built
// room server: both battles must start, deal the hand, run the clock and show the opponent's hero
// and units at the other end of the lane.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "FriendRoomScripts.h"
#include "GameProcess.h"
#include "KolvaneRun.h"
#include "tests/platform_room/RoomServerProcess.h"

namespace {
using nlohmann::json;

// One object of a dump: its path, and its skeleton's skin and x when it has one.
struct DumpObject {
    std::string path;
    bool active = false;
    std::string skin{};  // lower case; "blue" is this client's side, "red" the opponent's
    float x = 0;
    std::string values{};  // the component lines
};

std::vector<DumpObject> parseDump(const std::string& dump) {
    std::vector<DumpObject> out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ') {
            size_t a = line.rfind(" active=");
            if (a == std::string::npos) continue;
            out.push_back({line.substr(0, a), line.compare(a, 13, " active=true") == 0});
            continue;
        }
        if (out.empty()) continue;
        out.back().values += line + "\n";
        size_t k = line.find("skin=\""), p = line.find("position=(");
        if (line.rfind("  Skeleton ", 0) != 0 || k == std::string::npos || p == std::string::npos) continue;
        std::string skin = line.substr(k + 6, line.find('"', k + 6) - k - 6);
        for (char& c : skin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.back().skin = skin;
        out.back().x = std::strtof(line.c_str() + p + 10, nullptr);
    }
    return out;
}

const DumpObject* find(const std::vector<DumpObject>& objs, const std::string& path) {
    for (auto& o : objs)
        if (o.path == path) return &o;
    return nullptr;
}

// The seconds a "m:ss" clock text shows, or -1.
int clockSeconds(const std::string& values) {
    size_t t = values.find("text=\"");
    int m = 0, s = 0;
    if (t == std::string::npos || std::sscanf(values.c_str() + t + 6, "%d : %d", &m, &s) != 2) return -1;
    return m * 60 + s;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

}  // namespace

// Both start together; the creator's room normally exists two seconds before the joiner types the code. Each
// plays two cards once the hand is dealt, and the dump follows while those units are still on their
// own half of the lane.
TEST(OnlineBattleE2E, FriendsMatchedOnTheRoomServerBothStartTheBattleAndSeeEachOther) {
    std::string dir = KolvaneRun::tempDir("online-battle");
    RoomServerProcess server(std::string(KR_BIN_DIR) + "/kolvane-room-server", dir + "/server.log");
    ASSERT_GT(server.port, 0) << "the room server printed no port";
    auto begin = std::chrono::steady_clock::now();

    const std::string code = "135790";
    const std::string battle = FriendRoomScripts::at(20, "click Canvas/HudBottom/Slot0") +
                               FriendRoomScripts::at(21, "click Canvas/HudBottom/Slot1") +
                               FriendRoomScripts::at(23, "screenshot mid.png") + FriendRoomScripts::at(23.5, "dump") + FriendRoomScripts::at(24, "quit");
    // Bot times far beyond the run: a friend room never turns into a bot match.
    json settings = {{"serverConfig", {{"OPPONENT_SEARCHING_TIME", 40.0}, {"OPPONENT_BOAT_TIME_MIN", 38.0}, {"OPPONENT_BOAT_TIME_MAX", 39.0}}}};
    GameProcess a(dir, "a", server.port, settings, FriendRoomScripts::Create() + battle,
                  {{"MY_PLAY_WITH_FRIEND_ROOM_CODE", std::stoi(code)}});
    GameProcess b(dir, "b", server.port, settings, FriendRoomScripts::Join(code, 10.5) + battle);
    a.start(30, 8);
    b.start(30, 9);
    for (GameProcess* g : {&a, &b}) {
        ASSERT_TRUE(g->wait(50)) << g->dir << " did not end\n" << g->log();
        ASSERT_EQ(g->exitCode, 0) << g->log();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_LT(wall, 50.0) << "the run took too long";

    json sa = a.summary(), sb = b.summary();
    ASSERT_EQ(sa["room"], code) << sa.dump();
    ASSERT_EQ(sb["room"], code) << sb.dump();
    // Both join the code's room; whoever reached the server first holds it. That is the creator
    // unless a slow start on a busy machine let the joiner in first.
    ASSERT_NE(sa["master"], sb["master"]) << sa.dump() << "\n" << sb.dump();
    GameProcess* master = sa["master"] == true ? &a : &b;

    for (GameProcess* g : {&a, &b}) {
        SCOPED_TRACE(g->dir);
        const std::string log = g->log();
        // The start went over the scene's views: each side was built once, by its own client, and
        // each heard of the other's hero; nobody fell back to running the absent opponent.
        EXPECT_TRUE(has(log, "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ send isOpponentHeroSpwan")) << log;
        EXPECT_TRUE(has(log, "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ isOpponentHeroSpwan True")) << log;
        for (const char* bad : {"dropped remote call StartGameProcess", "dropped remote call ReceivedHeroOpponentSpwan",
                                "StartGameProcess ignored", "FourseSpwanOpponetHeroAndTowerAfterDesconnected",
                                "2 ======================================= StartProcess"})
            EXPECT_FALSE(has(log, bad)) << bad << "\n" << log;

        auto objs = parseDump(g->out());
        ASSERT_FALSE(objs.empty()) << "no dump from " << g->dir;
        // The clock runs: regular time has begun counting down from three minutes.
        const DumpObject* clock = find(objs, "Canvas/TimerFrame/remainingTimeText");
        ASSERT_TRUE(clock) << g->out().substr(0, 3000);
        int secondsLeft = clockSeconds(clock->values);
        EXPECT_GT(secondsLeft, 150) << clock->values;
        EXPECT_LT(secondsLeft, 180) << clock->values;
        // The hand is dealt and the bottom HUD is in.
        const DumpObject* hud = find(objs, "Canvas/HudBottom");
        ASSERT_TRUE(hud);
        EXPECT_TRUE(hud->active);
        EXPECT_FALSE(find(objs, "Canvas/objLoadingGame") && find(objs, "Canvas/objLoadingGame")->active);
        // Each client shows its own side in blue and the other's in red: the own hero at its
        // player's end (the master's on the left), the opponent's at the other end, and units of
        // both sides on the lane.
        const bool left = g == master;
        int ownHeroes = 0, opponentHeroes = 0, ownUnits = 0, opponentUnits = 0;
        for (auto& o : objs) {
            if (o.skin.empty() || !o.active) continue;
            std::string root = o.path.substr(0, o.path.find('/'));
            bool own = o.skin == "blue";
            if (root == "Hero(Clone)") {
                (own ? ownHeroes : opponentHeroes)++;
                EXPECT_EQ(o.x < 0, own == left) << o.path << " " << o.values;
            } else if (!has(root, "Tower")) {
                (own ? ownUnits : opponentUnits)++;
            }
        }
        EXPECT_EQ(ownHeroes, 1) << g->out().substr(0, 6000);
        EXPECT_EQ(opponentHeroes, 1);
        EXPECT_GE(ownUnits, 1);
        EXPECT_GE(opponentUnits, 1);
    }
}
