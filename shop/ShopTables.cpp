/*
 * Answers the shop's questions about packs, waits, prices and offers from constant tables.
 * Rotating tables are reached through Entry, which wraps a growing counter, so callers pass raw
 * counters. Special offers tie their table position to a store pack number, while value offers
 * carry their pack in the entry itself. An unknown enum value gets zeros or an empty name, and
 * callers have to deal with that.
 */
#include "shop/ShopTables.h"

#include "core/StringConstants.h"

namespace ShopTables {

CoinPack Coins(CoinCardType type) {
    switch (type) {
        case CoinCardType::Small: return {1000, 150};
        case CoinCardType::Bag: return {10000, 800};
        case CoinCardType::Tijori: return {100000, 5000};
    }
    return {};
}

std::string CoinPackName(CoinCardType type) {
    switch (type) {
        case CoinCardType::Small: return StringConstants::Fistful_of_Gold;
        case CoinCardType::Bag: return StringConstants::Bucket_of_Gold;
        case CoinCardType::Tijori: return StringConstants::Chest_of_Gold;
    }
    return "";
}

// Uses the same remainder as TimerChestWait, so kind and wait stay in step. Counter 8 leaves 2: a
// Silver chest after 25200 s, or 7 hours.
ChestType TimerChestKind(int counterTimer) {
    switch (counterTimer % 6) {
        case 0: return ChestType::Wood;
        case 5: return ChestType::Gold;
        default: return ChestType::Silver;  // 1..4, and the negative remainders
    }
}

float TimerChestWait(int counterTimer) {
    static constexpr std::array<float, 6> waits{3600, 10800, 25200, 54000, 79200, 108000};
    const int r = counterTimer % 6;
    // In C++ the remainder of a negative counter is zero or negative, and a negative one would
    // index before the array, so it gets a fixed long wait of 100 hours.
    return r < 0 ? 360000 : waits[r];
}

int CoinsPerCopy(CardTypeRarity rarity) {
    switch (rarity) {
        case CardTypeRarity::COMMAN_CARD: return 10;
        case CardTypeRarity::RARE_CARD: return 100;
        case CardTypeRarity::EPIC_CARD: return 1000;
        case CardTypeRarity::LEGENDARY_CARD: return 40000;
        default: return 0;
    }
}

CopyRange Copies(CardTypeRarity rarity) {
    switch (rarity) {
        case CardTypeRarity::COMMAN_CARD: return {10, 79};
        case CardTypeRarity::RARE_CARD: return {5, 19};
        case CardTypeRarity::EPIC_CARD: return {1, 4};
        case CardTypeRarity::LEGENDARY_CARD: return {1, 1};
        default: return {0, 0};
    }
}

namespace {
using E = EnemyType;
using C = ChestType;
// Four variants for each of six tiers, tier by tier. The position also decides the store pack, so
// moving or inserting an entry changes what a purchased pack grants.
constexpr std::array<SpecialOffer, 24> SPECIAL{{
    {E::ARMERED_RIFILE_MAN, 50, 0, C::Magical, 3}, {E::SWINE, 100, 0, C::Magical, 2},
    {E::JUGGERNOT, 100, 0, C::Magical, 2},         {E::MAGICIAN, 100, 0, C::Magical, 3},
    {E::COINS, 10000, 0, C::Magical, 3},           {E::COINS, 7500, 0, C::Magical, 5},
    {E::GEMS, 1500, 0, C::Lightning, 2},           {E::GEMS, 3000, 0, C::Lightning, 1},
    {E::DRAGON, 20, 0, C::Lightning, 2},           {E::CANNON, 50, 0, C::Lightning, 1},
    {E::BULL, 30, 0, C::Lightning, 2},             {E::STONE_MAN_BIG, 50, 0, C::Lightning, 1},
    {E::COINS, 25000, 0, C::Lightning, 2},         {E::COINS, 15500, 0, C::Lightning, 4},
    {E::GEMS, 3500, 0, C::Lightning, 2},           {E::GEMS, 5000, 0, C::Lightning, 1},
    {E::GREEN_MAN_HULK, 4, 0, C::RubyFortune, 2},  {E::CATAPAULT, 2, 0, C::RubyFortune, 3},
    {E::NINJA, 2, 0, C::RubyFortune, 3},           {E::LONG_BOWMAN, 4, 0, C::RubyFortune, 2},
    {E::COINS, 25500, 3500, C::Lightning, 3},      {E::COINS, 20000, 4500, C::RubyFortune, 2},
    {E::COINS, 30000, 2500, C::Lightning, 3},      {E::COINS, 25500, 3500, C::RubyFortune, 2},
}};
// Seconds by tier, from 8 hours for tier 0 to 24 hours for tiers 4 and 5.
constexpr std::array<float, 6> SPECIAL_PERIOD{28800, 36000, 43200, 64800, 86400, 86400};

// Coins and gems take turns, so each renewal of the counter switches the currency.
constexpr std::array<ValueCurrency, 8> VALUE_CURRENCY{{
    {true, 2500, ValuePack(3)},   {false, 500, ValuePack(4)},   {true, 5000, ValuePack(7)},
    {false, 750, ValuePack(8)},   {true, 10000, ValuePack(10)}, {false, 1500, ValuePack(11)},
    {true, 25000, ValuePack(13)}, {false, 3000, ValuePack(14)},
}};
// Packs 9 and 12 each fill two neighbouring entries, so the eight places hold six different packs.
// None of them appears in VALUE_CURRENCY, which is what lets the two pack tests below tell the
// slots apart.
constexpr std::array<ValueChest, 8> VALUE_CHEST{{
    {C::Silver, 5, ValuePack(1)},       {C::Magical, 3, ValuePack(2)},      {C::Magical, 5, ValuePack(5)},
    {C::Lightning, 3, ValuePack(6)},    {C::Lightning, 5, ValuePack(9)},    {C::Lightning, 5, ValuePack(9)},
    {C::RubyFortune, 5, ValuePack(12)}, {C::RubyFortune, 5, ValuePack(12)},
}};
}  // namespace

// The second remainder brings negatives into range: for n = 6, -1 becomes (-1 + 6) % 6 = 5, and 13
// becomes 1. n must be positive.
int Entry(int counter, int n) { return ((counter % n) + n) % n; }

const SpecialOffer& Special(int tier, int variant) { return SPECIAL[4 * Entry(tier, 6) + Entry(variant, 4)]; }
float SpecialPeriod(int tier) { return SPECIAL_PERIOD[Entry(tier, 6)]; }
// Uses the same index as Special, plus 1 because packs count from 1. Tier 2, variant 3 is index
// 11, so SPECIAL_PACK_12, whose id is 17.
PURCHASE_ID SpecialPackOf(int tier, int variant) { return SpecialPack(4 * Entry(tier, 6) + Entry(variant, 4) + 1); }

const ValueCurrency& ValueCoinsGems(int entry) { return VALUE_CURRENCY[Entry(entry, 8)]; }
const ValueChest& ValueChests(int entry) { return VALUE_CHEST[Entry(entry, 8)]; }

bool IsValueCurrencyPack(PURCHASE_ID id) {
    for (const auto& v : VALUE_CURRENCY)
        if (v.pack == id) return true;
    return false;
}

bool IsValueChestPack(PURCHASE_ID id) {
    for (const auto& v : VALUE_CHEST)
        if (v.pack == id) return true;
    return false;
}

}  // namespace ShopTables
