// Every screen of the game drawn offscreen at two window shapes, 16:9 and 4:3, several screens to a
// run. Each screenshot must show its screen (a text of the screen's own object drawn and not
// covered), be a real picture, and keep every shown text's fill at 4.5:1 or more against the colour
// right behind it (the outline not counted), measured from the frame drawn without texts.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "FriendRoomScripts.h"
#include "GameProcess.h"
#include "HomeRun.h"
#include "KolvaneRun.h"
#include "SharedGameServer.h"
#include "TextShot.h"
#include "cards/MenuDailyRewards.h"
#include "tests/platform_room/RoomServerProcess.h"

namespace {

using G = GloalConstants;

// A screenshot to take and what it must show: a path prefix of one of its visible texts.
struct Screen {
    // Seconds on the script's clock, the same clock as the clicks, so a shot has to fall after the
    // click that opens its screen and before the one that closes it.
    double at;
    // Names the screenshot in the script and finds it again in the run's folder, so two screens of
    // one run must not share a name.
    std::string name;
    std::string shows;
};

// The battle's call-outs stand on the moving field itself, whatever passes behind them: they read by
// a solid dark rim, which the check holds against their fill instead.
const std::vector<std::string> OverTheField = {"Canvas/txtCoundDownTime", "Canvas/txtSuddenDeath"};

// One script line.
std::string line(double t, const std::string& command) { return FriendRoomScripts::at(t, command); }

// Into the friend room by its code, spaced as a drawn game needs: the code panel takes the typing
// only once it is open.
std::string joinByCode(const std::string& code, double t) {
    // The offsets leave each panel time to open before the next step. With t = 8.5 the clicks come
    // at 8.5 and 10.2, the code is typed at 10.6 and Join is pressed at 11.5.
    return line(t, "click Canvas/MenuBattle/BtnPlayWithFriend") + line(t + 1.7, "click Canvas/MenuPlayWithFriend/Box/BtnJoinRoom") +
           line(t + 2.1, "type Canvas/MenuPlayWithFriendJoinRoom/Box/inputFieldCode " + code) +
           line(t + 3, "click Canvas/MenuPlayWithFriendJoinRoom/Box/BtnJoin");
}

// Turns the screens into script lines. Callers append them after their actions, so they stand
// below the quit line while carrying earlier times: the script works by its times, not by the
// order of its lines. The word "texts" asks for the text data that TextShot needs besides the
// plain picture.
std::string shots(const std::vector<Screen>& screens) {
    std::string s;
    for (const Screen& c : screens) s += line(c.at, "screenshot " + c.name + " texts");
    return s;
}

// Every screen's checks; returns nothing, fails the test with what it found.
void expectScreens(const std::string& dir, const std::vector<Screen>& screens, const std::string& log) {
    for (const Screen& c : screens) {
        // The assertions below are shared by all screens, so the trace puts the screen's name into
        // each failure.
        SCOPED_TRACE(c.name);
        TextShot shot = TextShot::read(dir, c.name);
        // A fatal failure here leaves this function but not the caller: the remaining screens of
        // this list go unchecked, while a test that calls again for another game still gets that
        // game's screens checked.
        ASSERT_TRUE(shot.complete()) << "no screenshot pair for " << c.name << " in " << dir << "\n" << log.substr(0, 4000);
        EXPECT_TRUE(shot.looksDrawn()) << c.name << " is blank or one colour";
        // A miss lists the texts that really were visible, which tells a screen that came late or
        // was covered from one whose path has changed.
        if (!shot.showsUnder(c.shows)) {
            std::string seen;
            for (const TextShot::Text& t : shot.texts)
                if (shot.shows(t)) seen += "  " + t.path + " \"" + t.text + "\"\n";
            ADD_FAILURE() << c.name << " shows no text of " << c.shows << "; shown:\n" << seen;
        }
        // The call-outs in OverTheField are handed over separately because the field behind them
        // moves; the other shown texts are held to 4.5 against their background.
        std::vector<std::string> low = shot.lowContrast(4.5, OverTheField);
        std::string all;
        for (const std::string& l : low) all += "  " + l + "\n";
        EXPECT_TRUE(low.empty()) << "texts below 4.5:1 against what is behind them:\n" << all;
    }
}

// HomeRunTest already is the gtest fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam. The parameter is the window size as text, such as "1280x720", passed
// unchanged to the game's --size.
class ScreenShapes : public HomeRunTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string shotDir() const { return work + "/shots"; }
    // The game at the shape under test, with the harness's data folder and script.
    KolvaneRun play(const std::vector<Screen>& screens, const std::string& actions, const std::string& extra = "") {
        // The screenshot lines are glued straight onto the actions, so the actions must end with a
        // newline, or the first shot would run into the quit line. The script is written before
        // the game starts.
        script(actions + shots(screens));
        return KolvaneRun::run(args() + " --size " + GetParam() + " " + extra, work);
    }
    // Judges a finished run. Both the skip and a fatal assertion return from this method alone, so
    // a test calls it as its last step.
    void check(const KolvaneRun& run, const std::vector<Screen>& screens) {
        // Comes before the exit code, so that a machine with no video device skips the test
        // instead of failing it.
        if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
        ASSERT_EQ(run.exitCode, 0) << run.log.substr(0, 4000);
        // Should a screenshot be missing, the two log checks below still run and can show the
        // cause, such as a click that found no target.
        expectScreens(shotDir(), screens, run.log);
        EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log.substr(0, 4000);
        // A missed click leaves the game on the wrong screen, and the later shots could then fail
        // for reasons that look unrelated.
        EXPECT_EQ(run.log.find("not pressed"), std::string::npos) << "a click missed\n" << run.log.substr(0, 6000);
    }
    // Marks twelve cards as found, among them 1 and 19, which the card test then gives copies of.
    // It is static so that the adjust lambdas can call it without capturing the fixture.
    static void foundCards() {
        for (int k : {1, 2, 4, 5, 8, 12, 14, 15, 16, 19, 21, 23}) G::instance->enemyCardFoundAndNotFound[k] = 1;
    }
};

