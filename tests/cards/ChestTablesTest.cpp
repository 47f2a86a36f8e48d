/*
 * Checks the numbers a Chest holds once built, before anything is rolled, against a second copy of
 * the content tables kept here as text. Small parsers turn the rows into cells, and the main test
 * compares 13 levels by 11 kinds field by field. The level comes from the global MY_XP_LEVEL, so a
 * test must set it before building the Chest.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CardsFixture.h"
#include "cards/Chest.h"

namespace {

// The content tables as the design writes them, one text row per XP level, kinds 0..10 in order:
// "a-b" is a pair, a single number a pair of equal bounds.
const char* const kCoins[13] = {
    "21-24 224-256 28-32 112-128 320 630 1620 0 0 410 1100",
    "28-32 308-352 35-40 154-176 432 855 2187 0 0 430 1200",
    "3-40 378-432 49-56 196-224 544 1071 2754 0 0 450 1200",
    "42-48 448-512 56-64 224-256 640 1260 3240 0 0 470 1300",
    "49-56 518-592 63-72 252-288 736 1449 3726 0 0 490 1400",
    "56-64 588-672 70-80 294-336 832 1638 4212 0 0 510 1400",
    "63-72 644-763 84-96 322-368 928 1827 4698 0 0 530 1500",
    "70-80 714-816 91-104 364-416 1024 2016 5184 0 0 550 1500",
    "77-88 784-896 98-112 392-448 1120 2205 5670 0 0 570 1600",
    "84-96 854-976 105-120 420-480 1216 2394 6156 0 0 590 1600",
    "91-104 924-1056 112-128 462-528 1312 2583 6642 0 0 610 1700",
    "98-112 980-1120 126-144 490-560 1408 2772 7128 0 0 630 1800",
    "105-120 1050-1200 133-152 532-608 1504 2961 7614 0 0 650 1800",
};
// One string per level, several to a line. A comma dropped between two strings would join two
// levels and leave the last pointer null.
const char* const kTotal[13] = {
    "3 16 4 8 20 70 180 1 6 81 162",      "4 22 5 11 27 95 243 1 8 85 170",     "5 27 7 14 34 119 306 1 10 89 178",
    "6 32 8 16 40 140 360 1 12 93 186",   "7 37 9 18 46 161 414 1 13 97 194",   "8 42 10 21 52 182 468 1 15 101 202",
    "9 46 12 23 58 203 522 1 17 105 210", "10 51 31 26 64 224 576 1 19 109 218", "11 86 14 28 70 245 630 1 20 113 226",
    "12 61 15 30 76 266 684 1 20 117 234", "16 66 16 33 82 287 738 1 20 121 242", "14 70 18 35 88 308 792 1 20 125 250",
    "15 75 19 38 94 329 846 1 20 129 258",
};
// Rare copies of kinds 0..6, 9, 10 (7 and 8 are always 0).
const char* const kRare[13] = {
    "0 2 0 2 4 14 36 13 32",  "0 3 0 2 5 19 48 14 34",   "0 4 0 3 6 23 61 14 35",   "0 5 0 4 8 28 72 15 54",
    "0 6 1 4 9 32 82 16 38",  "0 7 1 5 10 36 93 16 40",  "0 7 1 5 11 40 104 17 42", "1 8 1 6 12 44 115 18 43",
    "1 9 1 7 14 49 126 18 45", "1 10 1 7 15 53 136 19 46", "1 11 1 8 16 57 147 20 48", "1 11 2 8 17 61 158 20 50",
    "1 12 2 9 18 65 169 21 51",
};
// Epic copies of kinds 4, 6, 8, 9, 10 (the others are always 0).
const char* const kEpic[13] = {
    "2 6 6 1 5",   "2 8 8 1 5",   "3 10 10 1 5", "4 12 12 1 6", "4 13 13 1 6", "5 15 15 2 6", "5 17 17 2 7",
    "6 19 19 2 7", "7 21 20 2 7", "7 22 20 2 7", "8 24 20 2 8", "8 26 20 2 8", "9 28 20 2 8",
};
// Both strike rows are indexed by level - 1; this one is for kind 6, the next for kind 9.
const int kMegaStrikes[13] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8};
const int kLightningStrikes[13] = {2, 0, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};

std::vector<std::string> words(const char* row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// "3-40" gives {3, 40} and "320" gives {320, 320}. The first dash separates the bounds, so a cell
// cannot hold a negative number.
std::array<int, 2> pair(const std::string& cell) {
    auto dash = cell.find('-');
    if (dash == std::string::npos) return {std::stoi(cell), std::stoi(cell)};
    return {std::stoi(cell.substr(0, dash)), std::stoi(cell.substr(dash + 1))};
}

// Expands a row of some kinds to all eleven, the rest 0.
std::array<int, 11> spread(const char* row, std::initializer_list<int> kinds) {
    // Zeroed, so that a kind missing from the list expects 0. With kinds 4, 6, 8, 9, 10 the row "2
    // 6 6 1 5" sets out[4] to 2, out[6] and out[8] to 6, out[9] to 1 and out[10] to 5.
    std::array<int, 11> out{};
    auto w = words(row);
    size_t i = 0;
    // at() throws if the row is too short; a surplus number would go unnoticed.
    for (int k : kinds) out[k] = std::stoi(w.at(i++));
    return out;
}

}  // namespace

TEST_F(CardsTest, EveryKindAtEveryLevelReadsTheTables) {
    for (int level = 1; level <= 13; ++level) {
        GloalConstants::MY_XP_LEVEL = level;
        auto coins = words(kCoins[level - 1]);
        auto total = words(kTotal[level - 1]);
        auto rare = spread(kRare[level - 1], {0, 1, 2, 3, 4, 5, 6, 9, 10});
        auto epic = spread(kEpic[level - 1], {4, 6, 8, 9, 10});
        // Stops the test before coins[k] or total[k] could read past a short row.
        ASSERT_EQ(coins.size(), 11u);
        ASSERT_EQ(total.size(), 11u);
        for (int k = 0; k < 11; ++k) {
            SCOPED_TRACE("level " + std::to_string(level) + " kind " + std::to_string(k));
            Chest c(k);
            EXPECT_EQ(c.chestType, static_cast<ChestType>(k));
            EXPECT_EQ(c.gold, pair(coins[k]));
            EXPECT_EQ(c.totaCards, std::stoi(total[k]));
            EXPECT_EQ(c.rare, rare[k]);
            EXPECT_EQ(c.epic, epic[k]);
            EXPECT_EQ(c.leg, k == 7 ? 4 : 0);  // the table's 100 is cut to 4
            // The static table must keep its 100: the cut belongs to the built chest, not to the
            // data.
            EXPECT_EQ(Chest::TOTAL_CARDS_LEG[level - 1][k], k == 7 ? 100 : 0);
            EXPECT_EQ(c.strikes, k == 6 ? kMegaStrikes[level - 1] : k == 9 ? kLightningStrikes[level - 1] : 0);
            const std::array<int, 2> gems[4] = {{2, 3}, {2, 4}, {1, 2}, {1, 2}};
            const int chance[4] = {30, 100, 40, 30};
            const std::array<int, 2> noGems{0, 0};
            EXPECT_EQ(c.gems, k < 4 ? gems[k] : noGems);
            EXPECT_EQ(c.gemsProbability, k < 4 ? chance[k] : 0);
        }
    }
}

// These cells break the run of their neighbours and are held as they are, so smoothing the tables
// fails here. Wood at level 3 starts at 3 coins, between rows starting at 28 and 42; SapphireCrown
// at level 9 totals 86, between 51 and 61.
TEST_F(CardsTest, TheExceptionalCellsStandAsWritten) {
    struct Cell {
        int level;
        ChestType kind;
        std::array<int, 2> coins;
        int total, rare;
    };
    for (Cell c : {Cell{3, ChestType::Wood, {3, 40}, 5, 0}, Cell{7, ChestType::SapphireCrown, {644, 763}, 46, 7},
                   Cell{8, ChestType::Silver, {91, 104}, 31, 1}, Cell{9, ChestType::SapphireCrown, {784, 896}, 86, 9},
                   Cell{11, ChestType::Wood, {91, 104}, 16, 1}, Cell{4, ChestType::RubyFortune, {1300, 1300}, 186, 54}}) {
        GloalConstants::MY_XP_LEVEL = c.level;
        Chest chest(toInt(c.kind));
        EXPECT_EQ(chest.gold, c.coins) << c.level;
        EXPECT_EQ(chest.totaCards, c.total) << c.level;
        EXPECT_EQ(chest.rare, c.rare) << c.level;
    }
}

TEST_F(CardsTest, KindsAndLevelsOutsideTheTablesAreKeptInside) {
    GloalConstants::MY_XP_LEVEL = 1;
    // Kinds end at 10, so 11 is the first outside. A kind out of range on either side becomes
    // Wood, while a level too high is held at row 13.
    EXPECT_EQ(Chest(11).chestType, ChestType::Wood);
    EXPECT_EQ(Chest(-4).chestType, ChestType::Wood);
    GloalConstants::MY_XP_LEVEL = 40;  // a damaged save: the top row
    EXPECT_EQ(Chest(0).gold, (std::array<int, 2>{105, 120}));
}

TEST_F(CardsTest, SpecialOfferChestsAddToTheBounds) {
    GloalConstants::MY_XP_LEVEL = 1;
    // Extra coins go onto both bounds, 320 + 500 = 820. This kind has no gems of its own, so the 7
    // become its bounds and the chance rises from 0 to 100.
    Chest coins(toInt(ChestType::Magical), 500, 7, 0, CardTypeRarity::NUN);
    EXPECT_EQ(coins.gold, (std::array<int, 2>{820, 820}));
    EXPECT_EQ(coins.gems, (std::array<int, 2>{7, 7}));
    EXPECT_EQ(coins.gemsProbability, 100);
    EXPECT_EQ(coins.rare, 4);
    // Extra copies go onto the total, 20 + 100, and onto the named rarity, 4 + 100. The epic count
    // drops from 2 to 0, which leaves 16 for common cards.
    Chest copies(toInt(ChestType::Magical), 0, 0, 100, CardTypeRarity::RARE_CARD);
    EXPECT_EQ(copies.totaCards, 120);
    EXPECT_EQ(copies.rare, 104);
    EXPECT_EQ(copies.epic, 0);
    EXPECT_EQ(copies.leg, 0);
    EXPECT_EQ(copies.gemsProbability, 0);
    Chest legendary(toInt(ChestType::Legendary), 0, 0, 3, CardTypeRarity::LEGENDARY_CARD);
    EXPECT_EQ(legendary.leg, 4);
    EXPECT_EQ(legendary.totaCards, 4);
}
