// The home screen driven as a player would, by scripts of clicks, back presses and dumps timed
// from the home scene's first frame.
#include "HomeFixture.h"

using S = GameState;
using G = GloalConstants;

namespace {

// The script takes nine dumps, at 1.5, 2.1, 4.2, 4.6, 5.1, 5.6, 6.1, 6.6 and 7.1 seconds, each
// shortly after the action it judges. Adding or removing a dump shifts the indexes used in the
// checks below.
TEST_F(HomeTest, FrameStateMachineBattlePageAndBackKeyAsAPlayerUsesThem) {
    prepare({});
    startHome();
    runScript(R"(
at 1.5 dump
at 2.0 click Canvas/MenuBattle/BtnOnline
at 2.1 dump
at 4.2 dump
at 4.5 back
at 4.6 dump
at 5.0 back
at 5.1 dump
at 5.5 click Canvas/MenuCommon/TopBar/BtnSetting
at 5.6 dump
at 6.0 back
at 6.1 dump
at 6.5 click Canvas/MenuCommon/LeftHud/BtnShop
at 6.6 dump
at 7.0 click Canvas/MenuCommon/LeftHud/BtnBattle
at 7.1 dump
at 7.5 click Canvas/MenuCommon/LeftHud/BtnBattle
at 8 quit
)");
    // Must stay an ASSERT, because the lines below index the dumps without checking the size.
    ASSERT_EQ(dumps.size(), 9u);
    const std::string& d0 = dumps[0];
    EXPECT_TRUE(dumpSays(d0, "Canvas/Splash", false));
    EXPECT_TRUE(dumpSays(d0, "Canvas/MenuBattle", true));
    EXPECT_TRUE(dumpSays(d0, "Canvas/MenuCommon", true));
    EXPECT_TRUE(dumpSays(d0, "HomeHero", true));
    EXPECT_TRUE(dumpSays(d0, "Canvas/MenuBattle/BtnOnline/Lock", true));
    EXPECT_TRUE(dumpSays(d0, "Canvas/MenuBattle/ObjPlayOfflineLevel", false));

    // The click on the locked Online button at 2.0 shows the hint, seen at 2.1. By 4.2 its two
    // seconds have run out and it is hidden again without further input.
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuBattle/ObjPlayOfflineLevel", true));
    EXPECT_NE(dumps[1].find("\"The Online Areana will unlock after completing Level 1 in campaign..\""), std::string::npos);
    EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuBattle/ObjPlayOfflineLevel", false));

    // The back press at 4.5 opens the exit page as an overlay: the Battle page stays visible
    // beneath it and only the hero is put away. The second back, at 5.0, closes it and brings the
    // hero back.
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/MenuExit", true));
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/MenuBattle", true));
    EXPECT_TRUE(dumpSays(dumps[3], "HomeHero", false));
    EXPECT_TRUE(dumpSays(dumps[4], "Canvas/MenuExit", false));
    EXPECT_TRUE(dumpSays(dumps[4], "HomeHero", true));

    EXPECT_TRUE(dumpSays(dumps[5], "Canvas/MenuSetting", true));
    EXPECT_TRUE(dumpSays(dumps[5], "Canvas/MenuBattle", true));
    EXPECT_TRUE(dumpSays(dumps[5], "HomeHero", false));
    EXPECT_TRUE(dumpSays(dumps[6], "Canvas/MenuSetting", false));
    EXPECT_TRUE(dumpSays(dumps[6], "HomeHero", true));

    // Shop is a page and not an overlay, so here the Battle page itself goes, unlike under exit
    // and settings.
    EXPECT_TRUE(dumpSays(dumps[7], "Canvas/MenuShop", true));
    EXPECT_TRUE(dumpSays(dumps[7], "Canvas/MenuBattle", false));
    EXPECT_TRUE(dumpSays(dumps[8], "Canvas/MenuBattle", true));
    EXPECT_TRUE(dumpSays(dumps[8], "HomeHero", true));
    EXPECT_EQ(state(), S::StateMenuBattle);

    // One click for the launch, then one per press but the last (Battle while on Battle), and the
    // settings' own close on back.
    EXPECT_EQ(plays("BUTTON_CLICK"), 1 + 7);
    EXPECT_TRUE(logged("Splash Disable At 5"));
}

// The same switch as in the long script, but made one second after the start with nothing opened
// before it, so a failure here points at the tab itself.
TEST_F(HomeTest, ShopPageReplacesTheBattlePage) {
    prepare({});
    startHome();
    runScript("at 1.0 click Canvas/MenuCommon/LeftHud/BtnShop\nat 1.1 dump\nat 1.2 quit\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuShop", true));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle", false));
}