TEST_P(ScreenShapes, FirstRunLogoLanguageAndLogin) {
    // The logo scene takes 8 s, so the shot at 3 falls inside it and the language menu is taken at
    // 9.3. Pressing OK at 9.6 leads on to the login seen at 10.2.
    prepare({.tutorialsDone = false, .firstRun = true, .realClock = true});
    const std::vector<Screen> screens = {{3, "logo", "Canvas/TarvoLogo"},
                                         {9.3, "first_language", "Canvas/MenuFirstLanguage"},
                                         {10.2, "login", "Canvas/MenuLogin"}};
    check(play(screens, "at 9.6 click Canvas/MenuFirstLanguage/Panel/BtnOk\nat 10.5 quit\n"), screens);
}

TEST_P(ScreenShapes, HomeMenusAndDialogs) {
    HomeSave save{.maxUnlockLevel = 4, .slots = {{0, 2, 3, {}}}, .realClock = true};
    save.adjust = [] { G::MY_WINS = 12; };
    prepare(save);
    // Puts the stored start time three hours before the harness's START, for the free chest that
    // is clicked at 20.5 and photographed at 22.1. The parse result is dereferenced unchecked, so
    // START must stay a readable date.
    engine::Prefs::setString("strRMSStartTime", DateTimeText::Format(*DateTimeText::Parse(START) - std::chrono::hours(3)));
    // The game is a separate process, so changed preferences have to be saved before it is
    // launched.
    engine::Prefs::save();
    // Half a second between steps: a dialog that is closing still takes the touches meant for what is under it.
    const std::vector<Screen> screens = {{10, "battle_page", "Canvas/MenuBattle"},
                                         {10.8, "settings", "Canvas/MenuSetting"},
                                         {11.6, "language_picker", "Canvas/MenuSetting"},
                                         {13.6, "profile", "Canvas/MenuEditProfile"},
                                         {14.8, "avatar_picker", "Canvas/MenuEditProfile"},
                                         {16.8, "exit_dialog", "Canvas/MenuExit"},
                                         {18.2, "friend_panel", "Canvas/MenuPlayWithFriend"},
                                         {19, "friend_code_entry", "Canvas/MenuPlayWithFriendJoinRoom"},
                                         {22.1, "free_chest_opening", "Canvas/MenuOpenChest"}};
    // Back does different work as the run goes on. The presses at 11.8 and 12.4 leave the language
    // picker and the settings, those at 15 and 15.6 leave the profile, and the one at 16.2, with
    // nothing left open, brings up the exit question shot at 16.8.
    check(play(screens,
               "at 10.2 click Canvas/MenuCommon/TopBar/BtnSetting\n"
               "at 11 click Canvas/MenuSetting/Panel/Left/BtnLanguage\n"
               "at 11.8 back\nat 12.4 back\n"
               "at 13 click Canvas/MenuCommon/TopBar/Photo\n"
               "at 13.8 click Canvas/MenuEditProfile/Panel/Photo\n"
               "at 14.3 click Canvas/MenuEditProfile/Panel/Avatar/Avatar5\n"
               "at 15 back\nat 15.6 back\n"
               "at 16.2 back\n"
               "at 17 click Canvas/MenuExit/Panel/BtnNo\n"
               "at 17.6 click Canvas/MenuBattle/BtnPlayWithFriend\n"
               "at 18.4 click Canvas/MenuPlayWithFriend/Box/BtnJoinRoom\n"
               "at 19.2 click Canvas/MenuPlayWithFriendJoinRoom/Box/BtnBack\n"
               "at 20.5 click Canvas/MenuBattle/FreeChest\n"
               "at 22.5 quit\n"),
          screens);
}

