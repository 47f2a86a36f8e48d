/*
 * Checks the stat sheets from three sides: the shipped files, deliberately broken copies of them,
 * and lookups through gc on generated values. The folder tests copy the shipped sheets into the
 * test's data directory, damage one and expect the loader to fail with a message naming the kind,
 * file or field. The lookup tests call giveRampSheets first, then set an owner level or edit a
 * sheet before they read. Two rules run through them: -1 means the template value is kept, and
 * levels count from 0, so a full sheet of 13 entries ends at level 12.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "GameDataFixture.h"

namespace fs = std::filesystem;

TEST_F(GameDataTest, ShippedSheetsLoadAndGrow) {
    ASSERT_TRUE(gc->LoadStatSheets(StatSheets::DefaultDirectory()));
    ASSERT_EQ(gc->upgradeSystem.size(), 55u);
    // The lookups index upgradeSystem by kind number, so each slot must hold a sheet with one
    // entry per level.
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k) {
        SCOPED_TRACE(k);
        const UpgradeSystem& s = *gc->upgradeSystem[k];
        ASSERT_EQ(s.HIT_POINTS.size(), 13u);
        // Every stat is either kept (-1 everywhere) or never shrinks from one level to the next.
        for (auto field : {&UpgradeSystem::HIT_POINTS, &UpgradeSystem::DAMAGE, &UpgradeSystem::ARROW_DAMAGE,
                           &UpgradeSystem::SPAWN_DAMAGE, &UpgradeSystem::DEATH_DAMAGE, &UpgradeSystem::LIFE_SPAN,
                           &UpgradeSystem::CROWN_TOWER_DAMAGE}) {
            const auto& v = s.*field;
            // A first entry of -1 marks the stat as kept, and the growth check would say nothing
            // about it.
            if (v[0] == -1) continue;
            EXPECT_GT(v[0], 0);
            // Equal neighbours pass, since a stat may stay flat between two levels.
            for (int l = 1; l < 13; ++l) EXPECT_GE(v[l], v[l - 1]);
        }
    }
    // Units that fight have health, damage dealers have a damage stat.
    for (int k : {0, 1, 5, 20, 23, 41, 53, 54}) EXPECT_GT(gc->getHealth(toEnemyType(k), 12), gc->getHealth(toEnemyType(k), 0));
    EXPECT_GT(gc->getArrowDamage(EnemyType::ARCHER), 0);
    EXPECT_GT(gc->getDamage(EnemyType::SWINE), 0);
    EXPECT_EQ(gc->getHealth(EnemyType::ARROW_SHOWER), -1);  // a spell keeps its template health
    EXPECT_NE(gc->getArialCollisionSize(EnemyType::FREEZ_CARD), engine::Vec3{});
}

// Gives each test a private copy of the shipped sheets, so it can delete or overwrite one without
// touching the originals. All other sheets stay valid, which ties the reported error to the one
// change made.
class StatSheetFolderTest : public GameDataTest {
protected:
    fs::path folder;
    void SetUp() override {
        // The base set-up has to come first, because the folder is built from the data directory
        // in force after it.
        GameDataTest::SetUp();
        folder = fs::path(engine::Files::dataDir()) / "stats";
        fs::create_directories(folder);
        // copy_file without options throws if the target exists, so this relies on a stats folder
        // that holds none of these names yet.
        for (const auto& e : fs::directory_iterator(StatSheets::DefaultDirectory()))
            fs::copy_file(e.path(), folder / e.path().filename());
    }
    // Reads the folder anew on each call, so a test may change files and call it again. If loading
    // succeeds unexpectedly the test is marked failed but still goes on with whatever text error
    // holds.
    std::string loadError() {
        StatSheets::Sheets sheets;
        std::string error;
        EXPECT_FALSE(StatSheets::LoadDirectory(folder.string(), sheets, error));
        return error;
    }
};

TEST_F(StatSheetFolderTest, MissingSheetNamesTheKind) {
    fs::remove(folder / "07-RAGE_MAN.json");
    EXPECT_NE(loadError().find("kind 7 (RAGE_MAN) has no sheet"), std::string::npos);
    // The same fault goes through the game data object as well, which must refuse the folder and
    // also write the kind to the log.
    EXPECT_FALSE(gc->LoadStatSheets(folder.string()));
    EXPECT_TRUE(logged("RAGE_MAN"));
}

TEST_F(StatSheetFolderTest, ShortSheetNamesTheKind) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadError reads it.
    std::ofstream(folder / "20-DRAGON.json") << R"({"kind": 20, "HIT_POINTS": [1, 2, 3]})";
    std::string error = loadError();
    EXPECT_NE(error.find("kind 20 (DRAGON)"), std::string::npos) << error;
    EXPECT_NE(error.find("HIT_POINTS has 3 levels"), std::string::npos) << error;
}

TEST_F(StatSheetFolderTest, MissingFieldAndDuplicateKind) {
    std::ofstream(folder / "31-ICE_MEGICIAN.json") << R"({"kind": 31})";
    EXPECT_NE(loadError().find("kind 31 (ICE_MEGICIAN)): field HIT_POINTS is missing"), std::string::npos);
    // The good sheet is put back first; otherwise the missing field would still be there to be
    // reported in place of the duplicate.
    fs::copy_file(StatSheets::DefaultDirectory() + "/31-ICE_MEGICIAN.json", folder / "31-ICE_MEGICIAN.json",
                  fs::copy_options::overwrite_existing);
    // The copy is named 99 but its content is still the archer's, and it counts as a second sheet
    // for kind 1. The number in the file name does not decide the kind.
    fs::copy_file(folder / "01-ARCHER.json", folder / "99-ARCHER.json");
    EXPECT_NE(loadError().find("kind 1 (ARCHER) has two sheets"), std::string::npos);
}

// A sheet with a level array of the wrong length, or a health that is no health, names file and field.
TEST_F(StatSheetFolderTest, BadArraysAndHealthsNameFileAndField) {
    struct Case {
        const char* field;
        std::string values;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"DAMAGE", "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]", "field DAMAGE has 12 levels, expected 13"},
             {"HIT_POINTS", "[10, 10, 10, 10, 10, 0, 10, 10, 10, 10, 10, 10, 10]", "field HIT_POINTS holds 0"},
             {"HIT_POINTS", "[10, 10, 10, 10, 10, -5, 10, 10, 10, 10, 10, 10, 10]", "field HIT_POINTS holds -5"},
         }) {
        SCOPED_TRACE(c.values);
        // Each case starts from the shipped sheet, not from the copy the previous case damaged, so
        // only one field is wrong at a time.
        auto text = engine::Files::readFile(StatSheets::DefaultDirectory() + "/05-BIG_GUY.json", 1u << 20);
        ASSERT_TRUE(text);
        auto sheet = nlohmann::json::parse(*text);
        sheet[c.field] = nlohmann::json::parse(c.values);
        std::ofstream(folder / "05-BIG_GUY.json") << sheet.dump();
        std::string error = loadError();
        EXPECT_NE(error.find("05-BIG_GUY.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The ramp gives health 1000 + 100 per level and damage 100 + 10 per level. Level 11 therefore
// reads 2100 with 2200 next, and damage at level 3 is 130.
TEST_F(GameDataTest, StatsAtOwnGivenAndNextLevel) {
    giveRampSheets();
    const EnemyType k = EnemyType::IRON_ROBO;
    gc->upgradeLavels[toInt(k)] = 11;
    EXPECT_EQ(gc->getHealth(k), 2100);
    EXPECT_EQ(gc->getHealthNextLevel(k), 2200);
    EXPECT_FALSE(gc->isMaxUpgraded(k));
    EXPECT_EQ(gc->getDamage(k, 3), 130);  // the given level, whatever the owner's
    EXPECT_EQ(gc->getHealth(k, 0), 1000);
    gc->upgradeLavels[toInt(k)] = 12;
    EXPECT_TRUE(gc->isMaxUpgraded(k));
    // At the top level there is no next entry, so the next-level getter repeats the current value.
    EXPECT_EQ(gc->getDamageNextLevel(k), gc->getDamage(k));
    // This is a count of levels, one more than the highest level index 12.
    EXPECT_EQ(gc->getMaxUpgradeLevel(k), 13);
}

TEST_F(GameDataTest, KeepValuePassesThrough) {
    giveRampSheets();
    auto& s = editableSheet(EnemyType::BULL);
    // The -1 must come back unchanged from the current, next and given level getters alike; a
    // caller could not recognise it after any scaling or rounding.
    s.SPAWN_DAMAGE.assign(13, -1.0f);
    s.LIFE_SPAN.assign(13, -1.0f);
    gc->upgradeLavels[toInt(EnemyType::BULL)] = 8;
    EXPECT_EQ(gc->getSpawnDamage(EnemyType::BULL), -1);
    EXPECT_EQ(gc->getSpawnDamageNextLevel(EnemyType::BULL), -1);
    EXPECT_EQ(gc->getLifeSpan(EnemyType::BULL, 2), -1);
}

TEST_F(GameDataTest, ShortSheetHasFewerLevels) {
    giveRampSheets();
    auto& s = editableSheet(EnemyType::CANNON);
    // The length of HIT_POINTS sets the level count for the whole kind. Damage still has 13
    // entries, yet at level 9 the next-level damage stays 190 and does not move on to the 200
    // stored at index 10.
    s.HIT_POINTS.resize(10);
    gc->upgradeLavels[toInt(EnemyType::CANNON)] = 9;
    EXPECT_EQ(gc->getMaxUpgradeLevel(EnemyType::CANNON), 10);
    EXPECT_TRUE(gc->isMaxUpgraded(EnemyType::CANNON));
    EXPECT_EQ(gc->getDamageNextLevel(EnemyType::CANNON), gc->getDamage(EnemyType::CANNON));
}

TEST_F(GameDataTest, MissingSheetKeepsTheTemplateValue) {
    giveRampSheets();
    gc->upgradeSystem[7] = nullptr;
    EXPECT_EQ(gc->getHealth(EnemyType::RAGE_MAN), -1);
    EXPECT_TRUE(logged("Upgrade System could not find the player char Index = 7"));
    // The text searched for next is the beginning of the message already logged, so old lines must
    // go or the check would pass without a new one.
    logLines.clear();
    EXPECT_EQ(gc->getMaxUpgradeLevel(EnemyType::RAGE_MAN), 13);
    EXPECT_TRUE(logged("Upgrade System could not find the player"));
    EXPECT_EQ(gc->getDamage(EnemyType::RAGE_MAN, 4), -1);
    EXPECT_EQ(gc->getCrownTowerDamageNextLevel(EnemyType::RAGE_MAN), -1);
    EXPECT_EQ(gc->getArialCollisionSize(EnemyType::RAGE_MAN), engine::Vec3{});
}

TEST_F(GameDataTest, UnknownKindsAndLevelsStayInside) {
    giveRampSheets();
    // Covers both edges of the valid range 0 to 54 and values far outside it. Each must give the
    // neutral answer: -1 for a stat, a zero vector for a size, 0 for a level.
    for (int k : {-1, 55, 1000, 1001, -40}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gc->getHealth(toEnemyType(k)), -1);
        EXPECT_EQ(gc->getDamage(toEnemyType(k), 3), -1);
        EXPECT_EQ(gc->getBoxColliderSize(toEnemyType(k)), engine::Vec3{});
        EXPECT_EQ(gc->GetLevelUpgradeOfEnemyType(toEnemyType(k)), 0);
    }
    // A level from the other device past the sheet reads the top level, a negative one the first.
    EXPECT_EQ(gc->getHealth(EnemyType::ARCHER, 40), 2200);
    EXPECT_EQ(gc->getHealth(EnemyType::ARCHER, -3), 1000);
    // Index 1 is the archer. A stored level of 99 is limited like a passed one: it reads index 12,
    // so damage is 100 + 12 * 10 = 220.
    gc->upgradeLavels[1] = 99;
    EXPECT_EQ(gc->getDamage(EnemyType::ARCHER), 220);
}
