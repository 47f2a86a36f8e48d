/*
 * Answers a lookup by EnemyType with one constant row of facts. Kinds 0 to 54 sit in a table where
 * the value of the kind is the index, an order that inKindOrder proves while compiling. Nun, COINS
 * and GEMS have rows of their own outside the table, and find falls back to one shared row for
 * other values, whose address isKnown tests. The rows are constants of static storage, so returned
 * references stay valid throughout the run. Named fields in a row's braces must keep the order in
 * which CardInfo declares them, or the row does not compile; fields left out take the defaults
 * there.
 */
#include "core/UnitCatalogue.h"

#include <array>

namespace {

using R = CardTypeRarity;
using T = CardType;
// Short names keep the rows narrow. NR marks a row without a rarity: HERO and STONE_MAN_SMALL in
// the table, and the four rows outside it.
constexpr R C = R::COMMAN_CARD, RA = R::RARE_CARD, E = R::EPIC_CARD, L = R::LEGENDARY_CARD, NR = R::NUN;
// NT is not tied to NR: STONE_MAN_SMALL has no rarity yet counts as a troop, so a test on the
// rarity cannot stand in for a test on the card type.
constexpr T TR = T::TROOP, SP = T::SPELL, BU = T::BUILDING, NT = T::NUN;

using G = UnitCatalogue::Gain;
using S = UnitCatalogue::Special;
// These three are text keys, not display texts, so a changed spelling here must be matched in the
// localised texts. RAGE_CARD writes its own key in place, and a row without targets keeps nullptr
// and shows nothing.
constexpr const char* AG = "Air_And_Ground";
constexpr const char* GR = "Ground";
constexpr const char* BD = "Buildings";
// Makes a range that is shown as written, such as "5.5", with no text lookup. Only the pointer is
// stored, so the argument has to outlive the row, as a string literal does.
constexpr UnitCatalogue::RangeText fixedRange(const char* t) { return {t, nullptr, true}; }
// Makes a range from text keys, which are looked up in the player's language. keyRange("Medium")
// leaves b null and stands for one key, while keyRange("Melee", "Short") stands for two joined by
// the separator. The order of the arguments is the order shown: GREEN_MAN_HULK puts "Medium"
// before "Melee". A number passed here would be treated as a key, so numeric ranges go through
// fixedRange.
constexpr UnitCatalogue::RangeText keyRange(const char* a, const char* b = nullptr) { return {a, b, false}; }

// Kinds 0..54 in order, so a kind indexes its row directly.
constexpr std::array<UnitCatalogue::Row, 55> rows{{
    {EnemyType::HERO, "HERO", "HERO", "HERO", NR, NT, 0, "imgCardDwarf",
     {.infoRows = 0, .upgradeRows = 2}, "Hero"},
    {EnemyType::ARCHER, "ARCHER", "Archer", "Archer", C, TR, 3, "imgCardArchers",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.2f, .charCount = 2, .targets = AG, .speed = "Medium",
      .range = fixedRange("5"), .projectile = true}},
    {EnemyType::ARCHER_BALLOON, "ARCHER_BALLOON", "Flying Crate", "Flying_Crate", E, TR, 5, "imgCardBallonArcher",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 3.0f, .targets = BD, .speed = "Medium",
      .range = keyRange("Melee", "Short"), .projectile = true}},
    {EnemyType::DWARF_PIT, "DWARF_PIT", "Dwarf pit", "Dwarf_pit", L, TR, 5, "imgCardDrawfPit",
     {.infoRows = 2, .targets = GR, .spawnSpeed = 0.5f, .lifeTime = 40, .radius = "4"}, "DwarfPit"},
    {EnemyType::ARROW_SHOWER, "ARROW_SHOWER", "Arrow shower", "Arrow_shower", C, SP, 3, "imgCardArrowShower",
     {.infoRows = 3, .upgradeRows = 2, .targets = AG, .projectile = true, .radius = "4", .crownTowerDamage = "17 +3"}},
    {EnemyType::BIG_GUY, "BIG_GUY", "Big Foot", "Big_Foot", RA, TR, 5, "imgCardGiant",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.5f, .targets = GR, .speed = "Slow",
      .range = keyRange("Melee", "Medium")}},
    {EnemyType::TOWER_BOMBER_PLACABLE, "TOWER_BOMBER_PLACABLE", "Relic Tower", "Relic_Tower", RA, BU, 4, "imgCardTowerBomber",
     {.infoRows = 4, .upgradeRows = 4, .hitSpeed = 1.6f, .targets = GR, .range = fixedRange("6"),
      .projectile = true, .deathDamage = "210+0"}, "TowerBomber"},
    {EnemyType::RAGE_MAN, "RAGE_MAN", "Timbersaw", "Timbersaw", L, TR, 4, "imgCardRageMan",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 0.8f, .targets = GR, .rageDuration = 7.5f, .radius = "5"}},
    {EnemyType::BOMBER_DWARF, "BOMBER_DWARF", "Bomber", "Bomber", C, TR, 3, "imgCardBomberDwarf",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.9f, .targets = GR, .speed = "Medium",
      .range = fixedRange("5"), .projectile = true}, "DwarfBomber"},
    {EnemyType::POINTED_ARMERED_BULL, "POINTED_ARMERED_BULL", "Blaze Bull", "Blaze_Bull", E, TR, 5, "imgCardPointedArmeredBull",
     {.infoRows = 5, .upgradeRows = 4, .hitSpeed = 1.4f, .targets = GR, .speed = "Medium",
      .range = keyRange("Melee", "Long"), .special = S::ChargeDamage}},
    {EnemyType::CATAPAULT, "CATAPAULT", "Pincer", "Pincer", L, TR, 6, "imgCardCatapult",
     {.infoRows = 6, .upgradeRows = 3, .hitSpeed = 4.0f, .targets = GR, .speed = "Slow", .range = fixedRange("5"),
      .projectile = true}, "Catapault"},
    {EnemyType::HUT_SMALL_BOMB_BALLOONS, "HUT_SMALL_BOMB_BALLOONS", "Boom Box", "Boom_Box", RA, BU, 4, "imgCardHutBallonBomb",
     {.infoRows = 7, .upgradeRows = 1, .targets = AG, .spawnSpeed = 10.0f, .lifeTime = 50}, "HutSmallBombBalloon"},
    {EnemyType::HUT_SOLDIER, "HUT_SOLDIER", "Mercenary Shack", "Mercenary_Shack", RA, BU, 7, "imgCardHutSmallSoldier",
     {.infoRows = 7, .upgradeRows = 1, .targets = GR, .spawnSpeed = 12.5f}, "HutSoldier"},
    {EnemyType::MISSILE, "MISSILE", "Blaze Rocket", "Blaze_Rocket", RA, SP, 6, "imgCardMissile",
     {.infoRows = 3, .upgradeRows = 2, .targets = AG, .projectile = true, .radius = "2",
      .crownTowerDamage = "246+ 5"}},
    {EnemyType::SMALL_BOMBER_BALLOON, "SMALL_BOMBER_BALLOON", "Boom Balloons", "Boom_Balloons", C, TR, 2, "imgCardBallonBomb",
     {.infoRows = 8, .upgradeRows = 2, .charCount = 3, .targets = AG, .speed = "Slow",
      .range = keyRange("Melee", "Medium"), .projectile = true, .lifeTime = 50}},
    {EnemyType::SMALL_SOLDIER, "SMALL_SOLDIER", "Mercenaries", "Mercenaries", C, TR, 5, "imgCardSoldier",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.4f, .charCount = 5, .targets = GR, .speed = "Medium",
      .range = keyRange("Medium")}, "SmallSoldier"},
    {EnemyType::HIDDEN_TOWER, "HIDDEN_TOWER", "Mystic Tower", "Mystic_Tower", C, BU, 5, "imgCardTowerHiden",
     {.infoRows = 9, .upgradeRows = 3, .hitSpeed = 1.1f, .targets = AG, .range = fixedRange("5.5"), .lifeTime = 35}, "TowerHidden"},
    {EnemyType::RAGE_CARD, "RAGE_CARD", "Fiery", "Fiery", E, SP, 2, "imgCardRageCard",
     {.infoRows = 10, .upgradeRows = 1, .hitSpeed = 1.0f, .targets = "Friendly_Troops_and_buildings", .boost = 35,
      .radius = "5", .special = S::Duration}},
    {EnemyType::FREEZ_CARD, "FREEZ_CARD", "Freeze", "Freeze", E, SP, 4, "imgCardFreezCard",
     {.infoRows = 11, .upgradeRows = 2, .hitSpeed = 1.0f, .targets = AG, .freezeDuration = 4, .radius = "3",
      .crownTowerDamage = "26+2"}},
    {EnemyType::DWARF, "DWARF", "Dwarfs", "Dwarfs", C, TR, 1, "imgCardDwarf",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.0f, .charCount = 3, .targets = GR, .speed = "Fast",
      .range = keyRange("Melee", "Short")}, "DwarfKnife"},
    {EnemyType::DRAGON, "DRAGON", "Pocket Dragon", "Pocket_Dragon", E, TR, 4, "imgCardDragon",
     {.infoRows = 12, .upgradeRows = 3, .hitSpeed = 1.5f, .targets = AG, .speed = "Fast",
      .range = fixedRange("3.5"), .projectile = true}},
    {EnemyType::ARMERED_SOLDIER, "ARMERED_SOLDIER", "Elite Mercenaries", "Elite_Mercenaries", C, TR, 6, "imgCardArmeredSoldier",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.7f, .charCount = 2, .targets = GR, .speed = "Very_Fast",
      .range = keyRange("Melee", "Medium")}, "ArmedSoldier"},
    {EnemyType::NINJA, "NINJA", "Ninja", "Ninja", L, TR, 3, "imgCardNinja",
     {.infoRows = 13, .upgradeRows = 4, .hitSpeed = 1.0f, .targets = GR, .speed = "Fast",
      .range = keyRange("Melee", "Short"), .dashRange = "3.5-6", .special = S::DashDamage}},
    {EnemyType::SWINE, "SWINE", "Porky", "Porky", RA, TR, 4, "imgCardSwaine",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.6f, .targets = BD, .speed = "Very_Fast",
      .range = keyRange("Melee", "Short")}},
    {EnemyType::LASER_TOWER, "LASER_TOWER", "Nether Tower", "Nether_Tower", RA, BU, 5, "imgCardTowerLaser",
     {.infoRows = 14, .upgradeRows = 3, .hitSpeed = 0.4f, .targets = AG, .range = fixedRange("6"), .lifeTime = 30,
      .splitDamage = 20.0f}, "TowerLaser"},
    {EnemyType::JUGGERNOT, "JUGGERNOT", "Juggernaut", "Juggernaut", RA, TR, 4, "imgCardJuggernot",
     {.infoRows = 12, .upgradeRows = 3, .hitSpeed = 1.5f, .targets = GR, .speed = "Medium",
      .range = keyRange("Melee", "Medium")}},
    {EnemyType::SWORD_MAN, "SWORD_MAN", "Paladin", "Paladin", E, TR, 3, "imgCardSwordMan",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.2f, .targets = GR, .speed = "Medium",
      .range = keyRange("Melee", "Medium")}},
    {EnemyType::FIRE_THROWING_BAT, "FIRE_THROWING_BAT", "Hellions", "Hellions", C, TR, 3, "imgCardFireThrowingBat",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.0f, .charCount = 3, .targets = AG, .speed = "Fast",
      .range = fixedRange("2"), .projectile = true}},
    {EnemyType::ARMERED_RIFILE_MAN, "ARMERED_RIFILE_MAN", "Sharpshooter", "Sharpshooter", RA, TR, 4, "imgCardArmeredRifileMan",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.1f, .targets = AG, .speed = "Medium",
      .range = fixedRange("6"), .projectile = true}},
    {EnemyType::IRON_ROBO_MINI, "IRON_ROBO_MINI", "Mini Crusader", "Mini_Crusader", RA, TR, 4, "imgCardMiniIronRobo",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.8f, .targets = GR, .speed = "Fast",
      .range = keyRange("Melee", "Medium")}},
    {EnemyType::DWARF_ARMY, "DWARF_ARMY", "Dwarf army", "Dwarf_army", E, TR, 3, "imgCardDwarfArmy",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.0f, .charCount = 15, .targets = GR, .speed = "Fast",
      .range = keyRange("Melee", "Short")}, "DwarfArmy"},
    {EnemyType::ICE_MEGICIAN, "ICE_MEGICIAN", "Frost Princess", "Frost_Princess", L, TR, 3, "imgCardIceMagician",
     {.infoRows = 6, .upgradeRows = 3, .hitSpeed = 1.7f, .targets = AG, .speed = "Medium",
      .range = fixedRange("5.5"), .projectile = true}},
    {EnemyType::CASTLE_BREAKERS, "CASTLE_BREAKERS", "Boom Dwarfs", "Boom_Dwarfs", E, TR, 3, "imgCardCastleBreakers",
     {.infoRows = 15, .upgradeRows = 2, .hitSpeed = 1.2f, .charCount = 2, .targets = BD, .speed = "Very_Fast",
      .range = keyRange("Melee", "Short"), .projectile = true}, "CastleBreaker"},
    {EnemyType::DWARF_HUT, "DWARF_HUT", "Dwarf Hut", "Dwarf_Hut", RA, BU, 3, "imgCardHutDwarf",
     {.infoRows = 16, .upgradeRows = 1, .targets = GR, .spawnSpeed = 3.1f, .lifeTime = 50}, "HutDwarf"},
    {EnemyType::MOTHER_DWARF, "MOTHER_DWARF", "Enchantress", "Enchantress", E, TR, 5, "imgCardMotherDwarf",
     {.infoRows = 17, .upgradeRows = 3, .hitSpeed = 1.1f, .targets = GR, .speed = "Medium",
      .range = fixedRange("5"), .projectile = true, .skeletonSpawnSpeed = 7}, "MotherDwarf"},
    {EnemyType::BOMB_GIANT, "BOMB_GIANT", "Ogre", "Ogre", E, TR, 6, "imgCardBombGiant",
     {.infoRows = 18, .upgradeRows = 4, .hitSpeed = 1.5f, .targets = GR, .speed = "Medium",
      .range = keyRange("Melee", "Short"), .deathGain = G::Arrow}, "BombGiant"},
    {EnemyType::CANNON, "CANNON", "War Machine", "War_Machine", E, TR, 3, "imgCardCannon",
     {.infoRows = 9, .upgradeRows = 3, .hitSpeed = 1.0f, .targets = GR, .range = fixedRange("5.5"),
      .projectile = true, .lifeTime = 30}, "Cannon"},
    {EnemyType::BATTLE_RAM, "BATTLE_RAM", "Enforcers", "Enforcers", RA, TR, 4, "imgCardBattleRam",
     {.infoRows = 19, .upgradeRows = 3, .hitSpeed = 1.0f, .targets = BD, .speed = "Medium",
      .range = keyRange("Melee", "Short"), .special = S::ChargeDamage}},
    {EnemyType::STONE_MAN_BIG, "STONE_MAN_BIG", "Rock Golem", "Rock_Golem", E, TR, 5, "imgCardStoneMan",
     {.infoRows = 20, .upgradeRows = 4, .hitSpeed = 2.5f, .targets = BD, .speed = "Slow",
      .range = fixedRange("0.75"), .deployTime = 3.0f, .deathGain = G::Death}, "GolemStoneManBig"},
    {EnemyType::SOLDIER_BAREL, "SOLDIER_BAREL", "Crash Barrel", "Crash_Barrel", E, TR, 2, "imgCardSoldierBarel",
     {.infoRows = 21, .upgradeRows = 1, .hitSpeed = 1.0f, .targets = GR, .speed = "Medium", .deployTime = 0.7f,
      .width = 2.6f}, "SoldierBarel"},
    {EnemyType::CUPID_HORDE, "CUPID_HORDE", "Hellion Horde", "Hellion_Horde", C, TR, 5, "imgCardCupidHord",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.0f, .charCount = 6, .targets = AG, .speed = "Fast",
      .range = fixedRange("2")}, "CupidHorde"},
    {EnemyType::IRON_ROBO, "IRON_ROBO", "Dark Knight", "Dark_Knight", E, TR, 7, "imgCardIronRobo",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 1.8f, .targets = GR, .speed = "Slow",
      .range = keyRange("Melee", "Medium")}},
    {EnemyType::MAGICIAN, "MAGICIAN", "Inferno Mage", "Inferno_Mage", RA, TR, 5, "imgCardMagician",
     {.infoRows = 6, .upgradeRows = 3, .hitSpeed = 1.4f, .targets = AG, .speed = "Medium",
      .range = fixedRange("5.5"), .projectile = true}},
    {EnemyType::ARCHER_SEE_THREW, "ARCHER_SEE_THREW", "Crystal Archer", "Crystal_Archer", L, TR, 5, "imgCardSeeThrewArcher",
     {.infoRows = 22, .upgradeRows = 3, .hitSpeed = 1.1f, .targets = AG, .speed = "Medium",
      .range = fixedRange("7"), .projectile = true, .projectileRange = 11}},
    {EnemyType::FIRE_PIT, "FIRE_PIT", "Inferno Pit", "Inferno_Pit", E, SP, 4, "imgCardFirePit",
     {.infoRows = 23, .upgradeRows = 2, .hitSpeed = 1.0f, .targets = AG, .radius = "3.5", .crownTowerDamage = "20+2"}},
    {EnemyType::DRAGON_RIDER, "DRAGON_RIDER", "Dragon rider", "Dragon_rider", L, TR, 4, "imgCardDragonRider",
     {.infoRows = 27, .upgradeRows = 3, .hitSpeed = 0.4f, .targets = AG, .speed = "Medium",
      .range = fixedRange("3.5"), .splitDamage = 11.6667f}, "DragonRider"},
    {EnemyType::LOG, "LOG", "Log", "Log", L, SP, 2, "imgCardLog",
     {.infoRows = 24, .upgradeRows = 2, .hitSpeed = 1.0f, .targets = GR, .width = 3.9f, .crownTowerDamage = "84+5"}, "Log"},
    {EnemyType::THREE_MUSKATEIRS, "THREE_MUSKATEIRS", "Three Musketeers", "Three_Musketeers", RA, TR, 7, "imgCardThreeRifileMan",
     {.infoRows = 1, .upgradeRows = 3, .hitSpeed = 1.1f, .charCount = 3, .targets = AG, .speed = "Medium",
      .range = fixedRange("6"), .deployTime = 3.0f}, "ThreeRifileMan"},
    {EnemyType::LONG_BOWMAN, "LONG_BOWMAN", "Queen of Embers", "Queen_of_Embers", L, TR, 5, "imgCardLongBlowMan",
     {.infoRows = 6, .upgradeRows = 3, .hitSpeed = 3.0f, .targets = AG, .speed = "Medium", .range = fixedRange("9"),
      .projectile = true}, "LongBowman"},
    {EnemyType::BULL, "BULL", "Raging Bull", "Raging_Bull", E, TR, 7, "imgCardBullBlack",
     {.infoRows = 25, .upgradeRows = 4, .hitSpeed = 1.3f, .targets = GR, .speed = "Medium",
      .range = keyRange("Melee", "Medium"), .shieldHitpoint = 150.0f, .special = S::ChargeDamage}},
    {EnemyType::GREEN_MAN_HULK, "GREEN_MAN_HULK", "Gladiator", "Gladiator", L, TR, 7, "imgCardGreenManHulk",
     {.infoRows = 26, .upgradeRows = 5, .hitSpeed = 1.7f, .targets = GR, .speed = "Medium",
      .range = keyRange("Medium", "Melee"), .jumpRange = "4-5", .special = S::SpawnAndJumpDamage}, "GreenManHulk"},
    {EnemyType::DUMB_SOLDIER, "DUMB_SOLDIER", "Sloth", "Sloth", RA, TR, 3, "imgCardDumbMan",
     {.infoRows = 18, .upgradeRows = 4, .hitSpeed = 2.5f, .targets = BD, .speed = "Slow",
      .range = keyRange("Melee", "Short"), .deathGain = G::Death}, "DumbSoldier"},
    {EnemyType::STONE_MAN_SMALL, "STONE_MAN_SMALL", "TMP Name", "", NR, TR, -1, "imgPinkCard",
     {.deathGain = G::Arrow}, "GolemStoneManSmall"},
    {EnemyType::TOWER_ARROW_PLACABLE, "TOWER_ARROW_PLACABLE", "TOWER ARROW PLACABLE", "TOWER_ARROW_PLACABLE", C, BU, 0, "imgCardDwarf",
     {.upgradeRows = 2, .targets = AG, .range = fixedRange("5"), .projectile = true}, "StaticArrowPlacableTower"},
    {EnemyType::TOWER_CANNON, "TOWER_CANNON", "Cannon tower", "Cannon_tower", C, BU, 0, "imgCardDwarf",
     {.upgradeRows = 2, .targets = AG, .range = fixedRange("5"), .projectile = true}, "StaticBomberPlacableTower"},
}};

