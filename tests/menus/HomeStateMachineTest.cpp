// The home screen's state machine: the switch table, the first screen of every entry, the match
// starts and their flags, and the back key.
#include "HomeFixture.h"

#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "menus/BackKeyEventsHandler.h"
#include "menus/MenuHomeCanvasChanger.h"
#include "platform/engine/ComponentRegistry.h"

using S = GameState;
using G = GloalConstants;

namespace {

// Records, when a page first shows, whether the slots-full flag was already set.
class EnableProbe : public engine::Component {
public:
    // Static, so that the test can read the results without keeping the component, and therefore
    // has to be reset by each test that uses it.
    static inline int enables = 0;
    static inline bool chestFullFlagAtEnable = false;
    // Runs as the object becomes active, so a flag set just after the page is shown would be read
    // here as false. A later enable overwrites the value from an earlier one.
    void onEnable() override {
        ++enables;
        chestFullFlagAtEnable = MenuChestSlotFull::IS_CHECK_CHEST_FULL;
    }
};

// One row holds the expected outcome of switching to a state while the chest info overlay is open
// on the Battle page.
struct SwitchCase {
    S state;
    bool keepsPrevious;  // the overlay open before stays visible
    bool hidesHero;
    const char* page;      // the page made current ("" for none)
    const char* enterCall; // what the page stub heard ("" for nothing)
};

// The test framework prints a failing parameter through this operator, so the report names the
// state instead of showing raw bytes.
std::ostream& operator<<(std::ostream& o, const SwitchCase& c) { return o << GameStateName(c.state); }

class SwitchTable : public HomeTest, public ::testing::WithParamInterface<SwitchCase> {};

// Each row starts from the same position: Battle page below, chest info on top, hero visible. What
// differs afterwards is therefore the work of the one switch under test.
TEST_P(SwitchTable, PagesHeroRememberedStateAndIngame) {
    const SwitchCase& c = GetParam();
    prepare({});
    startHome();
    // On the Battle page with a stub overlay open, hero up again.
    canvas()->SetGameState(S::StateMenuChestInfo);
    // Opening chest info hides the hero. Showing it again by hand means a hidden hero afterwards
    // was hidden by the tested switch and not left over from this one.
    at("HomeHero")->setActive(true);
    canvas()->SetGameState(c.state);

    // Tests the first character, so an empty name, as in the gameplay row, skips the check.
    if (*c.page) {
        EXPECT_TRUE(visible(std::string("Canvas/") + c.page));
    }
    // Chest info survives when the new state is an overlay that keeps the previous one, or when it
    // is itself the target.
    EXPECT_EQ(visible("Canvas/MenuChestInfo"), c.keepsPrevious || c.state == S::StateMenuChestInfo);
    // The Battle page gives way only to the Shop. It stays active beneath the other states in the
    // table, Cards and the level map included.
    EXPECT_EQ(visible("Canvas/MenuBattle"), c.state != S::StateMenuShop);
    EXPECT_EQ(heroShown(), !c.hidesHero);
    EXPECT_EQ(G::IsIngame, c.state == S::StateGamePlay);
    EXPECT_EQ(state(), c.state);
    // The chest info popup remembers the state it was opened from (here: itself, already open).
    if (c.state == S::StateMenuChestInfo) {
        // Switching to a state that is already current is not ignored: the popup stores that same
        // state as its previous one.
        EXPECT_EQ(at("Canvas/MenuChestInfo")->getComponent<MenuChestInfo>()->previous, S::StateMenuChestInfo);
    }
    if (*c.enterCall) {
        MenuPageStub* p = stub(c.page);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->called(std::string(c.enterCall) + " StateMenuChestInfo")) << p->calls.size();
    }
    frames(1);
    // Going back to Battle must clear the in-game flag. This matters for the gameplay row, where
    // the switch has just set it.
    canvas()->SetGameState(S::StateMenuBattle);
    EXPECT_FALSE(G::IsIngame);
}

