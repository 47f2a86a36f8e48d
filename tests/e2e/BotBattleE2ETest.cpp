// A bot battle played from the command line: the developer entry starts the bot match from the home
// screen, the script taps the hand slots, and the final dump shows the result screen with the
// trophies, coins and chest of a won bot match. The same seed and script end in the same state.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "KolvaneRun.h"

namespace {

struct BotRun {
    int exitCode = -1;
    std::string out;  // the script's dumps
};

// A card every `every` seconds, round the four slots, until after the match is decided; `steer` adds
// the hero's moves.
BotRun runBotBattle(const std::string& dir, const std::string& name, int seed, int every = 3,
                    const std::string& steer = "") {
    std::string settings = dir + "/bot.json", script = dir + "/" + name + ".txt";
    std::ofstream(settings) << "{\"devBotMatch\": true}\n";
    {
        std::ofstream s(script);
        for (int i = 0; 12 + every * i < 160; ++i) s << "at " << 12 + every * i << " click Canvas/HudBottom/Slot" << i % 4 << "\n";
        s << steer << "at 260 dump\nat 260 quit\n";  // a match that goes to sudden death is settled by then
    }
    std::string cmd = "SDL_AUDIODRIVER=dummy '" + KolvaneRun::binary() + "' --headless --seed " + std::to_string(seed) +
                      " --settings '" + settings + "' --script '" + script + "' --data-dir '" + dir + "/" + name +
                      "' --log '" + dir + "/" + name + ".log' 2>/dev/null";
    BotRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The lines of the dump under a path, each with the line after it (the component's values).
std::string section(const std::string& dump, const std::string& path) {
    std::istringstream in(dump);
    std::string line, out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ') inside = line.rfind(path, 0) == 0;
        if (inside) out += line + "\n";
    }
    return out;
}

}  // namespace

TEST(BotBattleE2E, ScriptedBotBattleEndsOnTheResultScreenTheSameWayTwice) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the bot-match entry is a developer tool";
#endif
    std::string dir = KolvaneRun::tempDir("botbattle");
    auto first = runBotBattle(dir, "first", 7);
    ASSERT_EQ(first.exitCode, 0);
    std::string result = section(first.out, "Canvas/MenuWinLose");
    ASSERT_NE(result.find("Canvas/MenuWinLose active=true"), std::string::npos) << first.out.substr(0, 4000);
    // A first bot match settles by the tables: a win pays the 0-trophy slab's 30, the coins of XP
    // level 1 and a stored chest; a loss pays no coins and no chest.
    const bool won = result.find("HeroTitle/Victory active=true") != std::string::npos;
    if (won) {
        EXPECT_NE(result.find("Cups active=true\n  Text text=\"+30\""), std::string::npos) << result;
        EXPECT_NE(result.find("txtCountCoin active=true\n  Text text=\"+5\""), std::string::npos) << result;
        EXPECT_NE(result.find(" Chest\""), std::string::npos) << result;
    } else {
        EXPECT_NE(result.find("Hero/Loser active=true"), std::string::npos) << result;
        EXPECT_NE(result.find("txtCountCoin active=true\n  Text text=\"+0\""), std::string::npos) << result;
    }
    EXPECT_NE(result.find("Chest/Full active=false"), std::string::npos) << result;

    auto second = runBotBattle(dir, "second", 7);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(first.out == second.out) << "the two runs' final dumps differ";
}

// The player can win: cards every five seconds while the hero holds its ground, then twice held
// towards the enemy's end for two seconds as the cards push, and the result shows the victory.
TEST(BotBattleE2E, TheHeroAndItsCardsWinABotBattle) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the bot-match entry is a developer tool";
#endif
    std::string dir = KolvaneRun::tempDir("botbattle-win");
    auto run = runBotBattle(dir, "win", 7, 5, "at 80 hold 0.8 0.5 2\nat 120 hold 0.8 0.5 2\n");
    ASSERT_EQ(run.exitCode, 0);
    std::string result = section(run.out, "Canvas/MenuWinLose");
    ASSERT_NE(result.find("Canvas/MenuWinLose active=true"), std::string::npos) << run.out.substr(0, 4000);
    EXPECT_NE(result.find("HeroTitle/Victory active=true"), std::string::npos) << result;
    EXPECT_NE(result.find("Cups active=true\n  Text text=\"+30\""), std::string::npos) << result;
    std::ifstream log(dir + "/win.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("script: at 120 hold"), std::string::npos);
}
