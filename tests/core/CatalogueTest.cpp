/*
 * Checks the fixed facts of each kind, such as rarity, cost, names and portrait, and that the
 * template files on disk agree with the catalogue. The lookups and file checks need no game state
 * and use plain tests. The last two run on the fixture, because they read or change the levels
 * held by gc. Building the full card list is more than a lookup: it also raises saved levels that
 * lie below the start level of their rarity.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cards/Card.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/UnitCatalogue.h"
#include "GameDataFixture.h"

namespace {
// One expected row. The enums are kept as plain integers so that kinds outside the enum fit in as
// well; -1 stands for no rarity, no card type or no cost.
struct KindCase {
    int kind;
    int rarity;
    int cardType;
    int elixir;
    const char* english;
    const char* name;
    const char* portrait;
};
}  // namespace

TEST(CatalogueTest, LookupsByKind) {
    // Kind -1 has an entry of its own with the blank card. Unlisted values such as 55 and -7 share
    // the fallback with imgPinkCard.
    const KindCase cases[] = {
        {-1, -1, -1, -1, "TMP Name", "TMP Name", "imgCardBlank"},
        {0, -1, -1, 0, "HERO", "HERO", "imgCardDwarf"},
        {1, 0, 0, 3, "Archer", "Archer", "imgCardArchers"},
        {2, 2, 0, 5, "Flying Crate", "Flying Crate", "imgCardBallonArcher"},
        {6, 1, 2, 4, "Relic Tower", "Relic Tower", "imgCardTowerBomber"},
        {13, 1, 1, 6, "Blaze Rocket", "Blaze Rocket", "imgCardMissile"},
        {46, 3, 1, 2, "Log", "Log", "imgCardLog"},
        {48, 3, 0, 5, "Queen of Embers", "Queen of Embers", "imgCardLongBlowMan"},
        {52, -1, 0, -1, "TMP Name", "TMP Name", "imgPinkCard"},
        {53, 0, 2, 0, "TOWER ARROW PLACABLE", "TOWER ARROW PLACABLE", "imgCardDwarf"},
        {54, 0, 2, 0, "Cannon tower", "Cannon tower", "imgCardDwarf"},
        {55, -1, -1, -1, "TMP Name", "TMP Name", "imgPinkCard"},
        {1000, -1, -1, -1, "Coins", "Coins", "imgCardCoins"},
        {1001, -1, -1, -1, "Gems", "Gems", "imgCardGems"},
        {-7, -1, -1, -1, "TMP Name", "TMP Name", "imgPinkCard"},
    };
    MenuGlobal menu;
    for (const auto& c : cases) {
        // Adds the kind to each failure message, since the checks below do not name it.
        SCOPED_TRACE(c.kind);
        EnemyType k = toEnemyType(c.kind);
        EXPECT_EQ(toInt(GloalConstants::GetCardTypeRarity(k)), c.rarity);
        EXPECT_EQ(toInt(GloalConstants::GetCardType(k)), c.cardType);
        EXPECT_EQ(GloalConstants::GetElixerEnemyType(k), c.elixir);
        EXPECT_EQ(GloalConstants::GetEnglishNameCardTypeEnemy(k), c.english);
        EXPECT_EQ(GloalConstants::GetNameCardTypeEnemy(k), c.name);
        EXPECT_EQ(menu.GetImgBGCardTypeEnemy(k), c.portrait);
    }
}

TEST(CatalogueTest, RarityCountsMatchTheCardPool) {
    int perRarity[4] = {};
    int spells = 0, buildings = 0;
    for (int k = 1; k <= 54; ++k) {
        int r = toInt(GloalConstants::GetCardTypeRarity(toEnemyType(k)));
        // Kind 52 has no rarity and returns -1, which must not be used as an index. That is why
        // the counts below give 12 + 15 + 16 + 10 = 53 for 54 kinds.
        if (r >= 0) ++perRarity[r];
        if (GloalConstants::GetCardType(toEnemyType(k)) == CardType::SPELL) ++spells;
        if (GloalConstants::GetCardType(toEnemyType(k)) == CardType::BUILDING) ++buildings;
    }
    EXPECT_EQ(perRarity[0], 12);
    EXPECT_EQ(perRarity[1], 15);
    EXPECT_EQ(perRarity[2], 16);
    EXPECT_EQ(perRarity[3], 10);
    EXPECT_EQ(spells, 6);
    EXPECT_EQ(buildings, 8);
}

// Copies are found by name ("Hero(Clone)"), so a template's root node carries the template's name.
TEST(CatalogueTest, TemplatesAreNamedAfterTheirFile) {
    for (const auto& e : std::filesystem::directory_iterator(std::string(KR_ASSET_DIR) + "/templates")) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path());
        // The last argument turns exceptions off, so a broken file comes back as a discarded value
        // and fails under its own name in the trace.
        auto root = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(root.is_discarded());
        // The stem is the file name without its extension: "Hero.json" needs the name "Hero". A
        // root without a name yields an empty text and fails.
        EXPECT_EQ(root.value("name", ""), e.path().stem().string());
    }
}

// A row's template, once it exists, is the battle object of that very kind.
TEST(CatalogueTest, ARowsTemplateCarriesItsKind) {
    // Counts real comparisons. Kinds without a template name or file are skipped, so without this
    // count the test could pass having compared nothing.
    int checked = 0;
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k) {
        const auto& row = UnitCatalogue::find(toEnemyType(k));
        if (!row.templateName) continue;
        std::ifstream in(std::string(KR_ASSET_DIR) + "/templates/" + row.templateName + ".json");
        if (!in) continue;  // the kind's battle object is not built yet
        SCOPED_TRACE(row.templateName);
        auto root = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(root.is_discarded());
        // A template without components counts as an empty array. value returns its own copy,
        // which the loop keeps alive until it ends.
        for (const auto& c : root.value("components", nlohmann::json::array()))
            if (c.contains("enemyType")) {
                EXPECT_EQ(c["enemyType"], k);
                ++checked;
            }
    }
    EXPECT_GT(checked, 0);
}

TEST(CatalogueTest, EnemyTypeFromInt) {
    for (int v : {0, 1, 54}) EXPECT_EQ(toInt(GloalConstants::GetEnemyTypeFromInt(v)), v);
    // Only 0 to 54 pass through. Coins (1000) and gems (1001) have catalogue entries, yet this
    // conversion turns them into Nun too.
    for (int v : {55, -2, -1, 1000, 1001}) EXPECT_EQ(GloalConstants::GetEnemyTypeFromInt(v), EnemyType::Nun);
}

// Rarities 0 to 3 start at levels 1, 3, 6 and 9; HERO has no rarity and gets 1.
TEST_F(GameDataTest, LevelStartFollowsRarity) {
    EXPECT_EQ(gc->GetLevelStartOnCardType(EnemyType::ARCHER), 1);
    EXPECT_EQ(gc->GetLevelStartOnCardType(EnemyType::SWINE), 3);
    EXPECT_EQ(gc->GetLevelStartOnCardType(EnemyType::DRAGON), 6);
    EXPECT_EQ(gc->GetLevelStartOnCardType(EnemyType::NINJA), 9);
    EXPECT_EQ(gc->GetLevelStartOnCardType(EnemyType::HERO), 1);
}

TEST_F(GameDataTest, AllCardsFromSavedLevels) {
    giveRampSheets();
    // Start levels count from 1 and saved levels from 0. SWINE starts at 3, so its saved 1 is
    // raised to 2; NINJA starts at 9 and goes from 0 to 8. DRAGON needs 5 and keeps its 7.
    gc->upgradeLavels[toInt(EnemyType::ARCHER)] = 4;
    gc->upgradeLavels[toInt(EnemyType::SWINE)] = 1;   // rare below its start
    gc->upgradeLavels[toInt(EnemyType::DRAGON)] = 7;  // epic above its start
    gc->upgradeLavels[toInt(EnemyType::NINJA)] = 0;
    MenuGlobal::GenrateAllCards();
    // Kinds 1 to 54 in order plus Nun at the end make 55. HERO is left out, so a card's index is
    // its kind less one: SWINE, kind 23, is at 22.
    ASSERT_EQ(MenuGlobal::allCards.size(), 55u);
    EXPECT_EQ(MenuGlobal::allCards.front()->enemyType, EnemyType::ARCHER);
    EXPECT_EQ(MenuGlobal::allCards[53]->enemyType, EnemyType::TOWER_CANNON);
    EXPECT_EQ(MenuGlobal::allCards.back()->enemyType, EnemyType::Nun);
    for (const auto& c : MenuGlobal::allCards) EXPECT_NE(c->enemyType, EnemyType::HERO);
    EXPECT_EQ(MenuGlobal::allCards[0]->currentLevel, 4);
    EXPECT_EQ(MenuGlobal::allCards[22]->currentLevel, 2);
    EXPECT_EQ(gc->upgradeLavels[toInt(EnemyType::SWINE)], 2);
    EXPECT_EQ(gc->upgradeLavels[toInt(EnemyType::DRAGON)], 7);
    EXPECT_EQ(gc->upgradeLavels[toInt(EnemyType::NINJA)], 8);
    EXPECT_EQ(gc->upgradeLavels[toInt(EnemyType::STONE_MAN_SMALL)], 0);  // no rarity, left alone
}
