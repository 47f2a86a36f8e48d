/*
 * Checks what an upgrade costs in coins, card copies and experience, and what each chest is called
 * and how long it takes to open. The cost getters read the owner's level from gc, so a level is
 * stored before each query. Unknown kinds and chest numbers must give fixed fallback values.
 */
#include <gtest/gtest.h>

#include "core/MenuGlobal.h"
#include "GameDataFixture.h"

using M = MenuGlobal;

TEST_F(GameDataTest, UpgradeCostsByRarityAndLevel) {
    giveRampSheets();
    struct Case {
        EnemyType kind;
        int level;
        int coins, copies, xp;
    };
    // Each rarity starts at its own level, 0, 2, 5 or 8, and asks for 2 copies there. At the last
    // step coins and experience agree at 100000 and 1600, while the copies differ: 5000 for the
    // archer, 1000 for SWINE, 20 for NINJA.
    const Case cases[] = {
        {EnemyType::ARCHER, 0, 5, 2, 4},            // common at its start
        {EnemyType::ARCHER, 11, 100000, 5000, 1600},
        {EnemyType::SWINE, 2, 50, 2, 6},            // rare at its start
        {EnemyType::DRAGON, 5, 400, 2, 25},         // epic at its start
        {EnemyType::NINJA, 8, 5000, 2, 200},        // legendary at its start
        {EnemyType::NINJA, 12, 100000, 20, 1600},   // fully upgraded: the last step again
        {EnemyType::TOWER_CANNON, 3, 150, 20, 10},
        {EnemyType::SWINE, 40, 100000, 1000, 1600},  // a damaged level reads the last step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toInt(c.kind) << "@" << c.level);
        gc->upgradeLavels[toInt(c.kind)] = c.level;
        EXPECT_EQ(M::GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(c.kind), c.coins);
        EXPECT_EQ(M::GetCARD_REQIRED_FOR_LEVEL_UPGRADE(c.kind), c.copies);
        EXPECT_EQ(M::GetXP_FOR_LEVEL_UPGRADE(c.kind), c.xp);
    }
    // Kinds 0 and 52 lie inside the table of 55 but have no upgrade price, so they answer 1 just
    // like numbers outside it.
    for (int k : {0, 52, 1000, 1001, -1, 77}) {
        EXPECT_EQ(M::GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(toEnemyType(k)), 1);
        EXPECT_EQ(M::GetCARD_REQIRED_FOR_LEVEL_UPGRADE(toEnemyType(k)), 1);
        EXPECT_EQ(M::GetXP_FOR_LEVEL_UPGRADE(toEnemyType(k)), 1);
    }
}

TEST(UpgradeCostNoGameDataTest, FirstColumnWithoutGameData) {
    // Runs without the fixture and needs a process in which no game data object is alive;
    // otherwise it would read real levels.
    ASSERT_EQ(GloalConstants::instance, nullptr);
    EXPECT_EQ(M::GetCARD_REQIRED_FOR_LEVEL_UPGRADE(EnemyType::ARCHER), 1);
    EXPECT_EQ(M::GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(EnemyType::NINJA), 0);
}

TEST_F(GameDataTest, ChestCatalogue) {
    struct Case {
        int type;
        const char* name;
        const char* english;
        double seconds;
    };
    // The times are 5 minutes, then 3, 8, 12 and 24 hours in seconds. Numbers 11 and -1 name no
    // chest and give 0 seconds.
    const Case cases[] = {
        {1, "Sapphire Crown", "Sapphire Crown Chest", 300}, {2, "Silver", "Silver Chest", 10800},
        {3, "Gold", "Gold Chest", 28800},                   {4, "Magical", "Magical Chest", 43200},
        {5, "Skull Giant", "Skull Giant Chest", 43200},     {6, "Dimond Mega Lightning", "Dimond Mega Lightning Chest", 86400},
        {7, "Legendary", "Legendary Chest", 86400},         {8, "Epic", "Epic Chest", 86400},
        {9, "Lightning", "Lightning Chest", 86400},         {10, "Ruby Fortune", "Ruby Fortune Chest", 86400},
        {11, "No Chest", "No Chest", 0},                    {-1, "No Chest", "No Chest", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto t = static_cast<ChestType>(c.type);
        EXPECT_EQ(M::GetChestName(t), c.name);
        EXPECT_EQ(M::GetEnglishChestName(t), c.english);
        EXPECT_EQ(M::GetChestTimeInSecond(t), c.seconds);
    }
    // The wooden chest of the menu tutorial opens in 2 s until the tutorial's step 4.
    GloalConstants::IS_FTUE_ON_MENU = true;
    // Step 3 is the last with the short time; step 4 is back to 300.
    MenuFTUEBlackScreen::STEP_COUNTER = 3;
    EXPECT_EQ(M::GetChestTimeInSecond(ChestType::Wood), 2);
    MenuFTUEBlackScreen::STEP_COUNTER = 4;
    EXPECT_EQ(M::GetChestTimeInSecond(ChestType::Wood), 300);
    // Both values are static and outlive this test, so they are put back before the plain case is
    // checked.
    MenuFTUEBlackScreen::STEP_COUNTER = 0;
    GloalConstants::IS_FTUE_ON_MENU = false;
    EXPECT_EQ(M::GetChestTimeInSecond(ChestType::Wood), 300);
    EXPECT_EQ(M::GetEnglishChestName(ChestType::Wood), "Wood Chest");
    // Reading a stored number is more lenient than the cast above: 11 becomes a wooden chest here,
    // not No Chest.
    for (int v : {0, 11, -5}) EXPECT_EQ(M::GetChestTypeFromInt(v), ChestType::Wood);
    EXPECT_EQ(M::GetChestTypeFromInt(10), ChestType::RubyFortune);
}