// Compares the kind of each row with its position. If the rows of DWARF_PIT (3) and ARROW_SHOWER
// (4) were swapped, the check at k = 3 would meet 4 and return false. It has to stay constexpr,
// and so does all that it calls, because the static_assert below evaluates it during compilation.
constexpr bool inKindOrder() {
    // Too few rows are caught as well: the array fills its missing tail with zeroed rows, whose
    // kind is 0 and matches index 0 only. With 54 rows written, k = 54 would find kind 0 and fail.
    // Too many rows do not compile at all, so a new kind also needs the array size raised.
    for (size_t k = 0; k < rows.size(); ++k)
        if (toInt(rows[k].kind) != static_cast<int>(k)) return false;
    return true;
}
// Stops the build rather than the game when a row is out of place. find depends on this, since it
// indexes by kind and does not compare the kind of the row it returns. The check walks the rows
// and not the enum, so a new enum member still needs its row added by hand.
static_assert(inKindOrder(), "catalogue rows follow the EnemyType order, one row per kind");

// The row for "no unit", which counts as a known kind. The empty braces give it the CardInfo
// defaults, so infoRows is NoInfoRows and the card has no info panel rows. It differs from the
// fallback row in its member name and its blank portrait.
constexpr UnitCatalogue::Row nun{EnemyType::Nun, "Nun", "TMP Name", "", NR, NT, -1, "imgCardBlank", {}};
// Coins and gems are given as rows too, so code that shows a name and portrait can treat them like
// a unit. Their enum values lie outside 0 to 54, which is why they cannot sit in the table and
// find has to test for them by name.
constexpr UnitCatalogue::Row coins{EnemyType::COINS, "COINS", "Coins", "Coins", NR, NT, -1, "imgCardCoins", {}};
constexpr UnitCatalogue::Row gems{EnemyType::GEMS, "GEMS", "Gems", "Gems", NR, NT, -1, "imgCardGems", {}};
// The fallback carries the kind Nun as well, so the kind field of a returned row does not tell
// whether the lookup succeeded, nor does it repeat the value that was asked for. Use isKnown for
// that. There must be just one such object, because its address is what marks a failed lookup.
constexpr UnitCatalogue::Row unknown{EnemyType::Nun, "", "TMP Name", "", NR, NT, -1, "imgPinkCard", {}};

}  // namespace

