#include "core/UnitCatalogue.h"

#include <array>

namespace {

using R = CardTypeRarity;
using T = CardType;
constexpr R C = R::COMMAN_CARD, RA = R::RARE_CARD, E = R::EPIC_CARD, L = R::LEGENDARY_CARD, NR = R::NUN;
constexpr T TR = T::TROOP, SP = T::SPELL, BU = T::BUILDING, NT = T::NUN;

// Kinds 0..54 in order, so a kind indexes its row directly.
constexpr std::array<UnitCatalogue::Row, 55> rows{{
    {EnemyType::HERO, "HERO", "HERO", "HERO", NR, NT, 0, "imgCardDwarf"},
    {EnemyType::ARCHER, "ARCHER", "Archer", "Archer", C, TR, 3, "imgCardArchers"},
    {EnemyType::ARCHER_BALLOON, "ARCHER_BALLOON", "Flying Crate", "Flying_Crate", E, TR, 5, "imgCardBallonArcher"},
    {EnemyType::DWARF_PIT, "DWARF_PIT", "Dwarf pit", "Dwarf_pit", L, TR, 5, "imgCardDrawfPit"},
    {EnemyType::ARROW_SHOWER, "ARROW_SHOWER", "Arrow shower", "Arrow_shower", C, SP, 3, "imgCardArrowShower"},
    {EnemyType::BIG_GUY, "BIG_GUY", "Big Foot", "Big_Foot", RA, TR, 5, "imgCardGiant"},
    {EnemyType::TOWER_BOMBER_PLACABLE, "TOWER_BOMBER_PLACABLE", "Relic Tower", "Relic_Tower", RA, BU, 4, "imgCardTowerBomber"},
    {EnemyType::RAGE_MAN, "RAGE_MAN", "Timbersaw", "Timbersaw", L, TR, 4, "imgCardRageMan"},
    {EnemyType::BOMBER_DWARF, "BOMBER_DWARF", "Bomber", "Bomber", C, TR, 3, "imgCardBomberDwarf"},
    {EnemyType::POINTED_ARMERED_BULL, "POINTED_ARMERED_BULL", "Blaze Bull", "Blaze_Bull", E, TR, 5, "imgCardPointedArmeredBull"},
    {EnemyType::CATAPAULT, "CATAPAULT", "Pincer", "Pincer", L, TR, 6, "imgCardCatapult"},
    {EnemyType::HUT_SMALL_BOMB_BALLOONS, "HUT_SMALL_BOMB_BALLOONS", "Boom Box", "Boom_Box", RA, BU, 4, "imgCardHutBallonBomb"},
    {EnemyType::HUT_SOLDIER, "HUT_SOLDIER", "Mercenary Shack", "Mercenary_Shack", RA, BU, 7, "imgCardHutSmallSoldier"},
    {EnemyType::MISSILE, "MISSILE", "Blaze Rocket", "Blaze_Rocket", RA, SP, 6, "imgCardMissile"},
    {EnemyType::SMALL_BOMBER_BALLOON, "SMALL_BOMBER_BALLOON", "Boom Balloons", "Boom_Balloons", C, TR, 2, "imgCardBallonBomb"},
    {EnemyType::SMALL_SOLDIER, "SMALL_SOLDIER", "Mercenaries", "Mercenaries", C, TR, 5, "imgCardSoldier"},
    {EnemyType::HIDDEN_TOWER, "HIDDEN_TOWER", "Mystic Tower", "Mystic_Tower", C, BU, 5, "imgCardTowerHiden"},
    {EnemyType::RAGE_CARD, "RAGE_CARD", "Fiery", "Fiery", E, SP, 2, "imgCardRageCard"},
    {EnemyType::FREEZ_CARD, "FREEZ_CARD", "Freeze", "Freeze", E, SP, 4, "imgCardFreezCard"},
    {EnemyType::DWARF, "DWARF", "Dwarfs", "Dwarfs", C, TR, 1, "imgCardDwarf"},
    {EnemyType::DRAGON, "DRAGON", "Pocket Dragon", "Pocket_Dragon", E, TR, 4, "imgCardDragon"},
    {EnemyType::ARMERED_SOLDIER, "ARMERED_SOLDIER", "Elite Mercenaries", "Elite_Mercenaries", C, TR, 6, "imgCardArmeredSoldier"},
    {EnemyType::NINJA, "NINJA", "Ninja", "Ninja", L, TR, 3, "imgCardNinja"},
    {EnemyType::SWINE, "SWINE", "Porky", "Porky", RA, TR, 4, "imgCardSwaine"},
    {EnemyType::LASER_TOWER, "LASER_TOWER", "Nether Tower", "Nether_Tower", RA, BU, 5, "imgCardTowerLaser"},
    {EnemyType::JUGGERNOT, "JUGGERNOT", "Juggernaut", "Juggernaut", RA, TR, 4, "imgCardJuggernot"},
    {EnemyType::SWORD_MAN, "SWORD_MAN", "Paladin", "Paladin", E, TR, 3, "imgCardSwordMan"},
    {EnemyType::FIRE_THROWING_BAT, "FIRE_THROWING_BAT", "Hellions", "Hellions", C, TR, 3, "imgCardFireThrowingBat"},
    {EnemyType::ARMERED_RIFILE_MAN, "ARMERED_RIFILE_MAN", "Sharpshooter", "Sharpshooter", RA, TR, 4, "imgCardArmeredRifileMan"},
    {EnemyType::IRON_ROBO_MINI, "IRON_ROBO_MINI", "Mini Crusader", "Mini_Crusader", RA, TR, 4, "imgCardMiniIronRobo"},
    {EnemyType::DWARF_ARMY, "DWARF_ARMY", "Dwarf army", "Dwarf_army", E, TR, 3, "imgCardDwarfArmy"},
    {EnemyType::ICE_MEGICIAN, "ICE_MEGICIAN", "Frost Princess", "Frost_Princess", L, TR, 3, "imgCardIceMagician"},
    {EnemyType::CASTLE_BREAKERS, "CASTLE_BREAKERS", "Boom Dwarfs", "Boom_Dwarfs", E, TR, 3, "imgCardCastleBreakers"},
    {EnemyType::DWARF_HUT, "DWARF_HUT", "Dwarf Hut", "Dwarf_Hut", RA, BU, 3, "imgCardHutDwarf"},
    {EnemyType::MOTHER_DWARF, "MOTHER_DWARF", "Enchantress", "Enchantress", E, TR, 5, "imgCardMotherDwarf"},
    {EnemyType::BOMB_GIANT, "BOMB_GIANT", "Ogre", "Ogre", E, TR, 6, "imgCardBombGiant"},
    {EnemyType::CANNON, "CANNON", "War Machine", "War_Machine", E, TR, 3, "imgCardCannon"},
    {EnemyType::BATTLE_RAM, "BATTLE_RAM", "Enforcers", "Enforcers", RA, TR, 4, "imgCardBattleRam"},
    {EnemyType::STONE_MAN_BIG, "STONE_MAN_BIG", "Rock Golem", "Rock_Golem", E, TR, 5, "imgCardStoneMan"},
    {EnemyType::SOLDIER_BAREL, "SOLDIER_BAREL", "Crash Barrel", "Crash_Barrel", E, TR, 2, "imgCardSoldierBarel"},
    {EnemyType::CUPID_HORDE, "CUPID_HORDE", "Hellion Horde", "Hellion_Horde", C, TR, 5, "imgCardCupidHord"},
    {EnemyType::IRON_ROBO, "IRON_ROBO", "Dark Knight", "Dark_Knight", E, TR, 7, "imgCardIronRobo"},
    {EnemyType::MAGICIAN, "MAGICIAN", "Inferno Mage", "Inferno_Mage", RA, TR, 5, "imgCardMagician"},
    {EnemyType::ARCHER_SEE_THREW, "ARCHER_SEE_THREW", "Crystal Archer", "Crystal_Archer", L, TR, 5, "imgCardSeeThrewArcher"},
    {EnemyType::FIRE_PIT, "FIRE_PIT", "Inferno Pit", "Inferno_Pit", E, SP, 4, "imgCardFirePit"},
    {EnemyType::DRAGON_RIDER, "DRAGON_RIDER", "Dragon rider", "Dragon_rider", L, TR, 4, "imgCardDragonRider"},
    {EnemyType::LOG, "LOG", "Log", "Log", L, SP, 2, "imgCardLog"},
    {EnemyType::THREE_MUSKATEIRS, "THREE_MUSKATEIRS", "Three Musketeers", "Three_Musketeers", RA, TR, 7, "imgCardThreeRifileMan"},
    {EnemyType::LONG_BOWMAN, "LONG_BOWMAN", "Queen of Embers", "Queen_of_Embers", L, TR, 5, "imgCardLongBlowMan"},
    {EnemyType::BULL, "BULL", "Raging Bull", "Raging_Bull", E, TR, 7, "imgCardBullBlack"},
    {EnemyType::GREEN_MAN_HULK, "GREEN_MAN_HULK", "Gladiator", "Gladiator", L, TR, 7, "imgCardGreenManHulk"},
    {EnemyType::DUMB_SOLDIER, "DUMB_SOLDIER", "Sloth", "Sloth", RA, TR, 3, "imgCardDumbMan"},
    {EnemyType::STONE_MAN_SMALL, "STONE_MAN_SMALL", "TMP Name", "", NR, TR, -1, "imgPinkCard"},
    {EnemyType::TOWER_ARROW_PLACABLE, "TOWER_ARROW_PLACABLE", "TOWER ARROW PLACABLE", "TOWER_ARROW_PLACABLE", C, BU, 0, "imgCardDwarf"},
    {EnemyType::TOWER_CANNON, "TOWER_CANNON", "Cannon tower", "Cannon_tower", C, BU, 0, "imgCardDwarf"},
}};

constexpr UnitCatalogue::Row nun{EnemyType::Nun, "Nun", "TMP Name", "", NR, NT, -1, "imgCardBlank"};
constexpr UnitCatalogue::Row coins{EnemyType::COINS, "COINS", "Coins", "Coins", NR, NT, -1, "imgCardCoins"};
constexpr UnitCatalogue::Row gems{EnemyType::GEMS, "GEMS", "Gems", "Gems", NR, NT, -1, "imgCardGems"};
constexpr UnitCatalogue::Row unknown{EnemyType::Nun, "", "TMP Name", "", NR, NT, -1, "imgPinkCard"};

}  // namespace

const UnitCatalogue::Row& UnitCatalogue::find(EnemyType kind) {
    int k = toInt(kind);
    if (k >= 0 && k < static_cast<int>(rows.size())) return rows[k];
    if (kind == EnemyType::Nun) return nun;
    if (kind == EnemyType::COINS) return coins;
    if (kind == EnemyType::GEMS) return gems;
    return unknown;
}

bool UnitCatalogue::isKnown(EnemyType kind) { return &find(kind) != &unknown; }
