// The home screen in the real program: leaving through the exit dialog, and screenshots of the
// Battle page, the chest slots with a timer running, the exit dialog and the friend panel, drawn by the offscreen
// driver.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "KolvaneRun.h"
#include "HomeRun.h"

namespace {

// Drives the home screen in a separate game process, from a prepared save and a script of timed
// inputs, and judges the run by its exit code, its log and the files it leaves. A test first calls
// prepare(), then makes any further preference changes and saves them, writes the script, and
// launches the game with args(), which points it at the same data and work folders. Script times
// are game seconds, and the logo scene uses up the first 8. The tests that take screenshots run
// without --headless and skip where no window can be opened.
class HomeE2E : public HomeRunTest {};

TEST_F(HomeE2E, QuitOnTheExitDialogEndsTheGameAndKeepsThePreferences) {
    prepare({});
    // The logo scene takes 8 s; the home scene's first frame is then at 8.
    script("at 10 back\nat 10.5 click Canvas/MenuExit/Panel/BtnQuit\nat 30 quit\n");
    // Removed before the launch, so finding the file afterwards proves that this run wrote it on
    // its way out.
    std::filesystem::remove(engine::Files::pathOf("prefs.json"));
    auto begin = std::chrono::steady_clock::now();
    auto run = KolvaneRun::run("--headless " + args(), work);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_LT(run.timeOf("script: at 10.5 click"), 11) << run.log;
    // The quit at 30 is only a fallback that ends the run if the button does nothing. Its absence
    // from the log shows that the dialog ended the game.
    EXPECT_EQ(run.log.find("script: at 30 quit"), std::string::npos) << run.log;
    EXPECT_TRUE(std::filesystem::exists(engine::Files::pathOf("prefs.json")));
    // Real seconds for the whole process, start-up and shutdown included, unlike the game time
    // used in the script.
    EXPECT_LT(wall, 16);
}

// The first slot's 10800 - 7200 = 3600 means one hour of a three-hour unlock has passed, which
// leaves the two hours the timer shows.
TEST_F(HomeE2E, ScreensAPlayerSeesAreDrawnFromRealArt) {
    // A chest unlocking with 2 hours left, one waiting, one ready, one slot empty.
    prepare({.maxUnlockLevel = 3,
             .slots = {{0, 2, 4, 10800 - 7200.0}, {1, 0, 3, {}}, {2, 3, 1, {}}},
             .realClock = true});
    // BtnNo closes the exit dialog before the friend button is clicked, and the quit comes after
    // the last screenshot.
    script("at 10 screenshot battle_page\n"
           "at 12.2 screenshot chest_timer\n"
           "at 12.5 back\n"
           "at 13 screenshot exit_dialog\n"
           "at 13.2 click Canvas/MenuExit/Panel/BtnNo\n"
           "at 13.4 click Canvas/MenuBattle/BtnPlayWithFriend\n"
           "at 13.8 screenshot friend_panel\n"
           "at 14 quit\n");
    auto run = KolvaneRun::run(args(), work);
    // Checked before the exit code, so a machine without a video device skips the test instead of
    // failing it.
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"battle_page", "chest_timer", "exit_dialog", "friend_panel"}) {
        auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
        // This has to stop the test when the file is missing, because file_size throws on a path
        // that does not exist.
        ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
        // A blank frame compresses to very little, so the size floor tells a drawn screen from an
        // empty one.
        EXPECT_GT(std::filesystem::file_size(png), 10000u) << name;
    }
    // A missing asset can still leave a complete picture behind, so the log is searched as well.
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("could not rasterise"), std::string::npos) << run.log;
}

