/*
 * Adds up chest openings and card gains in static counters; a type outside its array still raises
 * the total, so the per-type counts can sum to less.
 */
#include "cards/Reporting.h"

void Reporting::chestUnlocked(ChestType type) {
    ++totalChestUnlocked;
    int t = static_cast<int>(type);
    if (t >= 0 && t < static_cast<int>(chestTypeUnlocked.size())) ++chestTypeUnlocked[t];
}

void Reporting::cardUnlocked(CardTypeRarity type, int count) {
    totalCardsUnlocked += count;
    int t = toInt(type);
    if (t >= 0 && t < static_cast<int>(cardTypeUnlocked.size())) cardTypeUnlocked[t] += count;
}

void Reporting::ResetStatics() {
    totalChestUnlocked = 0;
    chestTypeUnlocked = {};
    totalCardsUnlocked = 0;
    cardTypeUnlocked = {};
}