// Two rules are independent here. Settings keep the overlay and hide the hero (true, true), login
// closes the overlay and still hides the hero (false, true), and gameplay keeps both and has no
// page of its own (true, false). A new state needs a row with its own pair.
INSTANTIATE_TEST_SUITE_P(
    EveryState, SwitchTable,
    ::testing::Values(SwitchCase{S::StateMenuBattle, false, false, "MenuBattle", ""},
                      SwitchCase{S::StateMenuShop, false, false, "MenuShop", ""},
                      SwitchCase{S::StateMenuCards, false, false, "MenuCard", ""},
                      SwitchCase{S::StateMenuChestInfo, true, true, "MenuChestInfo", ""},
                      SwitchCase{S::StateGamePlay, true, false, "", ""},
                      SwitchCase{S::StateMenuOpenChest, true, true, "MenuOpenChest", ""},
                      SwitchCase{S::StateMenuChalleges, false, false, "MenuChalleges", ""},
                      SwitchCase{S::StateMenuSetting, true, true, "MenuSetting", ""},
                      SwitchCase{S::StateMenuLogin, false, true, "MenuLogin", ""},
                      SwitchCase{S::StateMenuDailyReword, false, true, "MenuDailyReword", ""},
                      SwitchCase{S::StateMenuEditProfile, true, true, "MenuEditProfile", ""},
                      SwitchCase{S::StateMenuExit, true, true, "MenuExit", ""},
                      SwitchCase{S::StateMenuChestFull, true, true, "MenuChestSlotFull", ""},
                      SwitchCase{S::StateMenuOnlineBattleDeck, true, true, "MenuOnlineBattleDeck", ""},
                      SwitchCase{S::StateMenuFirstLanguage, false, true, "MenuFirstLanguage", ""}));

// Both halves are about order inside SetGameState. The new state has to be stored before the
// Battle page resets, and the slots-full flag has to be set before its page is activated, because
// each page reads the value while it is being shown.
TEST_F(HomeTest, BattleResetsWithItsStateAlreadyStoredAndChestFullFlagPrecedesItsPage) {
    prepare({});
    startHome();
    // From the opening screen the Battle page's Reset must already read Battle, or it keeps the hero hidden.
    canvas()->SetGameState(S::StateMenuOpenChest);
    EXPECT_FALSE(heroShown());
    canvas()->SetGameState(S::StateMenuBattle);
    EXPECT_TRUE(heroShown());

    at("Canvas/MenuChestSlotFull")->addComponent<EnableProbe>();
    // Cleared after the probe has been added, so an enable caused by adding it is not counted.
    EnableProbe::enables = 0;
    canvas()->SetGameState(S::StateMenuChestFull);
    // A count of at least one tells a page that was not activated apart from one that was
    // activated before its flag was set.
    EXPECT_GE(EnableProbe::enables, 1);
    EXPECT_TRUE(EnableProbe::chestFullFlagAtEnable);
}

// ---- the first screen ------------------------------------------------------------------------------

struct FirstCase {
    const char* name;
    // Changes the default save before it is applied. Null leaves the default as it is.
    std::function<void(HomeSave&)> save;
    std::function<void()> flags;  // set just before the scene loads
    S expectState;
    const char* expectLog;        // "" for none
    int checkForChestAnim;        // 1 set, 0 clear, -1 not checked
};

// Gives the row's name in failure messages, where the function members could not be printed
// usefully.
std::ostream& operator<<(std::ostream& o, const FirstCase& c) { return o << c.name; }

class FirstScreen : public HomeTest, public ::testing::WithParamInterface<FirstCase> {};

// The order is save, prepare, flags, scene. The flags are written last before the load, so they
// are what the scene finds when it picks its first page.
TEST_P(FirstScreen, EntryLeadsToItsPage) {
    const FirstCase& c = GetParam();
    HomeSave save;
    if (c.save) c.save(save);
    prepare(save);
    if (c.flags) c.flags();
    startHome();
    // A few frames let the opening sequence finish before the state and the splash are judged.
    frames(3);
    EXPECT_EQ(state(), c.expectState) << GameStateName(state());
    if (*c.expectLog) {
        EXPECT_TRUE(logged(c.expectLog)) << c.expectLog;
    }
    // The row holds an int so that -1 can mean not checked. Comparing with 1 turns the other two
    // values into the bool the flag has.
    if (c.checkForChestAnim >= 0) { EXPECT_EQ(G::CHECK_FOR_CHEST_ANIM, c.checkForChestAnim == 1); }
    EXPECT_FALSE(visible("Canvas/Splash"));
}

