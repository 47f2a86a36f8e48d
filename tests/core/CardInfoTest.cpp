/*
 * Checks the texts of a card's information rows, character for character. Each test puts known
 * stats into the sheet of a kind through stat, which also sets the card's level, and then reads
 * the finished text through row. An upgradable row reads as the present value, a plus sign and the
 * gain to the next level. The remaining tests cover rows with fixed values, number formatting,
 * missing or huge stats, and the lists and labels of the rows.
 */
#include <gtest/gtest.h>

#include "core/MenuGlobal.h"
#include "GameDataFixture.h"

using M = MenuGlobal;
using P = CharPropertyType;
using E = EnemyType;

// Gives every test ramp sheets on top of the base fixture, so that a stat can be edited in place.
class CardInfoTest : public GameDataTest {
protected:
    void SetUp() override {
        // The base set-up has to be called by hand, since this override replaces it.
        GameDataTest::SetUp();
        giveRampSheets();
    }
    // Sets one stat of a kind at two levels and puts the owner at the first.
    void stat(E kind, std::vector<float> UpgradeSystem::*field, int level, float now, float next) {
        // The pointer to member picks the stat list, so one helper serves them all. The edit goes
        // into the kind's own sheet and stays there for later calls within the same test.
        auto& s = editableSheet(kind);
        (s.*field)[level] = now;
        // A sheet has 13 levels, 0 to 12. At level 12 there is no next entry, so next is dropped
        // instead of being written past the end.
        if (level + 1 < 13) (s.*field)[level + 1] = next;
        gc->upgradeLavels[toInt(kind)] = level;
    }
    static std::string row(P r, E k) { return M::GetUpgradeInfoCharPropertyType(r, k).value_or("<none>"); }
};

TEST_F(CardInfoTest, UpgradeRows) {
    stat(E::ARCHER, &UpgradeSystem::ARROW_DAMAGE, 3, 80, 88);
    stat(E::ARCHER, &UpgradeSystem::HIT_POINTS, 3, 250, 275);
    EXPECT_EQ(row(P::Damage, E::ARCHER), "80+8");
    EXPECT_EQ(row(P::HitPoints, E::ARCHER), "250+25");
    // The archer hits every 1.2 seconds: 80 / 1.2 = 66.67 and 8 / 1.2 = 6.67. Both parts are cut,
    // not rounded, or the text would be 67+7.
    EXPECT_EQ(row(P::DamagePerSecond, E::ARCHER), "66+6");  // 66.67 and 6.67 truncated
    stat(E::ARCHER, &UpgradeSystem::ARROW_DAMAGE, 12, 80, 0);
    // The gain at the top level is 0. The 0 passed as the next value was not stored, so it cannot
    // turn into a gain of -80.
    EXPECT_EQ(row(P::Damage, E::ARCHER), "80+0");  // fully upgraded
    // Melee kinds read DAMAGE; float values keep their decimals.
    stat(E::SWINE, &UpgradeSystem::DAMAGE, 4, 160.5f, 176.25f);
    // The gain is 176.25 - 160.5 = 15.75, shown without rounding.
    EXPECT_EQ(row(P::Damage, E::SWINE), "160.5+15.75");
    EXPECT_EQ(row(P::AreaDamagae, E::SWINE), "160.5+15.75");
    stat(E::BULL, &UpgradeSystem::SPAWN_DAMAGE, 5, 400, 440);
    EXPECT_EQ(row(P::ChargeDamage, E::BULL), "400+40");
    // A kind that does not charge gives an empty text here, not a missing value.
    EXPECT_EQ(row(P::ChargeDamage, E::ARCHER), "");
    stat(E::GREEN_MAN_HULK, &UpgradeSystem::SPAWN_DAMAGE, 8, 350, 385);
    EXPECT_EQ(row(P::SPAWN_DAMAGE, E::GREEN_MAN_HULK), "350+35");
    // Spawn and jump damage read the same SPAWN_DAMAGE list, as the charge damage of BULL does
    // above.
    EXPECT_EQ(row(P::JUMP_DAMAGE, E::GREEN_MAN_HULK), "350+35");
    stat(E::RAGE_CARD, &UpgradeSystem::LIFE_SPAN, 5, 6, 7);
    EXPECT_EQ(row(P::DURATION, E::RAGE_CARD), "6+1");
    stat(E::DUMB_SOLDIER, &UpgradeSystem::DEATH_DAMAGE, 2, 250, 275);
    EXPECT_EQ(row(P::DeathDamage, E::DUMB_SOLDIER), "250+25");
    stat(E::BOMB_GIANT, &UpgradeSystem::ARROW_DAMAGE, 6, 400, 440);
    // The source of this row depends on the kind: BOMB_GIANT takes it from ARROW_DAMAGE,
    // DUMB_SOLDIER from DEATH_DAMAGE.
    EXPECT_EQ(row(P::DeathDamage, E::BOMB_GIANT), "400+40");
}

