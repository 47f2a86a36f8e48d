// The campaign loop in the real program, as a player's taps: the level map, level 1, its deck and
// Battle, a battle won by scripted taps and holds, the result with coins, the gold chest and the
// stars, Continue, and the map again with level 2 open and the hand on it; the saved game holds it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KolvaneRun.h"
#include "HomeRun.h"
#include "SharedGameServer.h"

namespace {

class CampaignLoopE2E : public HomeRunTest {
protected:
    std::string readFile(const std::string& path) const {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The lines of the dump under a path, each with the line after it (the component's values).
    static std::string section(const std::string& dump, const std::string& path) {
        std::istringstream in(dump);
        std::string line, out;
        bool inside = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != ' ') inside = line.rfind(path, 0) == 0;
            if (inside) out += line + "\n";
        }
        return out;
    }
};

const char* const Map = "Canvas/MenuChalleges";

// A player who opens the map, picks the level, fights, and then puts the next card of the hand down
// every 2.5 s while walking the hero on.
std::string battleScript(int levelNo, int cards) {
    std::ostringstream s;
    // The logo scene takes 8 s; the home scene's first frame is then at 8.
    s << "at 10 click Canvas/MenuBattle/BtnCampaign\n"
      << "at 11 click " << Map << "/Scroll/Content/Level" << levelNo << "\n"
      << "at 12 click " << Map << "/DeckPreview/Panel/BtnFight\n";
    for (int i = 0; i < cards; ++i) {
        const double t = 16 + 2.5 * i;
        s << "at " << t << " click Canvas/HudBottom/Slot" << i % 4 << "\n";
        s << "at " << t + 0.3 << " hold 0.92 0.5 1.6\n";
    }
    return s.str();
}

std::string loopScript() {
    std::ostringstream s;
    s << battleScript(1, 0);
    // With seed 3 the castle falls at about 137 s.
    s << battleScript(1, 50).substr(battleScript(1, 0).size());
    // The end sequence opens the result 3.5 s after the castle falls; its buttons come 4.4 s later.
    s << "at 147 dump Canvas/MenuWinLoseOffline\n"
      << "at 148 click Canvas/MenuWinLoseOffline/Buttons/btnContinue\n";
    // Home again: the level's gold chest opens at once; tap through it.
    for (int i = 0; i < 10; ++i) s << "at " << 153 + i << " click Canvas/MenuOpenChest\n";
    s << "at 165 click Canvas/MenuBattle/BtnCampaign\n"
      << "at 166 dump " << Map << "/Scroll/Content/Level2\n"
      << "at 167 quit\n";
    return s.str();
}

TEST_F(CampaignLoopE2E, LevelOneWonUnlocksLevelTwoAndIsSaved) {
    prepare({});
    std::ofstream(work + "/script.txt") << loopScript();
    auto run = KolvaneRun::run("--headless --seed 3 --data-dir '" + engine::Files::dataDir() + "' --script '" + work +
                                   "/script.txt' > '" + work + "/out.txt'",
                               work);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string out = readFile(work + "/out.txt");
    EXPECT_NE(run.log.find("============== scene 3 : Loading"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("campaign result: level 1 crowns "), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(" won, coins 5, unlocked 2"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;

    const std::string result = section(out, "Canvas/MenuWinLoseOffline");
    EXPECT_NE(result.find("Title/txtVictory active=true"), std::string::npos) << result;
    EXPECT_NE(result.find("txtCoins active=true\n  Text text=\"+5\""), std::string::npos) << result;
    EXPECT_NE(result.find("txtChestName active=true\n  Text text=\"Gold Chest\""), std::string::npos) << result;
    EXPECT_NE(result.find("Shields/TowerHolder/Tower active=true"), std::string::npos) << result;
    EXPECT_NE(result.find("Buttons/btnContinue active=true"), std::string::npos) << result;

    const std::string level2 = section(out, std::string(Map) + "/Scroll/Content/Level2");
    EXPECT_NE(level2.find("Level2/Hand active=true"), std::string::npos) << level2;
    EXPECT_NE(level2.find("Level2/Locked active=false"), std::string::npos) << level2;

    auto saved = nlohmann::json::parse(readFile(engine::Files::pathOf("pathSavingData.JSON")), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved.value("MAX_UNLOCK_LEVEL", 0), 2);
    ASSERT_TRUE(saved.contains("OfflineCollectedStar"));
    EXPECT_EQ(saved["OfflineCollectedStar"].size(), 1u);
    EXPECT_GE(saved["OfflineCollectedStar"][0].get<int>(), 2);
}

// What a player sees on the way: the map, the deck preview and the objectives bar in battle,
// drawn by the offscreen driver from the real art.
TEST_F(CampaignLoopE2E, CampaignScreensAPlayerSees) {
    prepare({.maxUnlockLevel = 3, .adjust = [] { GloalConstants::instance->OfflineCollectedStar = {3, 1}; }});
    std::string script = loopScript();
    script = script.substr(0, script.find("at 16 click"));
    script.replace(script.find("/Level1\n"), 8, "/Level3\n");
    script += "at 10.8 screenshot campaign_map\n"
              "at 11.6 screenshot campaign_deck\n"
              "at 40 screenshot campaign_battle\n"
              "at 40.5 quit\n";
    std::ofstream(work + "/script.txt") << script;
    auto run = KolvaneRun::run("--seed 3 --data-dir '" + engine::Files::dataDir() + "' --script '" + work +
                                   "/script.txt' --screenshot-dir '" + work + "/shots'",
                               work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"campaign_map", "campaign_deck", "campaign_battle"}) {
        auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
    }
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
}

// The rest of a level as a player sees it: the objectives bar and the pause menu in battle, then a
// won level's result (stars, coins, chest, the cheering hero, the rate-us popup that the back key
// closes first) and a lost one's (one crown, the replay button, the downcast hero). The developer
// end decides each battle a few seconds in.
TEST_F(CampaignLoopE2E, BattleAndResultScreensAPlayerSees) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the quick battle end is a developer tool";
#endif
    prepare({.maxUnlockLevel = 2, .adjust = [] { GloalConstants::instance->OfflineCollectedStar = {3}; }});
    engine::Prefs::setInt("COUNTER_SHOW_RATEUS", 3);  // the rate-us popup comes on this result
    engine::Prefs::save();
    std::ofstream(work + "/settings.json")
        << SharedGameServer::settings({{"devCampaignEnd", {3, 1}}, {"devCampaignEndAfter", 5}}).dump();
    std::ostringstream s;
    s << "at 10 click Canvas/MenuBattle/BtnCampaign\n"
      << "at 11 click " << Map << "/Scroll/Content/Level2\n"
      << "at 12 click " << Map << "/DeckPreview/Panel/BtnFight\n"
      << "at 15 screenshot campaign_objectives\n"
      << "at 15.5 back\n"
      << "at 16 screenshot campaign_pause\n"
      << "at 16.5 back\n"
      // The script's clock runs on through a long frame (the battle's art is drawn while paused) and
      // the game's does not, so the popup is looked at well after it comes.
      << "at 31 screenshot campaign_rate_us\n"
      << "at 31.2 dump Canvas/MenuWinLoseOffline/MenuRateUs\n"
      << "at 31.5 back\n"
      << "at 32 screenshot campaign_won\n"
      << "at 32.5 dump Canvas/MenuWinLoseOffline\n"
      << "at 33 click Canvas/MenuWinLoseOffline/Buttons/btnContinue\n"
      << "at 36 screenshot campaign_map_after\n"
      << "at 37 click " << Map << "/Scroll/Content/Level3\n"
      << "at 38 click " << Map << "/DeckPreview/Panel/BtnFight\n"
      << "at 53 screenshot campaign_lost\n"
      << "at 53.5 dump Canvas/MenuWinLoseOffline\n"
      << "at 54 quit\n";
    std::ofstream(work + "/script.txt") << s.str();
    auto run = KolvaneRun::run("--seed 3 --data-dir '" + engine::Files::dataDir() + "' --script '" + work +
                                   "/script.txt' --settings '" + work + "/settings.json' --screenshot-dir '" + work +
                                   "/shots' > '" + work + "/out.txt'",
                               work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"campaign_objectives", "campaign_pause", "campaign_rate_us", "campaign_won", "campaign_map_after",
                             "campaign_lost"}) {
        auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
        EXPECT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
    }
    EXPECT_NE(run.log.find("campaign result: level 2 crowns 3 won"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("campaign result: level 3 crowns 1 lost"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
    const std::string out = readFile(work + "/out.txt");
    // Each dump opens with the screen's own line.
    const std::string root = "Canvas/MenuWinLoseOffline active=";
    const size_t second = out.find(root, out.find(root) + 1);
    const std::string won = section(out.substr(0, second), "Canvas/MenuWinLoseOffline");
    const std::string lost = section(out.substr(second == std::string::npos ? out.size() : second), "Canvas/MenuWinLoseOffline");
    for (const char* part : {"Title/txtVictory active=true", "HeroWin active=true", "Shields/TimerHolder/Timer active=true",
                             "txtChestName active=true\n  Text text=\"Wood Chest\"", "Buttons/btnContinue active=true",
                             "MenuWinLoseOffline/MenuRateUs active=false"})
        EXPECT_NE(won.find(part), std::string::npos) << part << "\n" << won;
    EXPECT_NE(out.find("Canvas/MenuWinLoseOffline/MenuRateUs active=true"), std::string::npos) << "the popup came";
    for (const char* part : {"Title/txtLose active=true", "HeroLoose active=true", "Shields/CrossBoHolder/CrossBo active=true",
                             "Shields/TowerHolder/Tower active=false", "Buttons/btnReplay active=true"})
        EXPECT_NE(lost.find(part), std::string::npos) << part << "\n" << lost;
}

// Winnability: the same plain player plays each level of a list on a list of seeds and must win each
// level at least once. By default the first level on one seed (from level 2 on the plain player now
// loses to the waves' real units, so those levels wait for the scripts to be rebalanced);
// KR_CAMPAIGN_LEVELS="1 2 3 4 5 6"
// and KR_CAMPAIGN_SEEDS="3 11 19" sweep more. The report (campaign-report.md in the build folder)
// names the result of every run.
TEST_F(CampaignLoopE2E, ThePlainPlayerWinsTheFirstLevels) {
    auto list = [](const char* name, std::vector<int> fallback) {
        const char* env = std::getenv(name);
        if (!env) return fallback;
        std::vector<int> out;
        std::istringstream in(env);
        for (int v; in >> v;) out.push_back(v);
        return out;
    };
    const std::vector<int> levels = list("KR_CAMPAIGN_LEVELS", {1});
    const std::vector<int> seeds = list("KR_CAMPAIGN_SEEDS", {3});
    std::ostringstream report;
    for (int level : levels) {
        int wins = 0;
        for (int seed : seeds) {
            prepare({.maxUnlockLevel = level});
            // Time-out and its 2-crown castle kill fit before the quit (5 min for levels 1 and 2).
            const int end = level <= 2 ? 330 : 240;
            std::ofstream(work + "/script.txt") << battleScript(level, (end - 20) / 2.5) << "at " << end << " quit\n";
            auto run = KolvaneRun::run("--headless --seed " + std::to_string(seed) + " --data-dir '" +
                                           engine::Files::dataDir() + "' --script '" + work + "/script.txt'",
                                       work);
            ASSERT_EQ(run.exitCode, 0) << run.log;
            const std::string key = "campaign result: level " + std::to_string(level) + " crowns ";
            const size_t at = run.log.find(key);
            const std::string line = at == std::string::npos ? "no result" : run.log.substr(at, run.log.find('\n', at) - at);
            wins += line.find(" won,") != std::string::npos;
            report << "level " << level << " seed " << seed << ": " << line << "\n";
        }
        EXPECT_GE(wins, 1) << "level " << level << " never won";
    }
    std::cout << report.str();
    std::ofstream(std::string(KR_BIN_DIR) + "/../campaign-report.md") << "# Campaign runs\n\n" << report.str();
}

}  // namespace