// The rows cover the launch and the return from a match. With the logo flag cleared, an online win
// leads to Battle and an online loss to the deck. For an offline loss, the opponent flag, the
// highest level and the menu tutorial decide between the deck, the level map and Battle.
INSTANTIATE_TEST_SUITE_P(
    Matrix, FirstScreen,
    ::testing::Values(
        FirstCase{"FirstRun",
                  [](HomeSave& s) {
                      // Both fields are needed for a player with no history: the first run leads
                      // to the language page ahead of anything else.
                      s.firstRun = true;
                      s.tutorialsDone = false;
                  }, nullptr, S::StateMenuFirstLanguage,
                  "Splash Disable At 2", -1},
        FirstCase{"LaunchNoRewardNoAd", nullptr, nullptr, S::StateMenuBattle, "Splash Disable At 5", 1},
        FirstCase{"LaunchRewardDue", nullptr, [] { makeDailyRewardDue(); }, S::StateMenuDailyReword,
                  "Splash Disable At 4", -1},
        FirstCase{"BackAfterOnlineWin", nullptr,
                  [] {
                      // Clearing the logo flag makes this entry a return from a match. Left set,
                      // it would be treated as a launch.
                      LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
                      LoadingScene::IS_HOME_FROM_WIN_ONLINE = true;
                  },
                  S::StateMenuBattle, "Splash Disable At 1", 1},
        FirstCase{"OnlineLoss", nullptr, [] { LoadingScene::IS_CAME_FROM_LOGO_MODE = false; },
                  S::StateMenuOnlineBattleDeck, "", 0},
        FirstCase{"BotLoss", nullptr,
                  [] {
                      // Offline mode alone would count as a campaign loss. The opponent flag on
                      // top of it sends the player to the online deck instead.
                      LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
                      LoadingScene::IS_OFFLINE_MODE = true;
                      G::isOpponentBoatMode = true;
                  },
                  S::StateMenuOnlineBattleDeck, "", 0},
        FirstCase{"CampaignLossLevel3", [](HomeSave& s) { s.maxUnlockLevel = 3; },
                  [] {
                      // The same flags as the next row, but with level 3 as the highest the player
                      // lands on the level map, and the chest animation check is off.
                      LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
                      LoadingScene::IS_OFFLINE_MODE = true;
                  },
                  S::StateMenuChalleges, "", 0},
        FirstCase{"CampaignLossLevel2", [](HomeSave& s) { s.maxUnlockLevel = 2; },
                  [] {
                      // With level 2 as the highest, the same loss leads to Battle, with the chest
                      // animation check on. The boundary therefore lies between 2 and 3.
                      LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
                      LoadingScene::IS_OFFLINE_MODE = true;
                  },
                  S::StateMenuBattle, "", 1},
        FirstCase{"CampaignLossMenuTutorial",
                  [](HomeSave& s) {
                      // Save and flags match the level 3 row except for the menu tutorial, which
                      // alone is enough to turn the level map into the Battle page.
                      s.maxUnlockLevel = 3;
                      s.adjust = [] { G::IS_FTUE_ON_MENU = true; };
                  },
                  [] {
                      LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
                      LoadingScene::IS_OFFLINE_MODE = true;
                  },
                  S::StateMenuBattle, "", 1}),
    [](const ::testing::TestParamInfo<FirstCase>& i) { return std::string(i.param.name); });

// The launch flag has to fall even when the first page is the language choice, or the next return
// to the home scene would run as another launch.
TEST_F(HomeTest, FirstRunClearsTheLaunchFlagAndReportsTheStart) {
    HomeSave s;
    s.firstRun = true;
    s.tutorialsDone = false;
    prepare(s);
    startHome();
    EXPECT_FALSE(LoadingScene::IS_CAME_FROM_LOGO_MODE);
    EXPECT_EQ(analyticsCount("Game Opened"), 1);
}

// The click sound is played by the launch sequence itself, as no input is sent here. Exactly one
// is expected, so a sequence that ran twice would be heard.
TEST_F(HomeTest, LaunchWithoutAdClicksOnceAndCountsTheEntry) {
    prepare({});
    startHome();
    frames(2);
    EXPECT_EQ(plays("BUTTON_CLICK"), 1);
    EXPECT_GE(MenuBattle::instance->EntryCounter, 1);
    EXPECT_FALSE(LoadingScene::IS_CAME_FROM_LOGO_MODE);
}

