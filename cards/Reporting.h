#pragma once
// In-memory counts of what chests gave this run; nothing saves or reads them.
#include <array>

#include "core/ChestType.h"
#include "core/EnemyType.h"

class Reporting {
public:
    static inline int totalChestUnlocked = 0;
    static inline std::array<int, 11> chestTypeUnlocked{};
    static inline int totalCardsUnlocked = 0;
    static inline std::array<int, 4> cardTypeUnlocked{};

    static void chestUnlocked(ChestType type);
    static void cardUnlocked(CardTypeRarity type, int count);
    static void ResetStatics();
};
