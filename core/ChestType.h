#pragma once
// Chest kinds, the animator states of the chest objects and the markers of the won-chest list.
#include <cstdint>

enum class ChestType : int32_t {
    Wood = 0,
    SapphireCrown = 1,
    Silver = 2,
    Gold = 3,
    Magical = 4,
    SkullGiant = 5,
    DimondMegaLightning = 6,
    Legendary = 7,
    Epic = 8,
    Lightning = 9,
    RubyFortune = 10,
};

inline constexpr int CHEST_TYPE_COUNT = 11;

// The chest objects' animators take these as their integer parameter "State".
enum class ChestAnimState : int32_t {
    Box_AppearWithIdealForCard = 0,
    Box_AppearWithOpenIdel = 1,
    ChestIdealUpDown = 2,
    ChestOpenForCard = 3,
    ChestOpenIdeal = 4,
    ChestOpen = 5,
    ChestSingleImgIdeal = 6,
    ChestOpenForLastCard = 7,
};

// Values of a won-chest list entry other than a waiting ChestType.
enum class ChestSlotState : int32_t { EMPTY = -1, ALREDY_FILLED = -2 };

constexpr int toInt(ChestType t) { return static_cast<int>(t); }