// The reward is drawn over the Battle page, which has to be set up and visible by then and not
// merely waiting to be opened.
TEST_F(HomeTest, RewardDueOpensOverAVisibleBattlePage) {
    prepare({});
    makeDailyRewardDue();
    startHome();
    frames(2);
    EXPECT_TRUE(visible("Canvas/MenuDailyReword"));
    EXPECT_TRUE(visible("Canvas/MenuBattle"));
}

// askedCount counts how often the reward was asked about. It must stay 0 although one is due, so a
// pending chest has to be noticed before the question is put and not after it.
TEST_F(HomeTest, AResultThatHoldsBackTheRewardDoesNotUseUpTheDay) {
    HomeSave s;
    s.adjust = [] { MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN = true; };
    prepare(s);
    makeDailyRewardDue();
    startHome();
    EXPECT_EQ(MenuDailyRewards::askedCount, 0);
}

// The server time is set never to arrive. The splash holds at two seconds and no question has been
// asked. Once the waiting limit has passed, the launch goes on regardless and asks exactly once.
TEST_F(HomeTest, LaunchWaitsForServerTimeBeforeAskingAboutTheReward) {
    settings(R"({"serverTime": "never"})");
    prepare({});
    makeDailyRewardDue();
    startHome();
    until(2);
    EXPECT_TRUE(visible("Canvas/Splash"));
    EXPECT_EQ(MenuDailyRewards::askedCount, 0);
    // The extra 0.2 seconds leave room for the frames in which the limit is noticed and the splash
    // is removed.
    until(GameStateCanvas::SERVER_TIME_WAIT_SECONDS + 0.2);
    EXPECT_EQ(MenuDailyRewards::askedCount, 1);
    EXPECT_FALSE(visible("Canvas/Splash"));
}

struct AdCase {
    const char* ads;
    // A negative value skips this check, for an ad that ends too early to be caught with the
    // splash still up.
    double splashUpAt;   // still up then
    double splashGoneBy; // gone by then
};

class LaunchAd : public HomeTest, public ::testing::WithParamInterface<AdCase> {};