// A server that asks for a newer game stops online play; every chest slot taken stops the campaign.
TEST_P(ScreenShapes, UpdateGateAndChestSlotsFull) {
    // Slots 0 to 3 are all filled. Leaving one free would let the campaign open, and the
    // chest-slots-full dialog would not appear.
    prepare({.maxUnlockLevel = 3, .slots = {{0, 2, 2, {}}, {1, 3, 3, {}}, {2, 0, 4, 100.0}, {3, 3, 3, {}}}, .realClock = true});
    // The version goes through serverConfig because settings() merges that into the fake server's
    // own configuration as well as the client's. The welcome's configuration replaces the run's,
    // so setting it on the client alone would not last.
    std::ofstream(work + "/settings.json") << SharedGameServer::settings({{"serverConfig", {{"version", 99.0}}}}).dump();
    const std::vector<Screen> screens = {{10.5, "forced_update", "Canvas/MenuUpdateOnline"},
                                         {11.8, "chest_slots_full", "Canvas/MenuChestSlotFull"}};
    // The update dialog has to be cancelled at 10.7 before the campaign button under it can take
    // the click at 11.3. The settings path is quoted so that a space in the work folder does not
    // split the argument.
    check(play(screens,
               "at 10 click Canvas/MenuBattle/BtnOnline\n"
               "at 10.7 click Canvas/MenuUpdateOnline/Box/BtnCancel\n"
               "at 11.3 click Canvas/MenuBattle/BtnCampaign\n"
               "at 12 quit\n",
               "--settings '" + work + "/settings.json'"),
          screens);
}

TEST_P(ScreenShapes, CardsInfoAndUpgrade) {
    HomeSave s{.realClock = true};
    // The upgrade pressed at 11.8 has to go through for the card_upgraded shot, so the save starts
    // with collected copies and coins instead of empty counts.
    s.adjust = [] {
        foundCards();
        G::instance->cardCollectedCount[1] = 3;
        G::instance->cardCollectedCount[19] = 1;
        G::MY_COINS = 40;
    };
    prepare(s);
    const std::string c = "Canvas/MenuCard/Scroll/Content";
    const std::vector<Screen> screens = {{10.5, "cards_page", "Canvas/MenuCard"},
                                         {11, "card_panel", "Canvas/MenuCard/MenuCardEnemySelectInfoAndUse"},
                                         {11.6, "card_info", "Canvas/MenuCard/MenuCharactorInfo"},
                                         {14.5, "card_upgraded", "Canvas/MenuCard/MenuCharUpgrade"},
                                         {16.8, "card_replace", "Canvas/MenuCard"}};
    // Card19 can be picked from the found grid because foundCards marked it. Pressing Use at 16.3
    // then leaves the page waiting for the deck card to replace, which is the state shot at 16.8.
    check(play(screens,
               "at 10 click Canvas/MenuCommon/LeftHud/BtnCards\n"
               "at 10.7 click " + c + "/Deck/Card0\n"
               "at 11.2 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnBigUpgrade\n"
               "at 11.8 click Canvas/MenuCard/MenuCharactorInfo/Box/Buttons/btnUpgarde\n"
               "at 14.7 click Canvas/MenuCard/MenuCharUpgrade/btnTap\n"
               "at 15.5 click " + c + "/FoundGrid/Card19\n"
               "at 16.3 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnUse\n"
               "at 17.2 quit\n"),
          screens);
}

