// The menu tutorial in the real program, from the first chest to the Battle tab, as a new player
// meets it after the tutorial battle: every step through its hole or at its hand, with a
// screenshot of each. The tutorial ends saved as done.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "HomeRun.h"

namespace {
// Prepares a save with the menu tutorial still open, plays one timed click script in the real
// program, then judges the run by its exit code, its log, the save file and a few screenshots. The
// clicks depend on each other: each step opens the screen that the next one clicks, so a late or
// missed click upsets those after it.
class MenuTutorialE2E : public HomeRunTest {};
}  // namespace

TEST_F(MenuTutorialE2E, FirstChestThenCardsThenUpgradeThenBattle) {
    HomeSave save{.tutorialsDone = false, .realClock = true};
    // Only this flag is turned off; IS_FTUE_ON_MENU is left alone, since the end of the test
    // expects the run to clear it.
    save.adjust = [] { GloalConstants::IS_FTUE_ON = false; };
    prepare(save);
    engine::Prefs::deleteKey("strRMSStartTime");
    engine::Prefs::save();
    const std::string slot = "Canvas/MenuBattle/ChestSlot0", card = "Canvas/MenuCard";
    std::string s = "at 10.4 screenshot tutorial_1_slot\n"
                    "at 10.6 click " + slot + "\n"
                    "at 11.2 screenshot tutorial_2_chest_info\n"
                    "at 11.4 click Canvas/MenuChestInfo/pnlStartUnlock/btnStartUnlock\n"
                    "at 11.9 screenshot tutorial_3_unlocking\n"
                    "at 15.7 click " + slot + "\n";
    // One tap every 0.8 s (16.7, 17.5, 18.3 and so on) steps through the chest opening, and the
    // taps end before the 26.5 s screenshot.
    for (double t = 16.7; t < 25.5; t += 0.8) s += "at " + std::to_string(t) + " click Canvas/MenuOpenChest\n";
    s += "at 26.5 screenshot tutorial_4_cards_tab\n"
         "at 26.7 click Canvas/MenuCommon/LeftHud/BtnCards\n"
         "at 27.3 screenshot tutorial_5_deck_card\n"
         "at 27.5 click " + card + "/Scroll/Content/Deck/Card0\n"
         "at 27.9 screenshot tutorial_6_card_panel\n"
         "at 28.1 click " + card + "/MenuCardEnemySelectInfoAndUse/btnBigUpgrade\n"
         "at 28.5 screenshot tutorial_7_card_info\n"
         "at 28.7 click " + card + "/MenuCharactorInfo/Box/Buttons/btnUpgarde\n"
         "at 31.5 screenshot tutorial_75_upgraded\n"
         "at 32.5 click " + card + "/MenuCharUpgrade/btnTap\n"
         "at 33.1 screenshot tutorial_8_battle_tab\n"
         "at 33.3 click Canvas/MenuCommon/LeftHud/BtnBattle\n"
         "at 33.9 screenshot tutorial_9_battle_page\n"
         "at 34.1 quit\n";
    script(s);
    auto run = KolvaneRun::run(args(), work);
    // Checked before the exit code, so that a machine without a display skips the test.
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("covered by"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("======Data Saved At Card Upgrade"), std::string::npos) << run.log;
    std::ifstream in(engine::Files::pathOf("pathSavingData.JSON"));
    auto saved = nlohmann::json::parse(in, nullptr, false);
    // The default of true makes a save without the key fail here.
    EXPECT_EQ(saved.value("IS_FTUE_ON_MENU", true), false);
    for (const char* name : {"tutorial_1_slot", "tutorial_5_deck_card", "tutorial_8_battle_tab"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(work) / "shots" / (std::string(name) + ".png"))) << name;
}