// The outcome name goes straight into the ads setting, and closeAfter is 2 seconds in each row. It
// shapes the closing row, while the other two end by failure or by the waiting limit.
TEST_P(LaunchAd, SplashStaysUntilTheAdIsDoneAndNeverForEver) {
    const AdCase& c = GetParam();
    settings(std::string(R"({"ads": {"interstitial": ")") + c.ads + R"(", "closeAfter": 2}})");
    prepare({});
    startHome();
    if (c.splashUpAt >= 0) {
        until(c.splashUpAt);
        EXPECT_TRUE(visible("Canvas/Splash"));
    }
    until(c.splashGoneBy);
    EXPECT_FALSE(visible("Canvas/Splash"));
    EXPECT_FALSE(adVisible());
    // The same log line is expected whether the ad closes, fails or hangs, so the three outcomes
    // leave the splash by the same exit as a launch without an ad.
    EXPECT_TRUE(logged("Splash Disable At 5"));
}

// An ad closing at 2 seconds has the splash up at 1.0 and gone by 2.2. A failed one lets it go
// within 0.1. A hanging one still holds it at 30 seconds and is cut off at AD_WAIT_CAP_SECONDS, so
// that limit must stay above 30 for this row to hold.
INSTANTIATE_TEST_SUITE_P(Ads, LaunchAd,
                         ::testing::Values(AdCase{"closes", 1.0, 2.2}, AdCase{"fails", -1, 0.1},
                                           AdCase{"hangs", 30, GameStateCanvas::AD_WAIT_CAP_SECONDS + 0.2}),
                         [](const ::testing::TestParamInfo<AdCase>& i) { return std::string(i.param.ads); });

struct AspectCase {
    float aspect;
    float height;
};

// Derives from the plain parameter fixture and not from HomeTest, because the function is static
// and needs neither a save nor a scene.
class CanvasChanger : public ::testing::TestWithParam<AspectCase> {};

TEST_P(CanvasChanger, RoundedAspectPicksTheReferenceHeight) {
    EXPECT_EQ(MenuHomeCanvasChanger::GetAspectRatioReferenceResolutionY(GetParam().aspect), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasChanger,
                         ::testing::Values(AspectCase{4.0f / 3.0f, 1100}, AspectCase{1.33f, 1100}, AspectCase{1.334f, 1100},
                                           AspectCase{1.336f, 1000}, AspectCase{1.5f, 1000}, AspectCase{1.7f, 900},
                                           AspectCase{1.75f, 900}, AspectCase{1.7777f, 800}, AspectCase{2.2f, 800}));

// ---- match starts ----------------------------------------------------------------------------------

class MatchStart : public HomeTest {
protected:
    // Level 3 opens both Online and the level map, so the tests below start on a settled Battle
    // page with no lock in the way. A test that needs the lock sets the level back itself.
    void SetUp() override {
        HomeTest::SetUp();
        HomeSave s;
        s.maxUnlockLevel = 3;
        prepare(s);
        startHome();
        frames(2);
    }
    // The listener holds a pointer to this fixture. It has to be removed before the fixture is
    // destroyed, or a later log line would write into freed memory.
    void TearDown() override {
        if (deckWatch_ >= 0) engine::log::removeListener(deckWatch_);
        HomeTest::TearDown();
    }
    // The friend flag as the online deck's Reset saw it.
    bool friendFlagAtDeckReset = false;
    // Handle of the log listener. A negative value means none was added and there is nothing to
    // remove.
    int deckWatch_ = -1;
    // The deck logs a line while it resets, and the listener samples the friend flag at that
    // moment. This is how the test sees a value that is overwritten before OnClickOnlinePlay
    // returns.
    void watchDeckReset() {
        deckWatch_ = engine::log::addListener([this](engine::LogLevel, const std::string& l) {
            if (l.find("online deck: showing deck") != std::string::npos)
                friendFlagAtDeckReset = LoadingScene::IS_PLAY_WITH_FREIND;
        });
    }
};

// The three flags start as true, so finding them false shows that the click cleared them. The
// sampled value must still be true: clearing before the switch would let the deck reset without
// knowing about the friend match.
TEST_F(MatchStart, OnlineSwitchesFirstThenClearsTheFlags) {
    watchDeckReset();
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    LoadingScene::IS_OFFLINE_MODE = true;
    G::isOpponentBoatMode = true;
    MenuBattle::instance->OnClickOnlinePlay();
    EXPECT_EQ(state(), S::StateMenuOnlineBattleDeck);
    EXPECT_TRUE(friendFlagAtDeckReset);
    EXPECT_FALSE(LoadingScene::IS_PLAY_WITH_FREIND);
    EXPECT_FALSE(LoadingScene::IS_OFFLINE_MODE);
    EXPECT_FALSE(G::isOpponentBoatMode);
    EXPECT_TRUE(MenuBattle::OnlineButtonClick);
}

// This route opens the same deck as the Online button but must not clear the friend flag, so the
// two methods cannot simply be merged.
TEST_F(MatchStart, GotoOnlineBattleLeavesTheFriendFlag) {
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    MenuBattle::instance->GotoOnlineBattle();
    EXPECT_EQ(state(), S::StateMenuOnlineBattleDeck);
    EXPECT_TRUE(LoadingScene::IS_PLAY_WITH_FREIND);
}

// One way to start a match, with the scene it should reach and the two flags that scene depends
// on.
struct SceneStart {
    const char* name;
    std::function<void()> start;
    int scene;
    const char* logLine;
    bool friendFlag;
    bool offline;
};

class MatchScene : public MatchStart, public ::testing::WithParamInterface<SceneStart> {};

TEST_P(MatchScene, StartsReachTheirSceneWithTheirFlags) {
    const SceneStart& c = GetParam();
    // Starts from the opposite of the expected value, so a start that leaves the flag alone fails.
    LoadingScene::IS_PLAY_WITH_FREIND = !c.friendFlag;
    c.start();
    EXPECT_TRUE(logged(c.logLine));
    EXPECT_EQ(LoadingScene::IS_PLAY_WITH_FREIND, c.friendFlag);
    EXPECT_EQ(PhotonSuperclass::isOffline, c.offline);
    // The log line has to be there as soon as the call returns, while the active scene is read a
    // frame later, when the load has taken effect.
    frames(1);
    // The matchmaking scene, or the loading scene on its way to the battle.
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), c.scene);
}