// The three dumps show the tutorial before any input, after four presses that must change nothing,
// and after the one press it waits for.
TEST_F(HomeTest, OnlineButtonTutorialHoldsEverythingButOnline) {
    HomeSave s;
    // A highest level of 2 is enough to unlock Online. With a locked button the click at 3.0 would
    // show the hint instead of the deck.
    s.maxUnlockLevel = 2;
    s.onlineButtonTutorial = true;
    prepare(s);
    startHome();
    runScript(R"(
at 1.5 dump
at 2.0 click Canvas/MenuBattle/BtnCampaign
at 2.2 back
at 2.4 click Canvas/MenuCommon/LeftHud/BtnShop
at 2.6 click Canvas/MenuCommon/LeftHud/BtnCards
at 2.8 dump
at 3.0 click Canvas/MenuBattle/BtnOnline
at 3.1 dump
at 3.2 quit
)");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle/ObjMenuOnlineButtonFTUE", true));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle/ObjLastHandOnOnlineButton", true));
    // Campaign is under the cover, back and the tabs are held: still the Battle page.
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuBattle", true));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuExit", false));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuShop", false));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuCard", false));
    EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuOnlineBattleDeck", true));
    EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuBattle/ObjMenuOnlineButtonFTUE", false));
    // Both flags have to fall with the click. If one stayed set, the tabs and the back key could
    // remain held after the tutorial has left the screen.
    EXPECT_FALSE(G::IS_FTUE_ON_ONLINE_BUTTON);
    EXPECT_FALSE(MenuBattle::MenuOnlineButtonFtueOn);
    EXPECT_EQ(analyticsCount("FTUE Finished"), 1);
}

// An overlay covers the top bar, so it can never be opened from itself nor remember itself.
TEST_F(HomeTest, SettingsCannotBeOpenedOverSettingsAndBackAlwaysLeaves) {
    // The clicks at 1.2 and 1.4 land on the open settings overlay and are refused, so the single
    // back press at 1.6 is enough to reach the Battle page. Had settings opened twice and
    // remembered itself, that press would lead back to settings.
    prepare({});
    startHome();
    runScript(R"(
at 1.0 click Canvas/MenuCommon/TopBar/BtnSetting
at 1.2 click Canvas/MenuCommon/TopBar/BtnSetting
at 1.4 click Canvas/MenuCommon/TopBar/Photo
at 1.6 back
at 1.7 dump
at 1.8 quit
)");
    // The log line proves that the clicks were refused because of the cover, and not because the
    // path was wrong.
    EXPECT_TRUE(logged("covered by Canvas/MenuSetting"));
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuSetting", false));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuEditProfile", false));
    EXPECT_EQ(state(), S::StateMenuBattle);
}

// Closing settings returns to the state they were opened from. That is the online deck here, so a
// back press that led to Battle by default would fail.
TEST_F(HomeTest, SettingsOverTheOnlineDeckCloseThemselves) {
    HomeSave s;
    s.maxUnlockLevel = 3;
    prepare(s);
    startHome();
    runScript(R"(
at 1.0 click Canvas/MenuBattle/BtnOnline
at 1.2 click Canvas/MenuCommon/TopBar/BtnSetting
at 1.4 back
at 1.5 dump
at 1.6 quit
)");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuSetting", false));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuOnlineBattleDeck", true));
    EXPECT_EQ(state(), S::StateMenuOnlineBattleDeck);
}

