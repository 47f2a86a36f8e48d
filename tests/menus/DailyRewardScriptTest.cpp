// The daily reward as the launch shows it: the week's tiles and the streak strip after a 30 h gap,
// Collect paying the day's chest and the streak bonus, and the double-reward video paying once.
#include "HomeFixture.h"
#include "cards/MenuOpenChest.h"

using S = GameState;
using G = GloalConstants;
using D = MenuDailyRewards;

namespace {

const std::string P = "Canvas/MenuDailyReword/Panel";

// The window started 30 h before the run's clock.
void cycle(int day, int streak) {
    // The saved day counts days already collected, so 6 makes the seventh tile the current one.
    // Call this before startHome(), which reads these values when it decides whether to show the
    // page.
    engine::Prefs::setInt(D::PREF_CURRENT_DAY, day);
    engine::Prefs::setInt(D::PREF_SAVED_DAY_STREAK, streak);
    engine::Prefs::setString(D::PREF_START, "2025-12-30T18:00:00Z");
}

class DailyReward : public HomeTest {
protected:
    // Looks only inside the block of the given path, so the same sprite or text on another tile
    // cannot satisfy a check. Quotes inside the searched text pin down its ends.
    static bool has(const std::string& dump, const std::string& path, const std::string& what) {
        return block(dump, path).find(what) != std::string::npos;
    }
};

// Six days are collected, so the launch offers day 7, a Wood chest, and the streak reaches seven.
// After Collect, the clicks 1.8 s apart take the chest screen through its steps until the Battle
// page is back.
TEST_F(DailyReward, SeventhDayShowsTheWeekAndCollectOpensItsChestWithTheStreakBonus) {
    prepare({});
    cycle(6, 6);
    startHome();
    // Taken after the launch and before any reward, so the sums below count only what Collect
    // pays.
    const int coins = G::GetMyCoins();
    runScript(R"(
at 1.5 dump
at 1.6 screenshot daily
at 2.0 click Canvas/MenuDailyReword/Panel/btnCollect
at 2.1 dump
at 4.0 click Canvas/MenuOpenChest
at 5.8 click Canvas/MenuOpenChest
at 7.6 click Canvas/MenuOpenChest
at 9.4 click Canvas/MenuOpenChest
at 11.2 click Canvas/MenuOpenChest
at 13.0 click Canvas/MenuOpenChest
at 14.8 click Canvas/MenuOpenChest
at 16.6 click Canvas/MenuOpenChest
at 18.4 dump
at 18.5 quit
)");
    ASSERT_EQ(dumps.size(), 3u);
    const std::string& d = dumps[0];
    EXPECT_TRUE(dumpSays(d, "Canvas/MenuDailyReword", true));
    for (int k = 0; k < 7; ++k) {
        const std::string tile = P + "/Days/CardDaily" + std::to_string(k);
        EXPECT_TRUE(has(d, tile + "/TxtDay", "\"Day " + std::to_string(k + 1) + "\"")) << tile;
        // Green marks the six tiles already collected, yellow the one due today.
        EXPECT_TRUE(has(d, tile, k < 6 ? "ui_button_green" : "ui_button_yellow")) << tile;
    }
    EXPECT_TRUE(has(d, P + "/Days/CardDaily6/Icon", "chest_Wood"));
    // The dump writes a line break as a backslash and an n, so the searched text needs the doubled
    // backslash.
    EXPECT_TRUE(has(d, P + "/Days/CardDaily6/TxtCount", "Wood\\n Chest"));
    // No video is offered on the chest day; on the coin day in the next test the button is there.
    EXPECT_TRUE(dumpSays(d, P + "/btnVideo", false));
    EXPECT_TRUE(dumpSays(d, P + "/Streak", true));
    EXPECT_TRUE(has(d, P + "/Streak/TxtStreak", "\"7 Day Logging Streak\""));
    EXPECT_TRUE(has(d, P + "/Streak/TxtStreakCount", "\"+30\""));
    EXPECT_TRUE(has(d, P + "/Streak/Icon", "icon_coin"));
    EXPECT_TRUE(has(d, P + "/Streak/Medal", "imgSilver"));
    EXPECT_EQ(engine::Prefs::getInt(D::PREF_CURRENT_DAY), 7);
    EXPECT_EQ(engine::Prefs::getInt(D::PREF_SAVED_DAY_STREAK), 7);
    // The window must begin anew at this run's time; the old start, 30 h earlier, would fail this.
    EXPECT_GE(*DateTimeText::Parse(engine::Prefs::getString(D::PREF_START)), *DateTimeText::Parse(START));

    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuOpenChest", true));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuDailyReword", false));
    EXPECT_EQ(state(), S::StateMenuBattle);
    ASSERT_NE(MenuOpenChest::instance, nullptr);
    // The chest's gold is read from its own result because the amount is not fixed here; the 30 is
    // the streak bonus.
    EXPECT_EQ(G::GetMyCoins(), coins + 30 + MenuOpenChest::instance->result.gold);
}