// Three starts go to scene 5 as online matches, and among them only Friend leaves the friend flag
// set. The test mode goes to scene 3 and marks the match as offline.
INSTANTIATE_TEST_SUITE_P(
    Starts, MatchScene,
    ::testing::Values(
        SceneStart{"Online", [] { MenuBattle::instance->OnlinePlay(); }, 5, "============== scene 5 : Loading", false, false},
        SceneStart{"Friend", [] { MenuBattle::instance->OnlinePlayPlayWithFriend(); }, 5, "============== scene 5 : Loading",
                   true, false},
        SceneStart{"Random", [] { MenuBattle::OnlinePlayRandom(); }, 5, "============== scene 5 : Loading", false, false},
        SceneStart{"TestMode", [] { MenuBattle::instance->OnClicTestMode(); }, 3, "============== scene 3 : ", false, true}),
    [](const ::testing::TestParamInfo<SceneStart>& i) { return std::string(i.param.name); });

// The developer test battle starts on a fresh battle clock; its button is one of the debug controls,
// which a product build never shows.
TEST_F(MatchStart, TheTestBattleRestartsTheBattleClockBehindTheDebugControls) {
    EXPECT_FALSE(G::IsDebugOn);
    // An entry may be empty, so it is tested before use. An empty entry counts as not shown.
    for (auto& b : MenuBattle::instance->DebugButtons) EXPECT_FALSE(b && b->activeInHierarchy());
    // The three values are the opposite of a fresh clock, so each check below can pass only if the
    // start really reset it.
    EnemySpwaner::timeGameStarted = 42;
    EnemySpwaner::isWarm60Play = true;
    EnemySpwaner::isFirstWaitTime = false;
    MenuBattle::instance->OnClicTestMode();
    EXPECT_EQ(EnemySpwaner::timeGameStarted, 0);
    EXPECT_FALSE(EnemySpwaner::isWarm60Play);
    EXPECT_TRUE(EnemySpwaner::isFirstWaitTime);
    EXPECT_TRUE(logged("initialTimeCaptured Reset--------"));
    EXPECT_TRUE(LoadingScene::IS_TEST_MODE_ON);
}

// The in-game flag is already set when LoadLevel returns, before the scene changes. One frame
// later the loading scene, 3, is active, and within two more it has handed over to the battle
// scene, 2.
TEST_F(MatchStart, CampaignGoesThroughTheLevelMapToTheBattleScene) {
    MenuBattle::instance->OnClickOfflinePlay();
    ASSERT_EQ(state(), S::StateMenuChalleges);
    MenuChallenges::instance->LoadLevel(0);
    EXPECT_TRUE(G::IsIngame);
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 3);
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 2);
    EXPECT_TRUE(logged("============== scene 2 : Ingame"));
}

// The warning page interrupts the first start only. The slots are still full at the second start,
// which goes through to the level map, so the game does not force the player to empty a slot.
TEST_F(MatchStart, FullSlotsStopTheFirstStartOnly) {
    for (int i = 0; i < 4; ++i) {
        // Four locked chests occupy the four slots. One slot left free would let the first start
        // pass without the warning.
        slot(i)->chestClass = ChestType::Wood;
        slot(i)->SetStateChest(ChestState::LOCK, true);
    }
    MenuBattle::instance->OnClickOfflinePlay();
    EXPECT_EQ(state(), S::StateMenuChestFull);
    canvas()->SetGameState(S::StateMenuBattle);
    MenuBattle::instance->OnClickOfflinePlay();
    EXPECT_EQ(state(), S::StateMenuChalleges);
}

// The level is lowered after the scene has started, so CheckForOnlineButton has to run again
// before the button counts as locked.
TEST_F(MatchStart, LockedOnlineShowsTheHintForTwoSecondsEvenIfThePageIsLeft) {
    OfflineLevels::MAX_UNLOCK_LEVEL = 1;
    MenuBattle::instance->CheckForOnlineButton();
    MenuBattle::instance->OnClickOnlinePlay();
    EXPECT_EQ(state(), S::StateMenuBattle);
    EXPECT_TRUE(visible("Canvas/MenuBattle/ObjPlayOfflineLevel"));
    EXPECT_EQ(textAt("Canvas/MenuBattle/ObjPlayOfflineLevel/TxtPlayOfflineLevel"),
              "The Online Areana will unlock after completing Level 1 in campaign..");
    // Leaves the Battle page while the hint is still counting. On return after 2.1 seconds it must
    // be hidden already, so its timer may not depend on the page being active.
    MenuCommon::instance->OnClickShop();
    until(sinceT0() + 2.1);
    MenuCommon::instance->OnclickBattle(false);
    frames(1);
    EXPECT_FALSE(visible("Canvas/MenuBattle/ObjPlayOfflineLevel"));
}

