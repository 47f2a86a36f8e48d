/*
 * Checks that the player can pay, then changes the balances and saves, all in one call. The
 * setters of GloalConstants take a difference, so a charge is passed as a negative number. A
 * refused purchase returns false before any balance is touched. The offer rotations are plain
 * counters in the preferences; ShopTables turns them into table places.
 */
#include "shop/ShopPurchases.h"

#include "core/GloalConstants.h"
#include "platform/engine/Prefs.h"
#include "services/CustomAnalytics.h"

using G = GloalConstants;

namespace ShopPurchases {

bool BuyCoinPack(CoinCardType type) {
    const auto pack = ShopTables::Coins(type);
    // An unknown card type has a pack of 0 coins for 0 gems, which each balance could afford, so
    // the coin test has to refuse it.
    if (pack.coins <= 0 || G::GetMyGems() < pack.gems) return false;
    G::SetMyCoins(pack.coins);
    G::SetMyGems(-pack.gems);
    G::SavingData();
    if (auto* hub = CustomAnalytics::Instance()) hub->logCoinPurchasedEvent(pack.gems, pack.coins);
    return true;
}

bool BuyMissingCoins(int coinsCount) {
    const int gems = G::GetCoinFromGemsCalculate(coinsCount);
    if (coinsCount <= 0 || G::GetMyGems() < gems) return false;
    G::SetMyCoins(coinsCount);
    G::SetMyGems(-gems);
    G::SavingData();
    return true;
}

// Five rare copies cost 100 * 5 = 500 coins.
int DealPrice(EnemyType card, int copies) { return ShopTables::CoinsPerCopy(G::GetCardTypeRarity(card)) * copies; }

bool BuyDeal(EnemyType card, int copies) {
    const int price = DealPrice(card, copies);
    if (copies <= 0 || G::GetMyCoins() < price) return false;
    if (auto* hub = CustomAnalytics::Instance()) hub->DailyDealPurchasedEvent(G::GetEnglishNameCardTypeEnemy(card));
    G::SetMyCoins(-price);
    if (G::instance) G::instance->SetSaveCardCEnemyType(card, copies);
    G::SavingData();
    return true;
}

namespace {

// Writes the 0 for a missing key, so the key exists after the first read.
int counter(const char* key) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
    return engine::Prefs::getInt(key, 0);
}

int bump(const char* key) {
    int v = counter(key) + 1;
    engine::Prefs::setInt(key, v);
    return v;
}

constexpr const char* OUTER = "outerCounterOffersSets";
constexpr const char* INNER = "innerCounterOfferSet";
constexpr const char* VALUE_COINS_GEMS = "counterValueOffersCoinsGemsSets";
constexpr const char* VALUE_CHEST = "counterValueOffersChestSets";

}  // namespace

SpecialPlace SpecialNow() { return {counter(OUTER), counter(INNER)}; }

SpecialPlace SpecialRenew() {
    SpecialPlace p;
    p.outer = bump(OUTER);
    // The variant moves on once per round of six tiers. Going from outer 5 to 6 returns to tier 0
    // and raises inner, so the next round shows other offers; after 24 renewals from zero, outer
    // is 24 and inner 4, which is tier 0, variant 0 again.
    p.inner = p.outer % 6 == 0 ? bump(INNER) : counter(INNER);
    // One save covers both counters.
    engine::Prefs::save();
    return p;
}

int ValueCoinsGemsNow() { return counter(VALUE_COINS_GEMS); }
int ValueCoinsGemsRenew() {
    int v = bump(VALUE_COINS_GEMS);
    engine::Prefs::save();
    return v;
}
int ValueChestNow() { return counter(VALUE_CHEST); }
int ValueChestRenew() {
    int v = bump(VALUE_CHEST);
    engine::Prefs::save();
    return v;
}

}  // namespace ShopPurchases