TEST_F(HomeE2E, MenusAPlayerSees) {
    // A player with a login streak, a free chest due and the first chest slot waiting.
    HomeSave save{.maxUnlockLevel = 4, .slots = {{0, 2, 3, {}}}, .realClock = true};
    save.adjust = [] {
        GloalConstants::MY_WINS = 12;
    };
    prepare(save);
    // A 16-day streak whose window opened an hour ago: shown without a new reward.
    engine::Prefs::setInt(MenuDailyRewards::PREF_CURRENT_DAY, 16);
    engine::Prefs::setInt(MenuDailyRewards::PREF_SAVED_DAY_STREAK, 16);
    // Relative to the real clock, to match realClock in the save: a run begun at 15:00 stores
    // 14:00.
    engine::Prefs::setString(MenuDailyRewards::PREF_START,
                             DateTimeText::Format(std::chrono::time_point_cast<std::chrono::milliseconds>(
                                 DateTimeText::Clock::now() - std::chrono::hours(1))));
    // Moves the stored start back far enough for the free chest to be due; the script's last click
    // opens it.
    engine::Prefs::setString("strRMSStartTime", DateTimeText::Format(*DateTimeText::Parse(START) - std::chrono::hours(3)));
    // The game is another process and reads the preferences from disk, so values left in memory
    // would not reach it.
    engine::Prefs::save();
    // The pairs of backs close the inner popup first and then the one under it: language picker
    // and settings, then avatar picker and profile. Without both, the next button would still be
    // covered.
    script("at 10 screenshot top_bar_free_chest\n"
           "at 10.2 click Canvas/MenuCommon/TopBar/BtnSetting\n"
           "at 10.6 screenshot settings\n"
           "at 10.8 click Canvas/MenuSetting/Panel/Left/BtnLanguage\n"
           "at 11.2 screenshot language_picker\n"
           "at 11.4 back\n"
           "at 11.6 back\n"
           "at 11.8 click Canvas/MenuCommon/TopBar/Photo\n"
           "at 12.2 screenshot profile\n"
           "at 12.4 click Canvas/MenuEditProfile/Panel/Photo\n"
           "at 12.6 click Canvas/MenuEditProfile/Panel/Avatar/Avatar5\n"
           "at 12.9 screenshot avatar_picker\n"
           "at 13.1 back\n"
           "at 13.3 back\n"
           "at 13.5 click Canvas/MenuBattle/FreeChest\n"
           "at 14.5 screenshot free_chest_opening\n"
           "at 15 quit\n");
    auto run = KolvaneRun::run(args(), work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"top_bar_free_chest", "settings", "language_picker", "profile", "avatar_picker",
                             "free_chest_opening"}) {
        auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
    }
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("not reachable"), std::string::npos) << run.log;
}

TEST_F(HomeE2E, FirstRunLoginAndTutorialOverlayAPlayerSees) {
    prepare({.tutorialsDone = false, .firstRun = true, .realClock = true});
    script("at 9.5 click Canvas/MenuFirstLanguage/Panel/BtnOk\n"
           "at 10 screenshot login\n"
           "at 10.2 quit\n");
    auto run = KolvaneRun::run(args(), work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(work) / "shots" / "login.png")) << run.log;

    // Back from the tutorial battle: the first chest step of the menu tutorial.
    HomeSave tutorial{.tutorialsDone = false, .realClock = true};
    // The battle tutorial is switched off while the others stay undone, which is the state of a
    // player just back from that battle.
    tutorial.adjust = [] { GloalConstants::IS_FTUE_ON = false; };
    // Writes a fresh save over what the first run left; the preference change must follow it and
    // be saved before the launch.
    prepare(tutorial);
    engine::Prefs::deleteKey("strRMSStartTime");
    engine::Prefs::save();
    script("at 10 screenshot tutorial_first_chest\nat 10.2 quit\n");
    // The same work folder serves again: script() has overwritten the old script and run() deletes
    // the old log, so the checks see this run only. No second video check is needed, since the
    // first run would already have skipped the test.
    run = KolvaneRun::run(args(), work);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(work) / "shots" / "tutorial_first_chest.png")) << run.log;
}

TEST_F(HomeE2E, ChestOpeningAPlayerSees) {
    // A ready Wood chest in slot 0: landing, each entry, the summary (gems or not, the taps past
    // the entries only close early).
    prepare({.slots = {{0, 0, 1, {}}}, .realClock = true});
    // Each tap leaves time for its animation before the next shot: 0.7 s from 11.8 to 12.5, 0.8 s
    // from 13.6 to 14.4, and 1 s from 15.4 to the summary at 16.4. Moving a tap means moving the
    // shot after it.
    script("at 10 click Canvas/MenuBattle/ChestSlot0\n"
           "at 10.6 screenshot chest_landing\n"
           "at 11.5 screenshot chest_first_entry\n"
           "at 11.8 click Canvas/MenuOpenChest\n"
           "at 12.5 screenshot chest_next_entry\n"
           "at 13.6 click Canvas/MenuOpenChest\n"
           "at 14.4 screenshot chest_last_entry\n"
           "at 15.4 click Canvas/MenuOpenChest\n"
           "at 16.4 screenshot chest_summary\n"
           "at 17.2 click Canvas/MenuOpenChest\n"
           "at 17.6 screenshot chest_closed\n"
           "at 18 quit\n");
    auto run = KolvaneRun::run(args(), work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"chest_landing", "chest_first_entry", "chest_next_entry", "chest_summary"}) {
        auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
    }
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
}

}  // namespace
