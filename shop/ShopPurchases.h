#pragma once
// What the shop's buttons change of the player's wealth, each followed by a save so no purchase,
// grant or charge can be lost: the coin packs (gems into coins), the missing coins of a deal bought
// with gems, a deal paid in coins, and the offers' rotations kept in the preferences.
#include "core/EnemyType.h"
#include "shop/ShopTables.h"

namespace ShopPurchases {

// A coin pack: with gems enough, +coins, -gems, the event (read after the change), a save; true.
// Otherwise nothing changes; false (the caller opens the gem packs).
bool BuyCoinPack(CoinCardType type);
// The shortfall dialog's buy: the coins for `coinsCount` bought with their gems; false when short.
bool BuyMissingCoins(int coinsCount);
// A daily deal paid in coins: -price, the copies added (the game-data object saves), a save.
bool BuyDeal(EnemyType card, int copies);
int DealPrice(EnemyType card, int copies);

// ---- the offers' rotations (preferences that only grow) ----
struct SpecialPlace {
    int outer = 0, inner = 0;
    int tier() const { return ShopTables::Entry(outer, 6); }
    int variant() const { return ShopTables::Entry(inner, 4); }
};
SpecialPlace SpecialNow();    // the counters, stored as 0 when missing
SpecialPlace SpecialRenew();  // outer + 1; inner + 1 when outer reaches a multiple of 6
int ValueCoinsGemsNow();
int ValueCoinsGemsRenew();
int ValueChestNow();
int ValueChestRenew();

}  // namespace ShopPurchases
