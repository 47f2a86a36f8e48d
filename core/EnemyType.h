/*
 * Gives kinds, rarities and card types fixed integer values, which other code uses as list
 * positions and in casts both ways.
 */
#pragma once
// The kind of every card, unit, building, spell and reward, and the two small enums that go with it.
#include <cstdint>

// A value is also the position of that kind in the stat sheets and card lists, so renumbering
// would shift existing data. A new card kind needs the next value after 54, a higher
// ENEMY_TYPE_COUNT, and the literal 54 limits in core/GloalConstants.cpp raised.
enum class EnemyType : int32_t {
    Nun = -1,
    HERO = 0,
    ARCHER = 1,
    ARCHER_BALLOON = 2,
    DWARF_PIT = 3,
    ARROW_SHOWER = 4,
    BIG_GUY = 5,
    TOWER_BOMBER_PLACABLE = 6,
    RAGE_MAN = 7,
    BOMBER_DWARF = 8,
    POINTED_ARMERED_BULL = 9,
    CATAPAULT = 10,
    HUT_SMALL_BOMB_BALLOONS = 11,
    HUT_SOLDIER = 12,
    MISSILE = 13,
    SMALL_BOMBER_BALLOON = 14,
    SMALL_SOLDIER = 15,
    HIDDEN_TOWER = 16,
    RAGE_CARD = 17,
    FREEZ_CARD = 18,
    DWARF = 19,
    DRAGON = 20,
    ARMERED_SOLDIER = 21,
    NINJA = 22,
    SWINE = 23,
    LASER_TOWER = 24,
    JUGGERNOT = 25,
    SWORD_MAN = 26,
    FIRE_THROWING_BAT = 27,
    ARMERED_RIFILE_MAN = 28,
    IRON_ROBO_MINI = 29,
    DWARF_ARMY = 30,
    ICE_MEGICIAN = 31,
    CASTLE_BREAKERS = 32,
    DWARF_HUT = 33,
    MOTHER_DWARF = 34,
    BOMB_GIANT = 35,
    CANNON = 36,
    BATTLE_RAM = 37,
    STONE_MAN_BIG = 38,
    SOLDIER_BAREL = 39,
    CUPID_HORDE = 40,
    IRON_ROBO = 41,
    MAGICIAN = 42,
    ARCHER_SEE_THREW = 43,
    FIRE_PIT = 44,
    DRAGON_RIDER = 45,
    LOG = 46,
    THREE_MUSKATEIRS = 47,
    LONG_BOWMAN = 48,
    BULL = 49,
    GREEN_MAN_HULK = 50,
    DUMB_SOLDIER = 51,
    STONE_MAN_SMALL = 52,
    TOWER_ARROW_PLACABLE = 53,
    TOWER_CANNON = 54,
    // Rewards sit far outside the list range, so the range checks on card kinds turn them away.
    COINS = 1000,
    GEMS = 1001,
};

// Kinds 0..54 have a stat sheet and a place in the card lists.
inline constexpr int ENEMY_TYPE_COUNT = 55;

// NUN is the answer for kinds without a card, the hero among them.
enum class CardTypeRarity : int32_t { NUN = -1, COMMAN_CARD = 0, RARE_CARD = 1, EPIC_CARD = 2, LEGENDARY_CARD = 3 };

enum class CardType : int32_t { NUN = -1, TROOP = 0, SPELL = 1, BUILDING = 2 };

constexpr int toInt(EnemyType t) { return static_cast<int>(t); }
constexpr int toInt(CardTypeRarity r) { return static_cast<int>(r); }
constexpr int toInt(CardType t) { return static_cast<int>(t); }
// Casts without a range check; GloalConstants::GetEnemyTypeFromInt is the checked way.
constexpr EnemyType toEnemyType(int v) { return static_cast<EnemyType>(v); }
