// The campaign and bot tables against the values the game has always shipped, and the wave-script
// file's checks.
#include <gtest/gtest.h>

#include "battle/MenuWinLose.h"
#include "battle/OfflineLevels.h"
#include "battle/WaveScripts.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/assets/Assets.h"

namespace {

// Looks values up at and just beyond the ends of their ranges, and feeds the loaders bad data to
// see it refused. The trophy and coin lookups depend on the global isOpponentBoatMode, which the
// fixture sets true and some tests turn false midway, so the order of lines in a test matters. The
// wave script and result screen tests run without the fixture.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadingScene::resetFlags();
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::isOpponentBoatMode = true;
        GloalConstants::IS_FTUE_ON = false;
        // Trophy tables and the unlock limit are statics that a test can replace, so each test
        // starts from the built-in ones.
        OfflineLevels::ResetStatics();
    }
};

TEST_F(TablesTest, TrophiesByRange) {
    struct Case { int cups, win, lose; };
    // The loss steps up at the first cup of a range, -7 at 299 and -14 at 300. Win and loss have
    // separate ranges: 7200 moves the loss to -32, while the win is still 29 at 7800 and drops to
    // 26 at 7801.
    for (Case c : {Case{-5, 30, 0}, {0, 30, 0}, {299, 30, -7}, {300, 30, -14}, {899, 30, -14}, {900, 29, -27},
                   {1200, 29, -29}, {7199, 29, -29}, {7200, 29, -32}, {7800, 29, -32}, {7801, 26, -32}}) {
        EXPECT_EQ(OfflineLevels::GetWinCups(c.cups), c.win) << c.cups;
        EXPECT_EQ(OfflineLevels::GetLoseCups(c.cups), c.lose) << c.cups;
    }
    GloalConstants::isOpponentBoatMode = false;  // campaign
    EXPECT_EQ(OfflineLevels::GetWinCups(100), 0);
    EXPECT_EQ(OfflineLevels::GetLoseCups(100), 0);
}

TEST_F(TablesTest, ServerTrophyTablesOfTheWrongShapeAreRefused) {
    EXPECT_FALSE(OfflineLevels::SetTrophyTables(true, {0, 10}, {9}, {5, 5}));        // ranges do not pair
    EXPECT_FALSE(OfflineLevels::SetTrophyTables(true, {0, 10}, {9, 20}, {5}));       // a range without a count
    EXPECT_FALSE(OfflineLevels::SetTrophyTables(true, {}, {}, {}));
    EXPECT_FALSE(OfflineLevels::SetTrophyTables(false, {0}, {9}, {3}));              // a loss that pays
    // The refused tables changed nothing: 100 cups still win the built-in 30.
    EXPECT_EQ(OfflineLevels::GetWinCups(100), 30);
    // There is one count more than there are ranges, and the last applies past the final range: 50
    // falls in 0 to 99 and gives 11, while 500 gives 12.
    EXPECT_TRUE(OfflineLevels::SetTrophyTables(true, {0}, {99}, {11, 12}));
    EXPECT_EQ(OfflineLevels::GetWinCups(50), 11);
    EXPECT_EQ(OfflineLevels::GetWinCups(500), 12);
    EXPECT_FALSE(OfflineLevels::SetMaxUnlockLevelFromServer(0));
    EXPECT_FALSE(OfflineLevels::SetMaxUnlockLevelFromServer(57));
    EXPECT_TRUE(OfflineLevels::SetMaxUnlockLevelFromServer(56));
}

