// The campaign loop in the real program, as a player's taps: the level map, level 1, its deck and
// Battle, a battle won by scripted taps and holds, the result with coins, the gold chest and the
// stars, Continue, and the map again with level 2 open and the hand on it; the saved game holds it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KolvaneRun.h"
#include "tests/menus/HomeFixture.h"

namespace {

class CampaignLoopE2E : public HomeTest {
protected:
    std::string work;
    void SetUp() override {
        HomeTest::SetUp();
        work = KolvaneRun::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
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

std::string loopScript() {
    std::ostringstream s;
    // The logo scene takes 8 s; the home scene's first frame is then at 8.
    s << "at 10 click Canvas/MenuBattle/BtnCampaign\n"
      << "at 11 click " << Map << "/Scroll/Content/Level1\n"
      << "at 12 click " << Map << "/DeckPreview/Panel/BtnFight\n";
    // The battle: the hero walks on and a card goes down every 2.5 s, round the four slots; with
    // seed 3 the castle falls at about 137 s.
    for (int i = 0; i < 50; ++i) {
        const double t = 16 + 2.5 * i;
        s << "at " << t << " click Canvas/HudBottom/Slot" << i % 4 << "\n";
        s << "at " << t + 0.3 << " hold 0.92 0.5 1.6\n";
    }
    s << "at 144 dump Canvas/MenuWinLoseOffline\n"
      << "at 145 click Canvas/MenuWinLoseOffline/Buttons/btnContinue\n";
    // Home again: the level's gold chest opens at once; tap through it.
    for (int i = 0; i < 10; ++i) s << "at " << 150 + i << " click Canvas/MenuOpenChest\n";
    s << "at 162 click Canvas/MenuBattle/BtnCampaign\n"
      << "at 163 dump " << Map << "/Scroll/Content/Level2\n"
      << "at 164 quit\n";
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

}  // namespace
