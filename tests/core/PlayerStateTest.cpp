/*
 * Checks the player state held in GloalConstants: its starting values, the setters that change it,
 * the names, saving, and the repair of loaded lists. Most number setters take an amount to add,
 * not a new total, and some also note the value before the change or the highest one reached. The
 * state is static, so the tests read the fields directly and rely on the fixture for a fresh
 * start, calling ResetStatics where they need another one midway.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameDataFixture.h"

using G = GloalConstants;

TEST_F(GameDataTest, ProcessStartValues) {
    EXPECT_EQ(G::MY_GEMS, 10);
    EXPECT_EQ(G::MY_COINS, 100);
    EXPECT_EQ(G::MY_CUPS, 100);
    EXPECT_EQ(G::MY_OLD_COINS, 100);
    EXPECT_TRUE(G::IS_FTUE_ON && G::IS_FTUE_ON_MENU && G::IS_FTUE_ON_MENU_CARD_CHANGE);
    EXPECT_EQ(G::CHEST_ADDED_LIST, (std::array<int, 4>{-1, -1, -1, -1}));
    // -1 stands for a place without a card; SanitiseLoadedState writes the same value over a card
    // number it cannot use.
    EXPECT_EQ(G::GetRMSBattleDeck(1), (std::array<int, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(G::COUNTER_NEW_ENEMY, -1);
    EXPECT_EQ(G::initialTimeCapturedOnPlayerLeftRoom, -1.0);
    EXPECT_EQ(G::GetMyXpLevel(), 1);  // a stored 0 reads as 1
}

TEST_F(GameDataTest, CurrencySetters) {
    // 100 - 150 would be -50, so the coins stop at 0, while the old value keeps the 100 from
    // before the call.
    G::SetMyCoins(-150);
    EXPECT_EQ(G::MY_COINS, 0);
    EXPECT_EQ(G::MY_OLD_COINS, 100);
    G::SetMyCoins(40);
    EXPECT_EQ(G::MY_OLD_COINS, 0);
    EXPECT_EQ(G::MY_COINS, 40);
    // Adds to the coins like SetMyCoins but leaves the old value alone: it stays 0 and does not
    // become 40.
    G::SetMyVideoCoins(25);
    EXPECT_EQ(G::MY_COINS, 65);
    EXPECT_EQ(G::MY_OLD_COINS, 0);
    G::SetMyGems(-15);
    EXPECT_EQ(G::MY_GEMS, -5);  // gems have no floor
}

TEST_F(GameDataTest, TrophySetters) {
    G::MY_CUPS = 90;
    G::MY_HIGHEST_TROPHY_OR_CUP = 100;
    // 90 + 30 = 120 passes the highest value of 100 and so replaces it; the old value keeps 90.
    G::SetMyCups(30);
    EXPECT_EQ(G::MY_CUPS, 120);
    EXPECT_EQ(G::MY_HIGHEST_TROPHY_OR_CUP, 120);
    EXPECT_EQ(G::MY_OLD_CUPS, 90);
    // The loss is given as a negative amount: 120 - 27 = 93. The highest value never follows
    // downwards.
    G::SetMyLostCups(-27);
    EXPECT_EQ(G::MY_CUPS, 93);
    EXPECT_EQ(G::MY_HIGHEST_TROPHY_OR_CUP, 120);
    G::SetMyLostCups(-500);
    EXPECT_EQ(G::MY_CUPS, 0);
    // A new player (100 trophies, highest 0) who loses still records the 93 reached.
    G::ResetStatics();
    G::SetMyCups(-7);
    EXPECT_EQ(G::MY_CUPS, 93);
    EXPECT_EQ(G::MY_HIGHEST_TROPHY_OR_CUP, 93);
}

TEST_F(GameDataTest, StatisticsAndStreaks) {
    G::SetMy_WINS(3);
    G::SetMy_WINS(-10);
    EXPECT_EQ(G::MY_WINS, 0);
    G::SetMY_TOTAL_GAMES(5);
    G::SetMY_THREE_SHILD_WIN(2);
    EXPECT_EQ(G::GetMY_TOTAL_GAMES(), 5);
    EXPECT_EQ(G::GetMY_THREE_SHILD_WIN(), 2);
    // True adds one win and false sets the streak back to 0; the highest streak keeps the 2
    // reached.
    G::SetMY_WIN_STREAK(true);
    G::SetMY_WIN_STREAK(true);
    G::SetMY_WIN_STREAK(false);
    EXPECT_EQ(G::MY_WIN_STREAK, 0);
    EXPECT_EQ(G::GetMY_HIGHEST_WIN_STREAK(), 2);
    G::SetMY_LOGIN_STREAK_DAY(4);
    // 4 - 9 stops at 0, and the highest login streak stays at 4.
    G::SetMY_LOGIN_STREAK_DAY(-9);
    EXPECT_EQ(G::GetMY_LOGIN_STREAK_DAY(), 0);
    EXPECT_EQ(G::GetMY_HIGHEST_LOGIN_STREAK(), 4);
}

TEST_F(GameDataTest, AddingSettersSaturateInsteadOfWrapping) {
    // A field, the setter that adds to it, and the lowest value it may reach. INT_MIN as the floor
    // means that the field may go negative.
    struct Case {
        int* field;
        void (*add)(int);
        int floor;
    };
    // MY_CUPS appears twice because two setters change it, and each has to hold the limits by
    // itself.
    const Case cases[] = {
        {&G::MY_COINS, &G::SetMyCoins, 0},         {&G::MY_GEMS, &G::SetMyGems, INT_MIN},
        {&G::MY_CUPS, &G::SetMyCups, 0},           {&G::MY_WINS, &G::SetMy_WINS, 0},
        {&G::MY_TOTAL_GAMES, &G::SetMY_TOTAL_GAMES, 0}, {&G::MY_THREE_SHILD_WIN, &G::SetMY_THREE_SHILD_WIN, 0},
        {&G::MY_LOGIN_STREAK_DAY, &G::SetMY_LOGIN_STREAK_DAY, 0}, {&G::MY_CUPS, &G::SetMyLostCups, 0},
        {&G::MY_XP_COUNT, &G::SetMyXpCount, INT_MIN},
    };
    for (const auto& c : cases) {
        G::ResetStatics();
        G::MY_XP_LEVEL = 13;  // past the table, so the experience count only accumulates
        *c.field = INT_MAX - 5;
        // INT_MAX - 5 + INT_MAX does not fit an int, and overflow of a signed int is undefined in
        // C++. The setter has to notice it before adding.
        c.add(INT_MAX);
        EXPECT_EQ(*c.field, INT_MAX);
        *c.field = INT_MIN + 5;
        // The same from below: the result is 0 for fields with a floor and INT_MIN for gems and
        // experience.
        c.add(INT_MIN);
        EXPECT_EQ(*c.field, std::max(c.floor, INT_MIN));
    }
    // Tested outside the table because this setter takes a bool and adds one at a time.
    G::MY_WIN_STREAK = INT_MAX;
    G::SetMY_WIN_STREAK(true);
    EXPECT_EQ(G::MY_WIN_STREAK, INT_MAX);
}

TEST_F(GameDataTest, ExperienceLevelsUp) {
    struct Case {
        int level, count, amount, wantLevel, wantCount;
    };
    // The amount subtracted belongs to the level being left: 20 for level 1, 50 for level 2, 100
    // for level 3 and 80000 for level 12. The last row is thus 250000 - 80000 = 170000, and level
    // 13 takes nothing more. Level 0 counts as level 1.
    const Case cases[] = {
        {0, 0, 1, 1, 1},        // a new player's first point
        {1, 15, 60, 3, 5},      // 75 - 20 = 55, 55 - 50 = 5
        {2, 40, 200, 4, 90},    // 240 - 50 = 190, 190 - 100 = 90
        {1, 0, 1700, 6, 930},   // five levels (770), short of the 1000 of level 6
        {12, 79999, 1, 13, 0},  // reaching the top level
        {13, 0, 500000, 13, 500000},  // no threshold past the top: the count accumulates
        {12, 0, 250000, 13, 170000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.count << "+" << c.amount);
        G::MY_XP_LEVEL = c.level;
        G::MY_XP_COUNT = c.count;
        G::SetMyXpCount(c.amount);
        EXPECT_EQ(G::MY_XP_LEVEL, c.wantLevel);
        EXPECT_EQ(G::MY_XP_COUNT, c.wantCount);
    }
    G::MY_XP_LEVEL = 2;
    G::MY_XP_COUNT = 40;
    // 40 + 5 = 45 stays under the 50 of level 2, so the level does not change; the old fields show
    // the state before the call.
    G::SetMyXpCount(5);
    EXPECT_EQ(G::MY_OLD_XP_LEVEL, 2);
    EXPECT_EQ(G::MY_OLD_XP_COUNT, 40);
}

TEST_F(GameDataTest, NamesAndGuestName) {
    G::SetMyName("");
    EXPECT_EQ(G::MY_NAME, "?");
    // An empty name is what makes getMyName create a guest name. SetMyName cannot bring this
    // about, as it turns an empty text into "?".
    G::MY_NAME.clear();
    std::string guest = G::getMyName();
    ASSERT_EQ(guest.rfind("Guest ", 0), 0u);
    // Skips the six characters of "Guest " to reach the number, which has three digits, from 101
    // to 999.
    int n = std::stoi(guest.substr(6));
    EXPECT_GE(n, 101);
    EXPECT_LE(n, 999);
    // The name is stored at the first call; otherwise the guest could get another number each
    // time.
    EXPECT_EQ(G::getMyName(), guest);  // kept
}

TEST_F(GameDataTest, NameCutCountsCharactersNotBytes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The limit is 13 characters. An emoji counts as one here, so 12 letters and an emoji fit,
    // unlike in StringExt::Truncate, where it counts as two.
    const Case cases[] = {
        {"ShortName", "ShortName"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM"},
        // 15 Cyrillic letters (two bytes each): 13 letters stay, none is split.
        {"\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97\xD0\x98\xD0\x99\xD0\x9A\xD0\x9B\xD0\x9C"
         "\xD0\x9D\xD0\x9E",
         "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97\xD0\x98\xD0\x99\xD0\x9A\xD0\x9B\xD0\x9C"},
        // 12 letters, then e with a combining accent: the accent would be the 14th character, so the
        // accented letter goes as a whole.
        {"ABCDEFGHIJKLe\xCC\x81Z", "ABCDEFGHIJKL"},
        // An emoji (four bytes) at the cut stays whole or goes whole.
        {"ABCDEFGHIJKL\xF0\x9F\x98\x80XYZ", "ABCDEFGHIJKL\xF0\x9F\x98\x80"},
        // Broken bytes become U+FFFD before counting.
        {"Ab\xFF" "c", "Ab\xEF\xBF\xBD" "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(G::getMaxLimitCharcterLength(c.in), c.out) << c.in;
    // The name ends in the first byte of an unfinished two-byte letter, so SetMyName has to repair
    // the text even when it is short enough.
    G::SetMyName("Bad\xC3");
    EXPECT_EQ(G::MY_NAME, "Bad\xEF\xBF\xBD");
}

TEST_F(GameDataTest, SmallHelpers) {
    // The values match a division by 20 rounded up: 41 / 20 is 2.05 and gives 3, while 40 gives
    // exactly 2.
    EXPECT_EQ(G::GetCoinFromGemsCalculate(41), 3);
    EXPECT_EQ(G::GetCoinFromGemsCalculate(40), 2);
    EXPECT_EQ(G::GetCoinFromGemsCalculate(0), 0);
    EXPECT_TRUE(logged("============= gems : 2"));
    // Each call adds one to the stored number, so two calls leave 2.
    G::SetSHOW_POPUP_HEALTH_25_PER();
    G::SetSHOW_POPUP_HEALTH_25_PER();
    EXPECT_EQ(engine::Prefs::getInt("SHOW_POPUP_HEALTH_25_PER"), 2);
    G::SetLanguageType(2);
    EXPECT_EQ(engine::Prefs::getInt("LANGUAGE_TYPE"), 2);
}

TEST_F(GameDataTest, SaveFailuresNeverEscape) {
    // The writer throws instead of returning false. SavingData must catch that, log the message
    // and leave SaveDirty set, so the unsaved changes are not forgotten.
    G::SaveWriter = [](const auto&) -> bool { throw std::runtime_error("disk full"); };
    EXPECT_FALSE(G::SavingData());
    EXPECT_TRUE(G::SaveDirty);
    EXPECT_TRUE(logged("disk full"));
    G::SaveWriter = [](const auto&) { return true; };
    EXPECT_TRUE(G::SavingData());
    EXPECT_FALSE(G::SaveDirty);
    // The writer is static too; clearing it keeps this test's function out of later saves.
    G::SaveWriter = nullptr;
}

TEST_F(GameDataTest, SanitiseMakesLoadedListsSafe) {
    giveRampSheets();
    // The lists are too short and hold values out of range: 44 comes down to 12, -3 goes up to 0,
    // and the 7 in the found list becomes 1.
    gc->upgradeLavels = {0, 44, -3};
    gc->cardCollectedCount = {1};
    gc->enemyCardFoundAndNotFound = {0, 7};
    gc->chestSequence = {2, 11, -1, 3};
    G::MY_XP_LEVEL = 99;
    G::battleDectNo2[3] = 1000;
    gc->SanitiseLoadedState();
    // Short lists are filled up to 55 entries, so that code using an index below 55 does not read
    // past the end.
    EXPECT_EQ(gc->upgradeLavels.size(), 55u);
    EXPECT_EQ(gc->cardCollectedCount.size(), 55u);
    EXPECT_EQ(gc->upgradeLavels[1], 12);
    EXPECT_EQ(gc->upgradeLavels[2], 0);
    EXPECT_EQ(gc->enemyCardFoundAndNotFound[1], 1);
    // Here bad entries are removed, not bounded: 11 and -1 go, and the rest keep their order.
    EXPECT_EQ(gc->chestSequence, (std::vector<int>{2, 3}));
    EXPECT_EQ(G::MY_XP_LEVEL, 13);
    // A card number out of range empties its place in the deck, while the level above is lowered
    // to the top level, 13.
    EXPECT_EQ(G::battleDectNo2[3], -1);
}
