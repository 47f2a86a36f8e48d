// The card, daily-reward and chest-info screens in the real program, drawn by the offscreen driver
// from the game's art: the Cards page with its panels, the info and upgrade screens, the replace
// strip and the scrolled grids, the daily reward after a day away, and the chest info popup.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "KolvaneRun.h"
#include "cards/MenuDailyRewards.h"
#include "HomeRun.h"

namespace {

using G = GloalConstants;

// Drives the real game through its card, daily-reward and chest screens and checks that each
// scripted screenshot came out. Each test prepares a saved game, writes a script of timed taps and
// screenshots, runs the program to its quit line, then hands the screenshot names to a shared
// check. That check works on files in the test's work folder and on the run's log, so it has to
// come after the run. It does not compare pixels: a picture counts when it exists and is large
// enough, and the log must report no missing art or load error.
class CardScreensE2E : public HomeRunTest {
protected:
    void expectShots(const KolvaneRun& run, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
            // A fatal assertion in a helper returns from the helper alone, so the first missing
            // picture also skips the remaining names and the log checks below.
            ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
            EXPECT_GT(std::filesystem::file_size(png), 10000u) << name;
        }
        // A picture can pass the size check and still lack a sprite, so the log is searched as
        // well.
        EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
    }
};

TEST_F(CardScreensE2E, CardsPagePanelInfoUpgradeAndReplace) {
    HomeSave s;
    s.realClock = true;
    s.adjust = [] {
        G* gc = G::instance;
        // Card 19 has to be among these, because the script later taps it in the found grid.
        for (int k : {1, 2, 4, 5, 8, 12, 14, 15, 16, 19, 21, 23}) gc->enemyCardFoundAndNotFound[k] = 1;
        gc->cardCollectedCount[1] = 3;
        gc->cardCollectedCount[19] = 1;
        G::MY_COINS = 40;
    };
    prepare(s);
    const std::string c = "Canvas/MenuCard/Scroll/Content";
    // Each tap leaves its screen a few tenths of a second to settle before the screenshot. The
    // upgrade is caught three times after its tap at 11.8: at 12.1, 12.9 and 14.5, which is 0.3,
    // 1.1 and 2.7 s in. A change to the animation's timing means moving these lines too.
    script("at 10 click Canvas/MenuCommon/LeftHud/BtnCards\n"
           "at 10.5 screenshot cards_page\n"
           "at 10.7 click " + c + "/Deck/Card0\n"
           "at 11 screenshot cards_panel\n"
           "at 11.2 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnBigUpgrade\n"
           "at 11.6 screenshot card_info\n"
           "at 11.8 click Canvas/MenuCard/MenuCharactorInfo/Box/Buttons/btnUpgarde\n"
           "at 12.1 screenshot card_upgrade_start\n"
           "at 12.9 screenshot card_upgrade_bright\n"
           "at 14.5 screenshot card_upgrade_done\n"
           "at 14.7 click Canvas/MenuCard/MenuCharUpgrade/btnTap\n"
           "at 15.5 click " + c + "/FoundGrid/Card19\n"
           "at 16 screenshot cards_grid_panel\n"
           "at 16.3 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnUse\n"
           "at 16.8 screenshot cards_replace\n"
           "at 17.1 click " + c + "/Replace/BtnCancel\n"
           "at 17.6 drag 0.6 0.3 0.6 0.8 0.3\n"
           "at 18.9 screenshot cards_scrolled\n"
           "at 19.6 quit\n");
    auto run = KolvaneRun::run(args(), work);
    // This comes before the exit code check, so a machine without a video device skips the test
    // instead of failing it.
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    expectShots(run, {"cards_page", "cards_panel", "card_info", "card_upgrade_start", "card_upgrade_bright", "card_upgrade_done", "cards_grid_panel",
                      "cards_replace", "cards_scrolled"});
}