TEST_F(HomeTest, CardsFromTheOnlineDeckSwapTheTabsForABackButton) {
    HomeSave s;
    s.maxUnlockLevel = 3;
    prepare(s);
    startHome();
    // Set by hand after the scene has started, in place of the route through the deck page. The
    // Cards tab reads it to decide between the tab bar and the back button.
    MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck = true;
    runScript(R"(
at 1.0 click Canvas/MenuCommon/LeftHud/BtnCards
at 1.1 dump
at 1.3 click Canvas/MenuCommon/BtnBack
at 1.4 dump
at 1.5 quit
)");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuCommon/LeftHud", false));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuCommon/BtnBack", true));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuCommon/LeftHud", true));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuOnlineBattleDeck", true));
    // The back button has to clear the flag, or the next visit to Cards from the tabs would hide
    // them again.
    EXPECT_FALSE(MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck);
}

// Leaving the Shop for Battle can show an ad, and the page must change only once that ad has
// closed. The ad settings are given before the scene starts, so they hold for the launch ad as
// well as the later one.
TEST_F(HomeTest, ATabPressDuringTheBattleTabAdWaitsForIt) {
    settings(R"({"ads": {"interstitial": "closes", "closeAfter": 1}})");
    prepare({});
    startHome();
    MenuCommon::instance->OnClickShop();
    // Past the launch ad (closed at 1 s) and the gap between two ads, which counts from that close.
    until(1.2);
    ASSERT_FALSE(adVisible());
    // MIDDLE_AD_TIME_DELAY is in milliseconds and the script clock in seconds, hence the division.
    // The launch ad closes at 1.0, so waiting from 1.2 leaves 0.2 seconds to spare beyond the gap.
    until(1.2 + AdsConstant::MIDDLE_AD_TIME_DELAY / 1000.0);
    const double t = sinceT0();
    // Two presses without a frame between them stand for an impatient player. Five frames later
    // the state is still Shop, and at t + 1.2, just after the one-second ad, it is Battle.
    MenuCommon::instance->OnclickBattle(true);
    MenuCommon::instance->OnclickBattle(true);
    frames(5);
    EXPECT_EQ(state(), S::StateMenuShop);
    until(t + 1.2);
    EXPECT_EQ(state(), S::StateMenuBattle);
}

// Level 2 needs 50 XP, so 37 gives 37/50 and a bar of 0.74. Level 1 needs 20, so 1 XP gives 0.05.
// The bar must not pass 1, whatever the XP: 500 at level 3 still reads 1.
TEST_F(HomeTest, TopBarShowsTheValuesAndASafeBarAtEveryLevel) {
    prepare({});
    startHome();
    auto look = MenuCommon::XpFor(2, 37);
    EXPECT_EQ(look.text, "37/50");
    EXPECT_FLOAT_EQ(look.bar, 0.74f);
    look = MenuCommon::XpFor(1, 1);
    EXPECT_EQ(look.text, "1/20");
    EXPECT_FLOAT_EQ(look.bar, 0.05f);
    // Level 0 (an old value before any gain) and the top level read safely.
    look = MenuCommon::XpFor(0, 5);
    EXPECT_EQ(look.level, 1);
    EXPECT_EQ(look.text, "5/20");
    look = MenuCommon::XpFor(13, 90000);
    EXPECT_EQ(look.text, "Max");
    EXPECT_FLOAT_EQ(look.bar, 1.0f);
    EXPECT_FLOAT_EQ(MenuCommon::XpFor(3, 500).bar, 1.0f);
    // The stored level is 13 but the old level shown by SetAnimXp(false) is 0, which must appear
    // as 1 and not as 0.
    G::MY_XP_LEVEL = 13;
    MenuCommon::instance->SetCoinsAndGemsAndXp();
    MenuCommon::instance->SetAnimXp(false);  // the old level is still 0
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/crown/TxtLevelNo"), "1");
    G::SetMyCoins(25);
    // Compared with GetMyCoins and not with 25, so the check holds whatever SetMyCoins does with
    // its argument.
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/Coins/TxtCoinsCount"), std::to_string(G::GetMyCoins()));
}