// ---- the back key ----------------------------------------------------------------------------------

enum class Panel { Hidden, Shown, Missing };

// One row describes the situation at the moment of the back press and the action it should cause.
struct BackCase {
    const char* name;
    S state;
    bool tutorial;
    Panel panel;
    const char* page;    // whose stub should hear the call ("" when not a stub)
    const char* call;    // the call, "" for nothing at all
};

// Failure messages show the row's name through this operator.
std::ostream& operator<<(std::ostream& o, const BackCase& c) { return o << c.name; }

class BackKey : public HomeTest, public ::testing::WithParamInterface<BackCase> {};

// The key goes through the input system as a real press and not by a direct call, so the polling
// of the key is tested along with the choice of action.
TEST_P(BackKey, StateTutorialAndUpdatePanelChooseTheAction) {
    const BackCase& c = GetParam();
    prepare({});
    startHome();
    frames(2);
    // Battle is already current after the start, so that row is left on the state the launch
    // itself produced.
    if (c.state != S::StateMenuBattle) canvas()->SetGameState(c.state);
    if (c.panel == Panel::Shown) canvas()->objMenuForceUpdate->setActive(true);
    // Emptying the reference stands for a panel that is not in the scene. The handler must cope
    // with this without a crash, and on the Battle page it then does nothing.
    if (c.panel == Panel::Missing) canvas()->objMenuForceUpdate.reset();
    if (c.tutorial) G::IS_FTUE_ON_MENU = true;
    // Taken after the switch and just before the press, so that doing nothing can be told from
    // going back to Battle.
    const S before = state();
    // The key is held for one frame and released for the next, which gives a single press. A
    // second one could undo the first, for instance by closing the exit page just opened.
    engine::Input::keyDown(engine::KeyCode::Escape);
    frames(1);
    engine::Input::keyUp(engine::KeyCode::Escape);
    frames(1);
    if (*c.page) {
        EXPECT_EQ(stub(c.page)->called(c.call), *c.call != 0) << c.page << " " << c.call;
    } else if (std::string(c.call) == "battle") {
        EXPECT_EQ(state(), S::StateMenuBattle);
    } else if (std::string(c.call) == "exit") {
        EXPECT_EQ(state(), S::StateMenuExit);
    } else if (std::string(c.call) == "battle") {
        EXPECT_EQ(state(), S::StateMenuBattle);
        EXPECT_FALSE(visible("Canvas/" + std::string(GameStateName(before)).substr(5)));
    } else {
        EXPECT_EQ(state(), before);
    }
}

