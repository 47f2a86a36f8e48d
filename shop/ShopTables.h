#pragma once
// The shop's fixed tables: the coin packs, the free timer chest's cycle, the daily deals' prices and
// copy counts, the 24 special offers and the two value-offer rotations. Behaviour, not configuration.
#include <array>
#include <string>

#include "core/ChestType.h"
#include "core/EnemyType.h"
#include "shop/PURCHASE_ID.h"

enum class CoinCardType : int32_t { Small = 0, Bag = 1, Tijori = 2 };
enum class GemCardType : int32_t { Smallest = 0, Small = 1, Big = 2, Bowl = 3, Bag = 4, Tijori = 5 };

namespace ShopTables {

// ---- coin packs (gems into coins) ----
struct CoinPack {
    int coins = 0;
    int gems = 0;
};
CoinPack Coins(CoinCardType type);  // 0 and 0 for any other value
std::string CoinPackName(CoinCardType type);

// ---- free chests ----
ChestType TimerChestKind(int counterTimer);
float TimerChestWait(int counterTimer);
constexpr float SILVER_CHEST_WAIT = 86400;
constexpr float DAILY_DEALS_PERIOD = 86400;
constexpr float FIRST_VIDEO_CHEST_WAIT = 3600, VIDEO_CHEST_WAIT = 18000;
constexpr int FIRST_VIDEO_CHEST_VIDEOS = 1, VIDEO_CHEST_VIDEOS = 5;

// ---- daily deals ----
int CoinsPerCopy(CardTypeRarity rarity);
struct CopyRange {
    int least = 0;
    int most = 0;  // inclusive
};
CopyRange Copies(CardTypeRarity rarity);

// ---- special offers: tier = outer % 6, variant = inner % 4 ----
struct SpecialOffer {
    EnemyType bonus;  // a unit type, COINS or GEMS
    int amount;       // cards, coins or gems
    int extraGems;    // beside coins; tier 5 only
    ChestType chest;
    int chests;
};
const SpecialOffer& Special(int tier, int variant);
float SpecialPeriod(int tier);
PURCHASE_ID SpecialPackOf(int tier, int variant);

// ---- value offers: entry = counter % 8; both slots run 43 200 s periods ----
constexpr float VALUE_OFFER_PERIOD = 43200;
struct ValueCurrency {
    bool coins;  // else gems
    int amount;
    PURCHASE_ID pack;
};
struct ValueChest {
    ChestType chest;
    int chests;
    PURCHASE_ID pack;
};
const ValueCurrency& ValueCoinsGems(int entry);
const ValueChest& ValueChests(int entry);
bool IsValueCurrencyPack(PURCHASE_ID id);
bool IsValueChestPack(PURCHASE_ID id);

// A counter's place in a rotation of n; a negative counter still lands inside the table.
int Entry(int counter, int n);

}  // namespace ShopTables