// Tries the table first and the three single rows after it, and does not fail: a caller gets a
// usable row for whatever value it passes, even one cast from a bad number. It must go on
// returning a reference to the constants themselves, because isKnown compares addresses and a copy
// would never match.
const UnitCatalogue::Row& UnitCatalogue::find(EnemyType kind) {
    int k = toInt(kind);
    // Both bounds are needed, as the value may come from outside the enum's named members. ARCHER
    // is 1 and yields rows[1]; 54 yields the last row; 55 and negative values go on to the tests
    // below. The size is cast to int so that the comparison stays signed.
    if (k >= 0 && k < static_cast<int>(rows.size())) return rows[k];
    // Nun needs its own test before the fallback: both rows carry the same kind, but only this one
    // counts as known.
    if (kind == EnemyType::Nun) return nun;
    if (kind == EnemyType::COINS) return coins;
    if (kind == EnemyType::GEMS) return gems;
    // Here the value has no row. The caller gets an elixir cost of -1, an empty name key and the
    // pink card portrait, so code that adds up costs should ask isKnown first.
    return unknown;
}

// Compares addresses because no displayed field sets the fallback apart. STONE_MAN_SMALL is a
// known kind, yet it shares the fallback's "TMP Name", empty name key, -1 cost and pink portrait,
// and nun shares its kind.
bool UnitCatalogue::isKnown(EnemyType kind) { return &find(kind) != &unknown; }