// The tutorial holds back on Battle and on Cards but not in the Shop. A visible update panel
// blocks it on Battle and in settings alike, and the slots-full page ignores it altogether. The
// other rows return to Battle, since that is the state they were opened from.
INSTANTIATE_TEST_SUITE_P(
    Matrix, BackKey,
    ::testing::Values(BackCase{"BattleOpensExit", S::StateMenuBattle, false, Panel::Hidden, "", "exit"},
                      BackCase{"BattleInTutorial", S::StateMenuBattle, true, Panel::Hidden, "", ""},
                      BackCase{"BattleUnderUpdatePanel", S::StateMenuBattle, false, Panel::Shown, "", ""},
                      BackCase{"BattleWithoutUpdatePanel", S::StateMenuBattle, false, Panel::Missing, "", ""},
                      BackCase{"Shop", S::StateMenuShop, true, Panel::Hidden, "", "battle"},
                      BackCase{"CardsInTutorial", S::StateMenuCards, true, Panel::Hidden, "", ""},
                      BackCase{"Cards", S::StateMenuCards, false, Panel::Hidden, "", "battle"},
                      BackCase{"ChestInfo", S::StateMenuChestInfo, false, Panel::Hidden, "", "battle"},
                      BackCase{"LevelMap", S::StateMenuChalleges, false, Panel::Hidden, "", "battle"},
                      BackCase{"Settings", S::StateMenuSetting, false, Panel::Hidden, "", "battle"},
                      BackCase{"SettingsUnderUpdatePanel", S::StateMenuSetting, false, Panel::Shown, "", ""},
                      BackCase{"Login", S::StateMenuLogin, false, Panel::Hidden, "", "battle"},
                      BackCase{"DailyRewardCollects", S::StateMenuDailyReword, false, Panel::Hidden, "", "battle"},
                      BackCase{"Profile", S::StateMenuEditProfile, false, Panel::Hidden, "", "battle"},
                      BackCase{"ChestFullDoesNothing", S::StateMenuChestFull, false, Panel::Hidden, "", ""},
                      BackCase{"OnlineDeck", S::StateMenuOnlineBattleDeck, false, Panel::Hidden, "", "battle"}),
    [](const ::testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

// The card change tutorial blocks back by its own flag, without the general menu tutorial flag
// used in the table above. The handler is called directly, so no key press or frame is involved.
TEST_F(HomeTest, CardsBackWaitsForTheSavedCardChangeTutorial) {
    prepare({});
    startHome();
    canvas()->SetGameState(S::StateMenuCards);
    G::IS_FTUE_ON_MENU_CARD_CHANGE = true;
    BackKeyEventsHandler::Instance->CheckBackKey();
    EXPECT_EQ(state(), S::StateMenuCards);
}

// In a match there is no home canvas, so the handler must not rely on one to decide what back
// means. It has to reach the battle hooks while GameStateCanvas::Instance() is null.
TEST_F(HomeTest, BackInBattleStillDispatchesOnceTheHomeSceneIsGone) {
    prepare({});
    startHome();
    frames(2);
    MenuBattle::instance->OnlinePlay();
    frames(1);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), 5);
    ASSERT_EQ(GameStateCanvas::Instance(), nullptr);
    auto* go = engine::GameObject::create("BattleBack");
    // A new handler on an object of its own takes the place of the home scene's, which has gone
    // with that scene.
    auto* back = go->addComponent<BackKeyEventsHandler>();
    int reconnectBacks = 0;
    // With the reconnect panel reported as shown, back belongs to that panel and is passed to it
    // once.
    BackKeyEventsHandler::battle.reconnectShown = [] { return true; };
    BackKeyEventsHandler::battle.reconnectBack = [&] { ++reconnectBacks; };
    back->CheckBackKey();
    // The hooks are static and capture a local variable by reference, so they have to be emptied
    // before the test returns.
    BackKeyEventsHandler::battle = {};
    EXPECT_TRUE(logged("============== Ingame "));
    EXPECT_EQ(reconnectBacks, 1);
}

// No scene is loaded here. The flags set by hand describe a running campaign battle outside the
// tutorial, which is the situation in which back and loss of focus may pause.
TEST_F(HomeTest, CampaignBattleBackTogglesPauseAndFocusLossPauses) {
    prepare({});
    LoadingScene::IS_OFFLINE_MODE = true;
    G::IS_FTUE_ON = false;
    G::Inited = true;
    GameStateCanvas::lastGameState = S::StateGamePlay;
    G::IsIngame = true;
    auto* go = engine::GameObject::create("BattleBack");
    auto* pauseMenu = engine::GameObject::create("Pause");
    pauseMenu->setActive(false);
    auto* back = go->addComponent<BackKeyEventsHandler>();
    // The handler tells from this object whether the battle is paused, so the two hooks below
    // switch it on and off as a real pause menu would.
    back->menuPause = pauseMenu;
    int pauses = 0, resumes = 0;
    BackKeyEventsHandler::battle.pause = [&](bool) {
        ++pauses;
        pauseMenu->setActive(true);
    };
    BackKeyEventsHandler::battle.resume = [&] {
        ++resumes;
        pauseMenu->setActive(false);
    };
    // The first press finds the menu hidden and pauses, and the second finds it shown and resumes,
    // which gives one call of each.
    back->CheckBackKey();
    back->CheckBackKey();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    // Losing focus only ever pauses. The count goes to 2 here and stays there on the second loss,
    // because the menu is already showing; a toggle would have resumed the battle in the
    // background.
    back->onApplicationFocus(false);
    EXPECT_EQ(pauses, 2);
    back->onApplicationFocus(false);  // already paused
    EXPECT_EQ(pauses, 2);
    // Emptied for the same reason as in the test before: the lambdas refer to counters that end
    // with this function.
    BackKeyEventsHandler::battle = {};
}

}  // namespace