TEST_P(ScreenShapes, ChestsAndTheOnlineDeck) {
    // Three slots in three states give three outcomes: slot 1 opens the plain chest info, slot 2,
    // the one with a value in its last field, gives the timer shot, and slot 0 goes straight to
    // the opening.
    HomeSave s{.maxUnlockLevel = 3, .slots = {{0, 0, 1, {}}, {1, 3, 3, {}}, {2, 0, 4, 100.0}}, .realClock = true};
    s.adjust = [] {
        foundCards();
        // Two star counts go with maxUnlockLevel 3, just as the campaign test pairs one count with
        // level 2: one entry for each level before the newest.
        G::instance->OfflineCollectedStar = {3, 2};
    };
    prepare(s);
    const std::vector<Screen> screens = {{10.5, "chest_info", "Canvas/MenuChestInfo"},
                                         {11.5, "chest_info_timer", "Canvas/MenuChestInfo"},
                                         {13.5, "online_deck", "Canvas/MenuOnlineBattleDeck"},
                                         {14.1, "online_card_info", "Canvas/DeckCardInfo"},
                                         {16.1, "chest_landing", "Canvas/MenuOpenChest"},
                                         {17, "chest_entry", "Canvas/MenuOpenChest"},
                                         {18.6, "chest_next", "Canvas/MenuOpenChest"}};
    std::string a = "at 10 click Canvas/MenuBattle/ChestSlot1\n"
                    "at 10.7 click Canvas/MenuChestInfo/BtnClose\n"
                    "at 11 click Canvas/MenuBattle/ChestSlot2\n"
                    "at 11.7 click Canvas/MenuChestInfo/BtnClose\n"
                    "at 12 click Canvas/MenuBattle/BtnOnline\n"
                    "at 13.7 click Canvas/MenuOnlineBattleDeck/Panel/Deck/Card4\n"
                    "at 14.4 back\nat 14.7 back\n"
                    "at 15.5 click Canvas/MenuBattle/ChestSlot0\n";
    // The landing and the first entry are shot at 16.1 and 17 without a touch. The tap at 17.3
    // moves the chest on to the entry shot at 18.6.
    check(play(screens, a + "at 17.3 click Canvas/MenuOpenChest\nat 19 quit\n"), screens);
}

TEST_P(ScreenShapes, DailyReward) {
    prepare({.realClock = true});
    engine::Prefs::setInt(MenuDailyRewards::PREF_CURRENT_DAY, 6);
    engine::Prefs::setInt(MenuDailyRewards::PREF_SAVED_DAY_STREAK, 6);
    // 30 h before now, as the shared game server tells it to a save dated by the real clock.
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(DateTimeText::Clock::now());
    // Chrono does not narrow a time point by itself, hence the cast to milliseconds above; taking
    // off whole hours keeps that unit. If it is noon now, the stored start is 06:00 the day
    // before, so more than a full day has passed.
    engine::Prefs::setString(MenuDailyRewards::PREF_START, DateTimeText::Format(now - std::chrono::hours(30)));
    engine::Prefs::save();
    std::vector<Screen> screens = {{10, "daily_reward", "Canvas/MenuDailyReword"}, {11.8, "daily_chest", "Canvas/MenuOpenChest"}};
    check(play(screens, "at 10.3 click Canvas/MenuDailyReword/Panel/btnCollect\nat 12 quit\n"), screens);
}

// Back from the tutorial battle: the menu tutorial's first step points at the chest.
TEST_P(ScreenShapes, MenuTutorialFirstChest) {
    HomeSave tutorial{.tutorialsDone = false, .realClock = true};
    // The tutorials as a whole are not done, but the battle part is switched off, which leaves the
    // menu part to run on the home screen.
    tutorial.adjust = [] { G::IS_FTUE_ON = false; };
    prepare(tutorial);
    // This run needs no stored start time at all, unlike HomeMenusAndDialogs, which sets one three
    // hours back.
    engine::Prefs::deleteKey("strRMSStartTime");
    engine::Prefs::save();
    const std::vector<Screen> screens = {{10.4, "tutorial_first_chest", "Canvas/MenuFTUEBlackScreen"},
                                         {11.2, "tutorial_chest_info", "Canvas/MenuChestInfo"}};
    check(play(screens, "at 10.6 click Canvas/MenuBattle/ChestSlot0\nat 11.5 quit\n"), screens);
}