// These kinds show a range from low to high, and the gain is a range as well. The low gain is the
// difference of two rounded values, not a rounded difference: going from 210 to 230 gives 12 - 10
// = 2, although 20 / 20 is 1.
TEST_F(CardInfoTest, SplitDamageRowsAndRounding) {
    struct Case {
        E kind;
        float now, next;
        const char* damage;
        const char* dps;
    };
    // The per-second figures divide by a hit time of 0.4 first: 200 / 0.4 = 500, and 500 / 11.6667
    // = 42.86 becomes 43. DRAGON_RIDER uses the smaller divisor for its damage too: 140 / 11.6667
    // = 12, where 20 would give 7.
    const Case cases[] = {
        // N(200 / 20) = 10, N(220 / 20) - 10 = 1; DPS 500 and 50 over 11.6667.
        {E::LASER_TOWER, 200, 220, "10-200 +1-20", "43-500 +4-50"},
        // 210 / 20 = 10.5 and 230 / 20 = 11.5: halves go to the even neighbour (10 and 12).
        {E::LASER_TOWER, 210, 230, "10-210 +2-20", "45-525 +4-50"},
        // 250 / 20 = 12.5 -> 12, 270 / 20 = 13.5 -> 14.
        {E::LASER_TOWER, 250, 270, "12-250 +2-20", "54-625 +4-50"},
        {E::DRAGON_RIDER, 140, 154, "12-140 +1-14", "30-350 +3-35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        stat(c.kind, &UpgradeSystem::DAMAGE, 4, c.now, c.next);
        EXPECT_EQ(row(P::Damage, c.kind), c.damage);
        EXPECT_EQ(row(P::DamagePerSecond, c.kind), c.dps);
        // The area row of the same kind is not split; it keeps the plain form, such as "200+20".
        EXPECT_EQ(row(P::AreaDamagae, c.kind), std::string(M::FormatFloat(c.now)) + "+" + M::FormatFloat(c.next - c.now));
    }
}

TEST_F(CardInfoTest, NumberTexts) {
    EXPECT_EQ(M::FormatFloat(150), "150");
    EXPECT_EQ(M::FormatFloat(0.7f), "0.7");
    EXPECT_EQ(M::FormatFloat(12.5f), "12.5");
    // Seven significant digits are kept, and large values switch to an exponent with a sign and
    // two digits.
    EXPECT_EQ(M::FormatFloat(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(M::FormatFloat(2147483648.0f), "2.147484E+09");
    EXPECT_EQ(M::FormatFloat(-1), "-1");
    EXPECT_EQ(M::RoundHalfEven(0.5f), 0);
    EXPECT_EQ(M::RoundHalfEven(1.5f), 2);
    EXPECT_EQ(M::RoundHalfEven(2.5f), 2);
    // Halves go to the even neighbour below zero as well; only a value past the half, such as
    // 2.51, moves up to 3.
    EXPECT_EQ(M::RoundHalfEven(-2.5f), -2);
    EXPECT_EQ(M::RoundHalfEven(2.51f), 3);
    // The result is held at the largest int, because converting 1e20 directly would be undefined
    // in C++.
    EXPECT_EQ(M::RoundHalfEven(1e20f), 2147483647);
}

TEST_F(CardInfoTest, FixedRows) {
    struct Case {
        P row;
        E kind;
        const char* text;
    };
    const Case cases[] = {
        {P::HitSpeed, E::ARCHER, "1.2sec"},          {P::HitSpeed, E::CATAPAULT, "4sec"},
        {P::Targets, E::ARCHER, "Air And Ground"},     {P::Targets, E::SWINE, "Buildings"},
        {P::Targets, E::HERO, "<none>"},             {P::Speed, E::ARMERED_SOLDIER, "Very Fast"},
        {P::Speed, E::HIDDEN_TOWER, "<none>"},       {P::AttackRange, E::ARCHER, "5"},
        {P::AttackRange, E::BIG_GUY, "Melee:Medium"}, {P::AttackRange, E::SMALL_SOLDIER, "Medium"},
        {P::AttackRange, E::GREEN_MAN_HULK, "Medium:Melee"}, {P::AttackRange, E::STONE_MAN_BIG, "0.75"},
        {P::AttackRange, E::RAGE_MAN, "<none>"},     {P::CharCount, E::DWARF_ARMY, "15"},
        {P::CharCount, toEnemyType(70), "1"},       {P::Radius, E::FIRE_PIT, "3.5"},
        {P::Radius, E::ARCHER, "<none>"},            {P::CrownTowerDamage, E::ARROW_SHOWER, "17 +3"},
        {P::CrownTowerDamage, E::MISSILE, "246+ 5"}, {P::CrownTowerDamage, E::ARCHER, "0+0"},
        {P::LifeTime, E::HIDDEN_TOWER, "35"},        {P::LifeTime, E::ARCHER, "0"},
        {P::DeathDamage, E::TOWER_BOMBER_PLACABLE, "210+0"}, {P::DeathDamage, E::ARCHER, "0+0"},
        {P::DeployTime, E::SOLDIER_BAREL, "0.7"},    {P::DeployTime, E::ARCHER, "1"},
        {P::ShieldHitpoint, E::BULL, "150"},         {P::SpawnSpeed, E::HUT_SOLDIER, "12.5"},
        {P::SpawnSpeed, E::DWARF_HUT, "3.1"},        {P::ProductionSpeed, E::ARCHER, "0"},
        {P::Width, E::LOG, "3.9"},                   {P::FreezeDuration, E::FREEZ_CARD, "4"},
        {P::ProjectileRange, E::ARCHER_SEE_THREW, "11"}, {P::JumpRange, E::GREEN_MAN_HULK, "4-5"},
        {P::JumpRange, E::ARCHER, "<none>"},         {P::BOOST, E::RAGE_CARD, "+35%"},
        {P::BOOST, E::ARCHER, "+1%"},                {P::DashRange, E::NINJA, "3.5-6"},
        {P::RAGE_DURATION, E::RAGE_MAN, "7.5"},      {P::DASH_DAMAGE, E::ARCHER, "<none>"},
        {P::HEALING_PER_SECOND, E::ARCHER, "0"},     {P::SKELETON_SPWAN_SPEED, E::MOTHER_DWARF, "7"},
        {P::CharLevel, E::ARCHER, "<none>"},         {P::Barrel_Damage, E::SOLDIER_BAREL, "<none>"},
        {P::Damage, E::Nun, "<none>"},               {P::DamagePerSecond, E::Nun, "<none>"},
        {P::HitPoints, E::Nun, "<none>"},            {P::AreaDamagae, E::Nun, ""},
        {static_cast<P>(38), E::ARCHER, "No Name"},  {static_cast<P>(-1), E::ARCHER, "No Name"},
        // No hit speed: no hits per second rather than a division by zero.
        {P::DamagePerSecond, E::HERO, "0+0"},        {P::DamagePerSecond, toEnemyType(60), "0+0"},
    };
    for (const auto& c : cases) EXPECT_EQ(row(c.row, c.kind), c.text) << static_cast<int>(c.row) << " " << toInt(c.kind);
    // Changed only after the loop, because the table expects the colon in "Melee:Medium".
    GloalConstants::LANGUAGE_TYPE = 2;  // Hindi separates ranges with %
    EXPECT_EQ(row(P::AttackRange, E::BIG_GUY), "Melee%Medium");
}

TEST_F(CardInfoTest, MissingSheetDoesNotOverflowTheRows) {
    gc->upgradeSystem[toInt(E::ARCHER)] = nullptr;
    // Without a sheet the stat reads as -1 and the gain as 0.
    EXPECT_EQ(row(P::Damage, E::ARCHER), "-1+0");
    // Dividing -1 by 1.2 gives -0.83, which is cut to 0.
    EXPECT_EQ(row(P::DamagePerSecond, E::ARCHER), "0+0");
    // Even a stat far past the int range gives a bounded per-second value.
    stat(E::SWORD_MAN, &UpgradeSystem::DAMAGE, 3, 2147483648.0f, 3e30f);
    // 2147483648 / 1.2 is about 1789569707, but floats of this size are 128 apart, so the nearest
    // is 1789569664. The gain would be far beyond int and is capped at its maximum.
    EXPECT_EQ(row(P::DamagePerSecond, E::SWORD_MAN), "1789569664+2147483647");
}

TEST_F(CardInfoTest, RowListsAndLabels) {
    EXPECT_EQ(M::GetCharatorPropertysTypeAvailable(E::HERO), (std::vector<P>{P::RangeDamage, P::Damage}));
    EXPECT_EQ(M::GetCharatorPropertysTypeAvailable(E::LOG),
              (std::vector<P>{P::AreaDamagae, P::CrownTowerDamage, P::AttackRange, P::Targets, P::Width}));
    EXPECT_EQ(M::GetCharatorPropertysTypeAvailable(E::GREEN_MAN_HULK).size(), 10u);
    // Kinds 52 to 54 exist but list no rows; 55 and -1 lie outside the range and must give an
    // empty list as well.
    for (int k : {52, 53, 54, 55, -1}) EXPECT_TRUE(M::GetCharatorPropertysTypeAvailable(toEnemyType(k)).empty());
    EXPECT_EQ(M::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(E::GREEN_MAN_HULK), 5);
    EXPECT_EQ(M::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(E::DWARF_PIT), 0);
    // The towers list no rows, so they offer no upgrade rows either.
    EXPECT_EQ(M::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(E::TOWER_CANNON), 0);
    EXPECT_EQ(M::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(toEnemyType(99)), 0);
    // The count of upgrade rows may not exceed the rows listed, for any kind. A caller that takes
    // that many from the front would otherwise run past the end of the list.
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k)
        EXPECT_LE(M::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(toEnemyType(k)),
                  static_cast<int>(M::GetCharatorPropertysTypeAvailable(toEnemyType(k)).size()));
    EXPECT_EQ(M::GetNameCharPropertyType(P::DamagePerSecond), "Damage Per Second");
    EXPECT_EQ(M::GetNameCharPropertyType(P::Barrel_Damage), "Barrel Damage");
    EXPECT_EQ(M::GetNameCharPropertyType(P::AttackRange), "Range");
    EXPECT_EQ(M::GetNameCharPropertyType(static_cast<P>(38)), "No Name");
    MenuGlobal menu;
    EXPECT_EQ(menu.GetImgIconCharPropertyType(P::CrownTowerDamage), "iconCrownTower");
    // An unknown row type still gets an icon name, here "iconProRange".
    EXPECT_EQ(menu.GetImgIconCharPropertyType(static_cast<P>(40)), "iconProRange");
}