TEST_F(TablesTest, CoinsDecksHealthsRewardsAndTimes) {
    EXPECT_EQ(OfflineLevels::GetWinCoins(0, 1), 5);
    EXPECT_EQ(OfflineLevels::GetWinCoins(0, 13), 50);
    EXPECT_EQ(OfflineLevels::GetWinCoins(0, 14), 5);
    GloalConstants::isOpponentBoatMode = false;
    EXPECT_EQ(OfflineLevels::GetWinCoins(4, 1), 5);
    EXPECT_EQ(OfflineLevels::GetWinCoins(5, 1), 7);
    EXPECT_EQ(OfflineLevels::GetWinCoins(54, 1), 26);
    // Level 60 gets 12, not level 54's 26, so the lookup does not clamp to the highest level.
    EXPECT_EQ(OfflineLevels::GetWinCoins(60, 1), 12);
    // Decks are optional: 54 has one, 55 and -2 have none, so a caller must test the result before
    // using it.
    EXPECT_FALSE(OfflineLevels::GetOfflineCurrentLevelDeck(55).has_value());
    EXPECT_FALSE(OfflineLevels::GetOfflineCurrentLevelDeck(-2).has_value());
    auto d54 = *OfflineLevels::GetOfflineCurrentLevelDeck(54);
    using E = EnemyType;
    OfflineLevels::Deck want{E::ARCHER_SEE_THREW, E::POINTED_ARMERED_BULL, E::JUGGERNOT, E::LASER_TOWER,
                             E::CANNON, E::MISSILE, E::NINJA, E::DRAGON_RIDER};
    EXPECT_EQ(d54, want);
    EXPECT_EQ(OfflineLevels::GetOfflineCurrentLevelDeck(0)->at(6), E::Nun);
    EXPECT_EQ(OfflineLevels::GetOfflineCurrentLevelDeck(3)->at(6), E::BOMBER_DWARF);
    EXPECT_EQ(OfflineLevels::GetOfflineCurrentLevelDeck(4)->at(7), E::DRAGON);
    EXPECT_EQ(OfflineLevels::GetHealthHeroTowerCasel(0), (std::array<int, 3>{5000, 200, 500}));
    EXPECT_EQ(OfflineLevels::GetHealthHeroTowerCasel(9), (std::array<int, 3>{800, 700, 1100}));
    EXPECT_EQ(OfflineLevels::GetHealthHeroTowerCasel(54), (std::array<int, 3>{2250, 2250, 2950}));
    EXPECT_EQ(OfflineLevels::GetHealthHeroTowerCasel(-1), (std::array<int, 3>{2000, 150, 150}));
    EXPECT_EQ(OfflineLevels::GetHealthHeroTowerCasel(99), (std::array<int, 3>{500, 500, 500}));
    EXPECT_EQ(OfflineLevels::GetOfflineChallegesLevelReword(26), OfflineChallengesLevelReword::CHEST_GOLD);
    EXPECT_EQ(OfflineLevels::GetOfflineChallegesLevelReword(46), OfflineChallengesLevelReword::CHEST_SILVER);
    EXPECT_EQ(OfflineLevels::GetOfflineChallegesLevelReword(49), OfflineChallengesLevelReword::CARD);
    // The reward only says CARD; which card it is stands in this static, so it is read straight
    // after the call for level 49.
    EXPECT_EQ(OfflineLevels::NEW_UNLOCK_CARD, E::POINTED_ARMERED_BULL);
    EXPECT_EQ(OfflineLevels::GetOfflineChallegesLevelReword(3), OfflineChallengesLevelReword::NULL_);
    EXPECT_EQ(OfflineLevels::levelsTime[2], 5.0f);
    EXPECT_EQ(OfflineLevels::levelsTime[3], 3.5f);
    // An index far past the table gives the same 3.5 minutes as entry 3 instead of reading out of
    // bounds.
    EXPECT_EQ(OfflineLevels::LevelMinutes(500), 3.5f);
    EXPECT_EQ(OfflineLevels::GetDailyRewordLoginStreak(10).size(), 9u);
    EXPECT_EQ(OfflineLevels::GetDailyRewordLoginStreak(11).size(), 10u);
    EXPECT_EQ(OfflineLevels::GetDailyReword(2).back()[0], 4);
}

TEST(WaveScriptsTest, TheShippedFileLoadsWithItsRowCounts) {
    WaveScripts::clear();
    auto text = engine::Assets::readText("stats/wave-scripts.json");
    ASSERT_TRUE(text);
    std::string error;
    ASSERT_TRUE(WaveScripts::loadText(*text, "wave-scripts.json", error)) << error;
    ASSERT_NE(WaveScripts::find("bot-0"), nullptr);
    EXPECT_EQ(WaveScripts::find("bot-0")->size(), 16u);
    EXPECT_EQ(WaveScripts::find("level-0")->size(), 10u);
    EXPECT_EQ(WaveScripts::find("tutorial")->size(), 4u);
}

TEST(WaveScriptsTest, BrokenScriptsAreRefusedWhole) {
    struct Case { std::string text; const char* why; };
    // The prefix stops where the rows begin, so a case built on it adds only its rows and the
    // closing brackets.
    const std::string tutorial = R"({"format": 1, "tutorial": {"bursts": [{"rows": )";
    // Apart from the one-row case, the tutorial texts keep four rows and spoil a single value,
    // such as -3 for a count or 0.01 for a wait, so the expected word can be tied to that value.
    for (Case c : {Case{tutorial + R"([["SWORD_MAN", 5, 1]]}]}})", "rows"},
                   {R"({"format": 1, "bots": []})", "unknown"},
                   {tutorial + R"([["SWORD_MAN",5,1],["DWARF",0.8,3],["SWORD_MAN",15,1],["HERO",1,2]]}]}})", "kind"},
                   {tutorial + R"([["SWORD_MAN",5,1],["DWARF",0.8,-3],["SWORD_MAN",15,1],["ARCHER",1,2]]}]}})", "count"},
                   {tutorial + R"([["SWORD_MAN",5,1],["DWARF",0.01,3],["SWORD_MAN",15,1],["ARCHER",1,2]]}]}})", "wait"},
                   {R"([1])", "not a wave-script"}, {R"({"format": 1, "tutorial": [)", "not a wave-script"}}) {
        std::string error;
        EXPECT_FALSE(WaveScripts::loadText(c.text, "f.json", error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(ResultScreenTest, CrownIconsAreClampedAndCountsSigned) {
    // The first number is held between 0 and the second: 5 of 3 lights 3, and -1 lights none.
    EXPECT_EQ(MenuWinLose::litCount(5, 3), 3);
    EXPECT_EQ(MenuWinLose::litCount(-1, 3), 0);
    EXPECT_EQ(MenuWinLose::litCount(2, 1), 1);
    // Zero carries no sign; only positive numbers gain a plus.
    EXPECT_EQ(MenuWinLose::signedText(0), "0");
    EXPECT_EQ(MenuWinLose::signedText(30), "+30");
    EXPECT_EQ(MenuWinLose::signedText(-7), "-7");
}

}  // namespace
