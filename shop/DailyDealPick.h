#pragma once
// The daily deals' pick: the found cards shuffled with the engine's random source, ordinary cards
// for every slot but the last, and a found legendary card (any of them, equally likely) for the
// last one when there is such a card. With too few found cards a slot gets NONE (-1): it shows
// the blank, locked look.
#include <functional>
#include <vector>

#include "core/EnemyType.h"

namespace DailyDealPick {

constexpr EnemyType NoCard = static_cast<EnemyType>(-1);

std::vector<EnemyType> Pick(std::vector<EnemyType> found, int slots,
                            const std::function<CardTypeRarity(EnemyType)>& rarityOf);
// A deal's copy count for the card's rarity, uniformly from the closed range.
int CopiesFor(CardTypeRarity rarity);

}  // namespace DailyDealPick