TEST_P(ScreenShapes, ShopPagesAndDialogs) {
    HomeSave s{.maxUnlockLevel = 3, .realClock = true};
    s.adjust = [] {
        G::MY_COINS = 5000;
        // Must stay below the price of Chest1, since the not-enough-gems dialog at 26.4 comes from
        // trying to buy it.
        G::MY_GEMS = 100;
        G::MY_XP_LEVEL = 4;
    };
    prepare(s);
    // Test purchases on, so the desktop's confirm card can be seen; the servers' production slot,
    // which no server this machine runs answers.
    std::ofstream(work + "/settings.json")
        << R"({"services": {"store": {"testPurchases": true}, "gameServer": {"env": 1}, "analyticsServer": {"env": 1}}})";
    const std::string content = "Canvas/MenuShop/Scroll/Viewport/Content";
    // The first shop click waits until 14, later than in the other home tests, because the splash
    // waits for the server's time and here no server answers.
    const std::vector<Screen> screens = {{15.5, "shop_page", "Canvas/MenuShop"},
                                         {16.5, "shop_confirm", "Canvas/StoreConfirm"},
                                         {18.3, "shop_offers", "Canvas/MenuShop"},
                                         {19.9, "shop_deals", "Canvas/MenuShop"},
                                         {20.8, "shop_deal", "Canvas/MenuShop/MenuPurchesCardsDailyDeals"},
                                         {25.2, "shop_chests", "Canvas/MenuShop"},
                                         {25.8, "shop_chest_info", "Canvas/MenuChestInfo"},
                                         {26.4, "shop_not_enough_gems", "Canvas/MenuShop/MenuNotEnoughGems"},
                                         {28, "shop_gems", "Canvas/MenuShop"},
                                         {29.6, "shop_coins", "Canvas/MenuShop"},
                                         {30.2, "shop_coin_dialog", "Canvas/MenuShop/MenuPurchesCoins"}};
    // Scrolling is done by wheel steps because a drag scrolls by real time and could leave a later
    // click off its target under load, which check() fails. Negative steps go down the page to the
    // offers and deals. The gem view opens below the chests, so the +3 at 24.7 goes back up to
    // them.
    check(play(screens,
               "at 14 click Canvas/MenuCommon/LeftHud/BtnShop\n"
               "at 15.7 click " + content + "/SpecialOffer/BtnBuy\n"
               "at 16.8 click Canvas/StoreConfirm/Card/Panel/BtnCancel\n"
               "at 17 wheel 0.55 0.5 -3\n"
               "at 18.5 wheel 0.55 0.5 -2\n"
               "at 20.1 click " + content + "/Deals/Deal0\n"
               "at 21 back\n"
               "at 23.6 click Canvas/MenuCommon/TopBar/Gems\n"
               "at 24.7 wheel 0.55 0.5 3\n"
               "at 25.4 click " + content + "/ShopChests/Chest1\n"
               "at 26 click Canvas/MenuChestInfo/pnlShop/btnBuy\n"
               "at 26.6 click Canvas/MenuShop/MenuNotEnoughGems/Panel/BtnGoToShop\n"
               "at 28.2 click Canvas/MenuCommon/TopBar/Coins\n"
               "at 29.8 click " + content + "/CoinPacks/Coin1\n"
               "at 30.4 quit\n",
               "--settings '" + work + "/settings.json'"),
          screens);
}

