// The first battle on a fresh data directory, played by a script as a new player would: taps after
// each hold, holding the right and then the left of the screen, the two cards of steps 8 and 9,
// and the waves after step 10. Every step appears in order, and each at the moment its cause came;
// the battle then ends in its result with a wood chest and the tutorial over.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "KolvaneRun.h"

TEST(TutorialE2E, AScriptedFirstBattleWalksTheTenStepsToTheWaves) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the campaign-battle entry is a developer tool";
#endif
    const std::string dir = KolvaneRun::tempDir("tutorial");
    // The developer end wins the battle 45 s in, after the tenth step, to reach its result quickly.
    // The servers' production slot: no server this machine runs is reached.
    std::ofstream(dir + "/settings.json")
        << "{\"devCampaignBattle\": true, \"devCampaignEnd\": [3], \"devCampaignEndAfter\": 45,"
           " \"services\": {\"gameServer\": {\"env\": 1}, \"analyticsServer\": {\"env\": 1}}}\n";
    std::ofstream(dir + "/script.txt") << "at 13.5 click Canvas/MenuFTUEIngame/obj1WelCome/Tap\n"
                                          "at 15.3 click Canvas/MenuFTUEIngame/obj2LetCover/Tap\n"
                                          "at 16.2 hold 0.85 0.5 7.5\n"  // walk right past x 0
                                          "at 27 hold 0.15 0.5 4\n"      // walk left past x -2.5
                                          "at 37.5 click Canvas/MenuFTUEIngame/obj6NoLetsCombine/Tap\n"
                                          "at 40 click Canvas/MenuFTUEIngame/obj7Tap1stCard/Tap\n"
                                          "at 42 click Canvas/MenuFTUEIngame/obj8Tap2ndCard/Tap\n"
                                          "at 50 dump Canvas/MenuFTUEIngame\n"
                                          "at 66 dump Canvas/MenuWinLoseOffline\n"
                                          "at 66 quit\n";
    KolvaneRun r = KolvaneRun::run("--headless --seed 1 --script '" + dir + "/script.txt' --data-dir '" + dir +
                                       "/data' --settings '" + dir + "/settings.json' > '" + dir + "/dump.txt'",
                                   dir);
    std::ifstream in(dir + "/dump.txt");
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(r.exitCode, 0) << r.log.substr(0, 3000);
    ASSERT_GT(r.timeOf("(tutorial)"), 0) << "a fresh data directory starts the tutorial battle";
    double last = 0;
    for (int step = 1; step <= 10; ++step) {
        const double t = r.timeOf("tutorial step " + std::to_string(step));
        ASSERT_GT(t, last) << "step " << step << "\n" << r.log.substr(0, 6000);
        last = t;
    }
    // The pan opens step 1 three seconds into the battle; walking opens 4 and 6.
    EXPECT_NEAR(r.timeOf("tutorial step 1") - r.timeOf("============== scene 2"), 3, 0.2);
    EXPECT_NEAR(r.timeOf("tutorial step 4"), r.timeOf("tutorial walk: step 3"), 1e-9);
    EXPECT_NEAR(r.timeOf("tutorial step 6"), r.timeOf("tutorial walk: step 5"), 1e-9);
    // Steps 9 and 10 come from the two card taps, which also deployed the cards.
    EXPECT_NEAR(r.timeOf("tutorial step 9"), 40, 0.2);
    EXPECT_NEAR(r.timeOf("tutorial step 10"), 42, 0.2);
    EXPECT_EQ(r.log.find("tap refused"), std::string::npos);
    EXPECT_NE(dump.find("Canvas/MenuFTUEIngame active=false"), std::string::npos) << "the overlay hides at step 10\n" << dump;
    // The result of the tutorial battle: a wood chest, no level unlocked, the tutorial over and saved.
    const size_t result = r.log.find("campaign result: ");
    ASSERT_NE(result, std::string::npos) << r.log.substr(0, 6000);
    const std::string line = r.log.substr(result, r.log.find('\n', result) - result);
    EXPECT_NE(line.find("crowns 3 won"), std::string::npos) << line;
    EXPECT_NE(line.find(", unlocked 1"), std::string::npos) << line;
    EXPECT_NE(dump.find("txtChestName active=true\n  Text text=\"Wood Chest\""), std::string::npos) << dump;
    std::ifstream saveFile(dir + "/data/pathSavingData.JSON");
    const auto saved = nlohmann::json::parse(saveFile, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    ASSERT_TRUE(saved.contains("IS_FTUE_ON"));
    EXPECT_TRUE(saved["IS_FTUE_ON"] == false || saved["IS_FTUE_ON"] == 0) << saved["IS_FTUE_ON"];
}