// Opening the Shop hides the dot but leaves IS_RED_COTION_ACTIVE set, so the flag must not be used
// to tell whether the dot is showing.
TEST_F(HomeTest, RedDotLightsForTheRunAndTheBadgeCountsNewCards) {
    prepare({});
    startHome();
    MenuCommon::SetActiveRedCotion(true);
    EXPECT_TRUE(visible("Canvas/MenuCommon/LeftHud/BtnShop/RedDot"));
    MenuCommon::instance->OnClickShop();
    EXPECT_FALSE(visible("Canvas/MenuCommon/LeftHud/BtnShop/RedDot"));
    EXPECT_TRUE(MenuCommon::IS_RED_COTION_ACTIVE);

    EXPECT_FALSE(visible("Canvas/MenuCommon/LeftHud/BtnCards/NewCards"));
    int found = 0;
    // Picks the first two cards whose entry is 1 and marks them through the same preference key
    // the menu reads, a fixed prefix plus the type name. The search stops at two, because the
    // badge is expected to read exactly that.
    for (int i = 1; i < 52 && found < 2; ++i)
        if (G::instance->enemyCardFoundAndNotFound[i] == 1) {
            engine::Prefs::setInt("isNewCardViewed" + G::GetEnemyTypeName(static_cast<EnemyType>(i)), 1);
            ++found;
        }
    // Without two such cards the badge checks below would fail for a reason that has nothing to do
    // with the badge.
    ASSERT_EQ(found, 2);
    MenuCommon::SetNewCardFound();
    EXPECT_EQ(MenuCommon::NEW_CARD_FOUND, 2);
    EXPECT_TRUE(visible("Canvas/MenuCommon/LeftHud/BtnCards/NewCards"));
    EXPECT_EQ(textAt("Canvas/MenuCommon/LeftHud/BtnCards/NewCards/TxtNewCardNo"), "2");
}

// Selection shows in two places: the tab's own image goes from alpha 0 to 1, and its icon grows to
// 1.12. The icon sits at a different child index in the two tabs, so reordering children in the
// scene breaks this test.
TEST_F(HomeTest, TabLookFollowsTheSelectedTab) {
    prepare({});
    startHome();
    MenuCommon::instance->OnClickShop();
    auto* shop = at("Canvas/MenuCommon/LeftHud/BtnShop");
    auto* battle = at("Canvas/MenuCommon/LeftHud/BtnBattle");
    EXPECT_FLOAT_EQ(shop->getComponent<engine::Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(battle->getComponent<engine::Image>()->color.a, 0);
    EXPECT_FLOAT_EQ(shop->children()[1]->transform().localScale().x, 1.12f);  // the Shop icon is its second child
    EXPECT_FLOAT_EQ(battle->children()[0]->transform().localScale().x, 1.0f);
}

// Both toasts start in the same frame. At 1.1 seconds the one-second toast is gone and the other
// remains, and at about 2.1 that one is gone too, so neither timer disturbs the other.
TEST_F(HomeTest, ToastsShowTheirTextAndGoAfterTheirTimeEachOnItsOwn) {
    prepare({});
    startHome();
    auto* a = SSTools::ShowMessage("Opponent left", SSTools::Position::top, SSTools::Time::twoSecond);
    auto* b = SSTools::ShowMessage("Sorry video ad not available. Try after sometime.", SSTools::Position::bottom,
                                   SSTools::Time::oneSecond);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A Ref turns false once its object is destroyed. The raw pointers a and b must not be used
    // after the first wait, since they do not notice this.
    engine::Ref<engine::GameObject> ra(a), rb(b);
    EXPECT_EQ(a->children()[0]->children()[0]->children()[0]->getComponent<engine::Text>()->text, "Opponent left");
    auto* panel = b->children()[0]->getComponent<engine::RectTransform>();
    // A bottom toast is anchored to the lower edge, at 0, and sits 100 units above it.
    EXPECT_FLOAT_EQ(panel->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 100);
    until(sinceT0() + 1.1);
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rb);
    until(sinceT0() + 1.0);
    EXPECT_FALSE(ra);
}

}  // namespace