TEST_P(ScreenShapes, CampaignMapBattleAndResults) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the quick battle end is a developer tool";
#endif
    // Level 2 is the newest unlocked level, so Level3 can be played at 41 only because the first
    // battle was won.
    prepare({.maxUnlockLevel = 2, .adjust = [] { G::instance->OfflineCollectedStar = {3}; }});
    engine::Prefs::setInt("COUNTER_SHOW_RATEUS", 3);  // the rate-us popup comes on this result
    engine::Prefs::save();
    // The inner {3, 1} becomes a JSON array, while the pairs that start with a string become
    // object members. Swapping a number for a string there could change the shape of the settings.
    std::ofstream(work + "/settings.json")
        << SharedGameServer::settings({{"devCampaignEnd", {3, 1}}, {"devCampaignEndAfter", 9}}).dump();
    const std::string map = "Canvas/MenuChalleges";
    // The loading text is shot at 12.05, just 0.05 s after Fight is pressed at 12, because it
    // stands only until the battle scene takes over.
    const std::vector<Screen> screens = {{10.8, "campaign_map", map},
                                         {11.6, "campaign_deck", map + "/DeckPreview"},
                                         {12.05, "loading", "Canvas/txtLoading"},
                                         {15, "campaign_objectives", "Canvas/HudCrwonOffline"},
                                         {16, "campaign_pause", "Canvas/MenuPause"},
                                         {21, "campaign_battle", "Canvas/HudBottom"},
                                         {35, "campaign_rate_us", "Canvas/MenuWinLoseOffline/MenuRateUs"},
                                         {35.6, "feedback", "Canvas/MenuWinLoseOffline/MenuRateUs/Box/Feedback"},
                                         {36.5, "campaign_won", "Canvas/MenuWinLoseOffline"},
                                         {59.5, "campaign_lost", "Canvas/MenuWinLoseOffline"}};
    // Back opens the pause menu at 15.5 and closes it at 16.5, before the cards are played at 17
    // and 18.5. After the result, the two backs at 35.8 and 36.1 clear the feedback box and the
    // rate-us popup, so that the result itself is shot at 36.5 and Continue can be pressed at 37.
    check(play(screens,
               "at 10 click Canvas/MenuBattle/BtnCampaign\n"
               "at 11 click " + map + "/Scroll/Content/Level2\n"
               "at 12 click " + map + "/DeckPreview/Panel/BtnFight\n"
               "at 15.5 back\nat 16.5 back\n"
               "at 17 click Canvas/HudBottom/Slot0\nat 18.5 click Canvas/HudBottom/Slot1\n"
               "at 35.2 click Canvas/MenuWinLoseOffline/MenuRateUs/Box/Btn1To4\n"
               "at 35.8 back\nat 36.1 back\n"
               "at 37 click Canvas/MenuWinLoseOffline/Buttons/btnContinue\n"
               "at 41 click " + map + "/Scroll/Content/Level3\n"
               "at 42 click " + map + "/DeckPreview/Panel/BtnFight\n"
               "at 60 quit\n",
               "--seed 3 --settings '" + work + "/settings.json'"),
          screens);
}

TEST_P(ScreenShapes, TheTutorialBattle) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the campaign-battle entry is a developer tool";
#endif
    // A fresh data folder: the first battle is the tutorial's.
    std::ofstream(work + "/settings.json") << SharedGameServer::settings({{"devCampaignBattle", true}}).dump();
    const std::string ftue = "Canvas/MenuFTUEIngame";
    const std::vector<Screen> screens = {{13.2, "tutorial_welcome", ftue}, {39.5, "tutorial_first_card", ftue}};
    // Each hold has to end before the next step: the first runs from 16.2 for 7.5 s, to 23.7, and
    // the second from 27 to 31. The tap at 37.5 then closes the step before the first card is
    // shown at 39.5.
    script("at 13.5 click " + ftue + "/obj1WelCome/Tap\n"
           "at 15.3 click " + ftue + "/obj2LetCover/Tap\n"
           "at 16.2 hold 0.85 0.5 7.5\n"
           "at 27 hold 0.15 0.5 4\n"
           "at 37.5 click " + ftue + "/obj6NoLetsCombine/Tap\n"
           "at 40 quit\n" + shots(screens));
    // The command line is built by hand instead of through play(), because args() would bring the
    // harness's data folder, and this run needs one that holds no save. The script and screenshot
    // paths must therefore be given here too.
    check(KolvaneRun::run("--seed 1 --size " + std::string(GetParam()) + " --script '" + work + "/script.txt' --screenshot-dir '" +
                              shotDir() + "' --data-dir '" + work + "/fresh' --settings '" + work + "/settings.json'",
                          work),
          screens);
}

