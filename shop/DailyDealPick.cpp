/*
 * Shuffles its own copy of the found cards and deals them to the slots through one cursor that
 * moves only forward, so no position of the list is dealt twice.
 */
#include "shop/DailyDealPick.h"

#include <utility>

#include "platform/engine/Random.h"
#include "shop/ShopTables.h"

namespace DailyDealPick {

std::vector<EnemyType> Pick(std::vector<EnemyType> found, int slots,
                            const std::function<CardTypeRarity(EnemyType)>& rarityOf) {
    std::vector<EnemyType> out(slots > 0 ? slots : 0, NoCard);
    if (out.empty()) return out;
    // Each pass fixes position n - 1 with a random pick from 0 to n - 1; this relies on range
    // leaving out its upper end.
    for (int n = static_cast<int>(found.size()); n >= 2; --n) {
        int j = engine::Random::range(0, n);
        std::swap(found[j], found[n - 1]);
    }
    auto legendary = [&](EnemyType e) { return rarityOf(e) == CardTypeRarity::LEGENDARY_CARD; };
    size_t k = 0;
    auto nextOrdinary = [&]() {
        while (k < found.size() && legendary(found[k])) ++k;
        return k < found.size() ? found[k++] : NoCard;
    };
    for (int i = 0; i + 1 < slots; ++i) out[i] = nextOrdinary();
    std::vector<EnemyType> legends;
    for (EnemyType e : found)
        if (legendary(e)) legends.push_back(e);
    // With two ordinary cards A and B, no legendary and three slots, the result is A, B, NoCard.
    out[slots - 1] = legends.empty() ? nextOrdinary()
                                     : legends[engine::Random::range(0, static_cast<int>(legends.size()))];
    return out;
}

int CopiesFor(CardTypeRarity rarity) {
    auto r = ShopTables::Copies(rarity);
    if (r.most <= 0) return 0;
    return engine::Random::range(r.least, r.most + 1);  // the top of the range is included
}

}  // namespace DailyDealPick