TEST_F(CardScreensE2E, OnlineDeckItsCardInfoPagesAndTheCampaignPreview) {
    HomeSave s;
    s.realClock = true;
    s.maxUnlockLevel = 3;
    s.adjust = [] {
        G* gc = G::instance;
        for (int k : {1, 2, 4, 5, 8, 12, 14, 15, 16, 19, 21, 23}) gc->enemyCardFoundAndNotFound[k] = 1;
        gc->OfflineCollectedStar = {3, 2};
    };
    prepare(s);
    // The deck is taken twice, 0.15 s after the tap while it is still popping in and again at 1.5
    // s. The two back lines leave the card info and then the deck, so that the campaign button can
    // be reached.
    script("at 10 click Canvas/MenuBattle/BtnOnline\n"
           "at 10.15 screenshot online_deck_pop\n"
           "at 11.5 screenshot online_deck\n"
           "at 11.7 click Canvas/MenuOnlineBattleDeck/Panel/Deck/Card4\n"
           "at 12.1 screenshot online_card_info\n"
           "at 12.3 drag 0.66 0.5 0.5 0.5 0.2\n"
           "at 12.9 screenshot online_card_description\n"
           "at 13.1 back\n"
           "at 13.3 back\n"
           "at 13.8 click Canvas/MenuBattle/BtnCampaign\n"
           "at 15 click Canvas/MenuChalleges/Scroll/Content/Level2\n"
           "at 15.3 click Canvas/MenuChalleges/DeckPreview/Panel/Objectives/Tower\n"
           "at 15.6 screenshot campaign_deck\n"
           "at 15.8 quit\n");
    auto run = KolvaneRun::run(args(), work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    expectShots(run, {"online_deck_pop", "online_deck", "online_card_info", "online_card_description", "campaign_deck"});
}

TEST_F(CardScreensE2E, DailyRewardAfterADayAway) {
    prepare({.realClock = true});
    // These values go in after the save is prepared and before the game starts. The 30 h gap is
    // more than one day and less than two.
    engine::Prefs::setInt(MenuDailyRewards::PREF_CURRENT_DAY, 6);
    engine::Prefs::setInt(MenuDailyRewards::PREF_SAVED_DAY_STREAK, 6);
    // 30 h before the shared game server's fixed now.
    engine::Prefs::setString(MenuDailyRewards::PREF_START, "2026-02-28T06:00:00Z");
    // The game runs as a separate process, so the values must be stored before it is launched.
    engine::Prefs::save();
    script("at 10 screenshot daily_reward\nat 10.3 click Canvas/MenuDailyReword/Panel/btnCollect\n"
           "at 11.8 screenshot daily_chest\nat 12 quit\n");
    auto run = KolvaneRun::run(args(), work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    expectShots(run, {"daily_reward", "daily_chest"});
}

TEST_F(CardScreensE2E, ChestInfoAndSlotsFull) {
    // Designated initializers must follow the order in which the struct declares its fields. Only
    // the third slot carries a fourth value, 100.0, and it is the one photographed for the timer.
    prepare({.maxUnlockLevel = 3,
             .slots = {{0, 2, 2, {}}, {1, 3, 3, {}}, {2, 0, 4, 100.0}, {3, 3, 3, {}}},
             .realClock = true});
    // Each popup is closed before the next slot is tapped. All four slots are filled, so the
    // online button at 13 brings up the slots-full picture.
    script("at 10 click Canvas/MenuBattle/ChestSlot0\n"
           "at 10.5 screenshot chest_info_start\n"
           "at 10.7 click Canvas/MenuChestInfo/BtnClose\n"
           "at 11 click Canvas/MenuBattle/ChestSlot1\n"
           "at 11.5 screenshot chest_info_locked\n"
           "at 11.7 click Canvas/MenuChestInfo/BtnClose\n"
           "at 12 click Canvas/MenuBattle/ChestSlot2\n"
           "at 12.5 screenshot chest_info_timer\n"
           "at 12.7 click Canvas/MenuChestInfo/BtnClose\n"
           "at 13 click Canvas/MenuBattle/BtnOnline\n"
           "at 13.5 screenshot chest_slots_full\n"
           "at 14 quit\n");
    auto run = KolvaneRun::run(args(), work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    expectShots(run, {"chest_info_start", "chest_info_locked", "chest_info_timer", "chest_slots_full"});
}

}  // namespace