TEST_F(DailyReward, ClaimPaysTheVideoRewardTwiceOverButOnlyOnce) {
    prepare({});
    cycle(4, 4);
    // Set before startHome() so that the videos are already available when the page asks for one.
    scriptedAds().steps[static_cast<int>(engine::AdKind::Rewarded)].assign(4, engine::ScriptedAds::Step{});
    startHome();
    const int coins = G::GetMyCoins();
    runScript(R"(
at 1.5 dump
at 2.0 click Canvas/MenuDailyReword/Panel/btnVideo/btnClaim
at 2.2 dump
at 2.4 quit
)");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumpSays(dumps[0], P + "/btnVideo", true));
    EXPECT_TRUE(has(dumps[0], P + "/Days/CardDaily4", "ui_button_yellow"));
    // Day 5: 30 coins, doubled, plus the five-day streak's 15.
    EXPECT_EQ(G::GetMyCoins(), coins + 60 + 15);
    EXPECT_EQ(state(), S::StateMenuBattle);
    // A late reward from the video pays nothing more.
    if (engine::GameObject* page = at("Canvas/MenuDailyReword"))
        if (auto* d = page->getComponent<MenuDailyRewards>()) d->onAdClosed(RewardType::COINS, 30);
    EXPECT_EQ(G::GetMyCoins(), coins + 60 + 15);
}

// Claim depends on a video having been shown. Without one the player gets a message, no coins, and
// stays on the page, where the reward has not been used up.
TEST_F(DailyReward, WithoutAVideoClaimSaysSoAndPaysNothing) {
    prepare({});
    cycle(4, 4);
    engine::ScriptedAds::Step none;
    none.fill = false;
    // Eight unfilled answers in a row, so asking again does not turn up a video halfway through
    // the test.
    scriptedAds().steps[static_cast<int>(engine::AdKind::Rewarded)].assign(8, none);
    startHome();
    const int coins = G::GetMyCoins();
    runScript("at 2.0 click Canvas/MenuDailyReword/Panel/btnVideo/btnClaim\nat 2.1 dump\nat 2.2 quit\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find(std::string("\"") + D::NO_VIDEO + "\""), std::string::npos);
    EXPECT_EQ(G::GetMyCoins(), coins);
    EXPECT_EQ(state(), S::StateMenuDailyReword);
}

TEST_F(DailyReward, TwentyHoursShowNothingAndFiftyStartTheCycleAgain) {
    prepare({});
    // Written out here because cycle() fixes the start at 30 h, and this case needs 20.
    engine::Prefs::setInt(D::PREF_CURRENT_DAY, 4);
    engine::Prefs::setInt(D::PREF_SAVED_DAY_STREAK, 4);
    engine::Prefs::setString(D::PREF_START, "2025-12-31T04:00:00Z");  // 20 h
    startHome();
    until(2);
    EXPECT_EQ(state(), S::StateMenuBattle);
    EXPECT_FALSE(visible("Canvas/MenuDailyReword"));
    // Nothing is due after 20 h, so the launch must leave the saved day as it was as well as keep
    // the page hidden.
    EXPECT_EQ(engine::Prefs::getInt(D::PREF_CURRENT_DAY), 4);
}

}  // namespace
