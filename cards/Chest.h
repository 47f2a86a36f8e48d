#pragma once
// A chest of one kind with its contents' bounds for the player's XP level, and the roll that opens
// it: coins, a possible new card, the legendary, epic, rare and common stacks, gems, and the coin
// and gem pseudo-cards.
#include <array>

#include "cards/ChestOpenResult.h"
#include "core/ChestType.h"
#include "core/EnemyType.h"

class Chest {
public:
    std::array<int, 2> gems{0, 0};
    int gemsProbability = 0;
    std::array<int, 2> gold{0, 0};
    int totaCards = 0;
    int rare = 0;
    int epic = 0;
    int leg = 0;
    int strikes = 0;
    ChestType chestType = ChestType::Wood;

    // A regular chest; any kind outside 0..10 makes a Wood chest.
    explicit Chest(int chestType);
    // A special-offer chest: extra coins and gems on both bounds, or extra copies of one rarity.
    Chest(int chestType, int gold, int gems, int addMoreCards, CardTypeRarity cardTypeRarity);

    ChestOpenResult unlockChest();
    ChestOpenResult unlockChestPurchesInSpecialOffer(EnemyType enemyType);
    // Some found card of the rarity can still take copies.
    static bool isAnyThingAvailableToUnlock(CardTypeRarity type);

    ChestType getChestType() const { return chestType; }
    const std::array<int, 2>& GetGold() const { return gold; }
    void SetForPurechesGold(const std::array<int, 2>& g) { gold = g; }
    int GetRare() const { return rare; }
    int GetEpic() const { return epic; }
    int GetLegendry() const { return leg; }
    int GetTotalCards() const { return totaCards; }

    // ---- the tables, [XP level - 1][kind] ---------------------------------------------------------
    using Pairs = std::array<std::array<int, 2>, CHEST_TYPE_COUNT>;
    using Counts = std::array<int, CHEST_TYPE_COUNT>;
    static const std::array<Pairs, 13> CHEST_GOLD;
    static const std::array<Counts, 13> TOTAL_CARDS;
    static const std::array<Counts, 13> TOTAL_CARDS_RARE;
    static const std::array<Counts, 13> TOTAL_CARDS_EPIC;
    static const std::array<Counts, 13> TOTAL_CARDS_LEG;
    static const std::array<Counts, 13> TOTAL_CARDS_STRIKES;
    static const Pairs CHEST_GEMS_1;
    static const std::array<int, 13> CHEST_GEMS_PROBABILITY_1;
    // The table row of an XP level; a level outside 1..13 (a damaged save) reads the nearest row.
    static int Row(int xpLevel);

private:
    ChestOpenResult roll(bool specialOffer, EnemyType offered);
};