// A friend room on the built room server: the creator's room and the joiner's code entry, both
// sides of the battle with a chat message, and the won and lost results; a third player searches, meets the bot and plays into the sudden death.
TEST_P(ScreenShapes, FriendRoomSearchBattleAndResults) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the castle's fall is a developer step";
#endif
    // Declared before the games, so it is destroyed after them and the server outlives its
    // clients. A port of 0 means that it did not start.
    RoomServerProcess server(std::string(KR_BIN_DIR) + "/kolvane-room-server", work + "/server.log");
    ASSERT_GT(server.port, 0) << "the room server printed no port";
    // Typed as text by the joiner but given to the creator as a number through stoi, so it must
    // not begin with a zero: "012345" would become 12345.
    const std::string code = "246813";
    nlohmann::json settings = {
        {"serverConfig", {{"OPPONENT_SEARCHING_TIME", 90.0}, {"OPPONENT_BOAT_TIME_MIN", 88.0}, {"OPPONENT_BOAT_TIME_MAX", 89.0}}}};
    // For the third player alone. The search starts at 9.3 and a battle is shot at 18.5, so the
    // bot has to join within about nine seconds.
    nlohmann::json soonBot = {
        {"serverConfig", {{"OPPONENT_SEARCHING_TIME", 40.0}, {"OPPONENT_BOAT_TIME_MIN", 35.0}, {"OPPONENT_BOAT_TIME_MAX", 36.0}}}};
    const std::vector<Screen> creator = {{10.4, "room_created", "Canvas/MenuSearchingTarvoent"},
                                         {20.4, "battle_left", "Canvas/HudBottom"},
                                         {30.5, "online_won", "Canvas/MenuWinLose"}};
    const std::vector<Screen> joiner = {{11.2, "room_code", "Canvas/MenuPlayWithFriendJoinRoom"},
                                        {20.8, "battle_right", "Canvas/HudBottom"},
                                        {31, "online_lost", "Canvas/MenuWinLose"}};
    const std::vector<Screen> searcher = {{10.3, "searching", "Canvas/MenuSearchingTarvoent"},
                                          {18.5, "bot_battle", "Canvas/HudBottom"},
                                          {20.7, "sudden_death", "Canvas/txtSuddenDeath"}};
    // The room code is fixed in the creator's save, since the joiner's script is written before
    // either game runs. The chat face sent at 20 is still fresh for both battle shots, at 20.4 and
    // 20.8, and the castle falls at 21, ahead of the two result shots.
    GameProcess a(work, "a", server.port, settings,
                  line(8.5, "click Canvas/MenuBattle/BtnPlayWithFriend") + line(9.2, "click Canvas/MenuPlayWithFriend/Box/BtnCreateRoom") +
                      line(19.6, "click Canvas/MenuChat/BtnChat") + line(20, "click Canvas/MenuChat/SelectSmiles/Panel/BtnWow") +
                      line(21, "call fellOpponentCastle") + shots(creator),
                  {{"MY_PLAY_WITH_FRIEND_ROOM_CODE", std::stoi(code)}});
    GameProcess b(work, "b", server.port, settings,
                  line(8.5, "click Canvas/MenuBattle/BtnPlayWithFriend") + line(10.2, "click Canvas/MenuPlayWithFriend/Box/BtnJoinRoom") +
                      line(10.6, "type Canvas/MenuPlayWithFriendJoinRoom/Box/inputFieldCode " + code) +
                      line(11.5, "click Canvas/MenuPlayWithFriendJoinRoom/Box/BtnJoin") + shots(joiner));
    // The normal battle is shot at 18.5, before the call at 18.6 moves it near the end of its time
    // for the sudden death at 20.7.
    GameProcess c(work, "c", server.port, soonBot,
                  "at 8.5 click Canvas/MenuBattle/BtnOnline\nat 9.3 click Canvas/MenuOnlineBattleDeck/Panel/BtnBattle\n" +
                      line(18.6, "call nearTimeUp") + shots(searcher));
    // Set before start(), so that each game is launched at the shape under test.
    for (GameProcess* g : {&a, &b, &c}) g->drawnAt = GetParam();
    // All three are started before any is waited for, as the creator and the joiner have to be
    // online together. The scripts hold no quit, so the first number must lie beyond the game's
    // last shot: 31.5 against 30.5 here.
    a.start(31.5, 8);
    b.start(32, 9);
    c.start(21.5, 10);
    for (GameProcess* g : {&a, &b, &c}) {
        // A failure here ends the test, so no screenshots are judged until all three games have
        // ended properly.
        ASSERT_TRUE(g->wait(90)) << g->dir << " did not end\n" << g->log().substr(0, 4000);
        ASSERT_EQ(g->exitCode, 0) << g->log().substr(0, 4000);
    }
    expectScreens(a.dir + "/shots", creator, a.log());
    expectScreens(b.dir + "/shots", joiner, b.log());
    expectScreens(c.dir + "/shots", searcher, c.log());
}

// The joiner's connection drops in the battle: the reconnect panel, its leave-game question
// answered no, then the retry. A third player who creates a room with the same code meanwhile is
// told the room is taken once its retries run out.
TEST_P(ScreenShapes, FriendBattleReconnectAndLeave) {
    RoomServerProcess server(std::string(KR_BIN_DIR) + "/kolvane-room-server", work + "/server.log");
    ASSERT_GT(server.port, 0) << "the room server printed no port";
    const std::string code = "246825";
    nlohmann::json settings = {
        {"serverConfig", {{"OPPONENT_SEARCHING_TIME", 90.0}, {"OPPONENT_BOAT_TIME_MIN", 88.0}, {"OPPONENT_BOAT_TIME_MAX", 89.0}}}};
    const std::vector<Screen> joiner = {{22.3, "reconnect", "Canvas/ReconnectPanel"}, {23.4, "leave_game", "Canvas/MenuLeaveGame"}};
    GameProcess a(work, "a", server.port, settings, FriendRoomScripts::Create(), {{"MY_PLAY_WITH_FRIEND_ROOM_CODE", std::stoi(code)}});
    // The pause at 21 and resume at 21.1 break the connection. Home at 22.8 raises the leave
    // question, No at 23.8 returns to the reconnect panel, and Retry is pressed at 24.4. No shot
    // follows the retry; after it, the run has to end with exit code 0.
    GameProcess b(work, "b", server.port, settings,
                  joinByCode(code, 8.5) + line(21, "pause") + line(21.1, "resume") +
                      line(22.8, "click Canvas/ReconnectPanel/Box/btnHome") + line(23.8, "click Canvas/MenuLeaveGame/Box/btnNo") +
                      line(24.4, "click Canvas/ReconnectPanel/Box/btnRetry") + shots(joiner));
    const std::vector<Screen> latecomer = {{21.5, "room_taken", "Canvas/MenuRoomFull"}};
    // Uses the same script and code as the first creator, so that its request meets a room already
    // in use.
    GameProcess c(work, "c", server.port, settings, FriendRoomScripts::Create() + shots(latecomer),
                  {{"MY_PLAY_WITH_FRIEND_ROOM_CODE", std::stoi(code)}});
    for (GameProcess* g : {&a, &b, &c}) g->drawnAt = GetParam();
    // The room stays taken while the third tries: a game runs ahead of the real clock until it
    // goes online, so it starts once the two are in their battle.
    a.start(40, 8);
    b.start(40, 9);
    // The battle's log line is the signal that the room is filled. Each wait allows 60 s, and both
    // games must report it before the third starts.
    ASSERT_TRUE(a.waitForLog("scene 2 : online battle", 60)) << a.log().substr(0, 4000);
    ASSERT_TRUE(b.waitForLog("scene 2 : online battle", 60)) << b.log().substr(0, 4000);
    c.start(22, 10);
    for (GameProcess* g : {&a, &b, &c}) {
        ASSERT_TRUE(g->wait(90)) << g->dir << " did not end\n" << g->log().substr(0, 4000);
        ASSERT_EQ(g->exitCode, 0) << g->log().substr(0, 4000);
    }
    // The creator takes no shots in this test, so its clean exit above is all that is asked of it.
    expectScreens(b.dir + "/shots", joiner, b.log());
    expectScreens(c.dir + "/shots", latecomer, c.log());
}

// Runs each test of the suite at 16:9 (1280 by 720) and 4:3 (1024 by 768). The name function gives
// "w1280x720" and "w1024x768"; gtest accepts just letters, digits and underscores there, so a new
// size must be written without other signs.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::Values("1280x720", "1024x768"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string("w") + i.param; });

}  // namespace
