/*
 * Works out what a chest holds and rolls its contents. The constructors read the tables by the
 * player's XP level and the chest type, and roll then credits coins, settles whether a new card
 * comes out, deals the stacks from legendary down to common, and adds gems. Each stack lowers a
 * shared count of remaining copies, so the commons must come last to receive what is left. The
 * result lists the real cards first, then the coins and gems as entries of their own.
 */
#include "cards/Chest.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/MenuChestInfo.h"
#include "cards/Reporting.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/Util.h"
#include "menus/MenuFTUEBlackScreen.h"

using G = GloalConstants;

// Turns an XP level into a table row: level 1 gives row 0, level 13 gives row 12, and levels
// outside that range use the nearest end.
int Chest::Row(int xpLevel) { return std::clamp(xpLevel - 1, 0, 12); }

Chest::Chest(int type) : chestType(MenuGlobal::GetChestTypeFromInt(type)) {
    const int row = Row(G::GetMyXpLevel());
    const int k = toInt(chestType);
    gold = CHEST_GOLD[row][k];
    totaCards = TOTAL_CARDS[row][k];
    rare = TOTAL_CARDS_RARE[row][k];
    epic = TOTAL_CARDS_EPIC[row][k];
    leg = std::min(TOTAL_CARDS_LEG[row][k], 4);
    strikes = TOTAL_CARDS_STRIKES[row][k];
    // Gems depend on the chest type alone, not on the XP level.
    gems = CHEST_GEMS_1[k];
    gemsProbability = CHEST_GEMS_PROBABILITY_1[k];
}

Chest::Chest(int type, int extraGold, int extraGems, int addMoreCards, CardTypeRarity rarity) : Chest(type) {
    // Both ends of the range move together, so its width stays the same: 100 to 200 with 50 extra
    // becomes 150 to 250.
    gold[0] += extraGold;
    gold[1] += extraGold;
    gems[0] += extraGems;
    gems[1] += extraGems;
    if (addMoreCards > 0) {
        const int row = Row(G::GetMyXpLevel());
        const int k = toInt(chestType);
        // If the tables give 30 cards with 2 epics, 10 more on an epic offer make 40 cards with 12
        // epics, which leaves 28 for the commons.
        totaCards = TOTAL_CARDS[row][k] + addMoreCards;
        // Only the offered rarity keeps a stack; the others' copies come out as commons.
        leg = rarity == CardTypeRarity::LEGENDARY_CARD ? TOTAL_CARDS_LEG[row][k] + addMoreCards : 0;
        epic = rarity == CardTypeRarity::EPIC_CARD ? TOTAL_CARDS_EPIC[row][k] + addMoreCards : 0;
        rare = rarity == CardTypeRarity::RARE_CARD ? TOTAL_CARDS_RARE[row][k] + addMoreCards : 0;
    }
    if (extraGems > 0) gemsProbability = 100;
    // Capped again because the added cards can lift the count past the first cap: 1 plus 10 comes
    // back to 4.
    leg = std::min(leg, 4);
}

// Looks for a card of this rarity that the player already has and that can still take copies.
// Without one, roll skips the stack unless a new card is waiting.
bool Chest::isAnyThingAvailableToUnlock(CardTypeRarity type) {
    G* gc = G::instance;
    if (!gc) return false;
    for (const auto& c : MenuGlobal::allCards)
        if (c && c->cardTypeRarity == type && gc->IsCardFound(c->enemyType) && c->canGenerateMoreCards()) return true;
    return false;
}

ChestOpenResult Chest::unlockChest() { return roll(false, EnemyType::Nun); }

ChestOpenResult Chest::unlockChestPurchesInSpecialOffer(EnemyType enemyType) { return roll(true, enemyType); }

namespace {

// The same step limit as the new-card gate in roll: up to step 4 no new card is dealt and the
// common stack is ARCHER.
bool tutorialHoldsCards() { return G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER <= 4; }

// 0 and 1 give legendary, 2 epic, 3 rare and higher numbers common.
CardTypeRarity drawRarity(int d) {
    if (d <= 1) return CardTypeRarity::LEGENDARY_CARD;
    if (d == 2) return CardTypeRarity::EPIC_CARD;
    if (d == 3) return CardTypeRarity::RARE_CARD;
    return CardTypeRarity::COMMAN_CARD;
}

}  // namespace

ChestOpenResult Chest::roll(bool specialOffer, EnemyType offered) {
    ChestOpenResult result;
    G* gc = G::instance;

    // Coins, credited in memory; the opening screen's saves carry them to the file.
    const int coins = Util::getRandom(gold[0], gold[1]);
    result.gold = coins;
    if (coins >= 1) G::SetMyCoins(coins);
    // Starts at the full total and shrinks with each stack dealt: 30 cards with 2 epics and 6
    // rares leave 22 commons.
    int remaining = totaCards;

    // An offered card the player lacks opens the gate. No offered card (-1) asks nothing of it.
    if (specialOffer && offered != EnemyType::Nun && !(gc && gc->IsCardFound(offered)))
        MenuChestInfo::isShopChestForNewCardOpen = true;

    // The gate is asked on every roll and uses up its turn even when the tutorial then holds the card back.
    const bool ready = G::IsReadyToUnlockNewCardBaseOnXpLevel();
    EnemyType pending = EnemyType::Nun;
    if (ready && gc && (!G::IS_FTUE_ON_MENU || MenuFTUEBlackScreen::STEP_COUNTER > 4)) {
        // Commons have no count of their own, so the chest's total stands in for them.
        auto countOf = [&](CardTypeRarity r) {
            switch (r) {
                case CardTypeRarity::LEGENDARY_CARD: return leg;
                case CardTypeRarity::EPIC_CARD: return epic;
                case CardTypeRarity::RARE_CARD: return rare;
                case CardTypeRarity::COMMAN_CARD: return totaCards;
                default: return 0;
            }
        };
        EnemyType candidate =
            (specialOffer && offered != EnemyType::Nun) ? offered : gc->GetNewCardEnemyTypeFromNewMethod();
        const CardTypeRarity r = G::GetCardTypeRarity(candidate);
        // The candidate is kept only if the chest has a stack of its rarity. A legendary needs
        // just its own count, while the others also need a total of at least 1.
        const bool fits = candidate != EnemyType::Nun &&
                          ((r == CardTypeRarity::LEGENDARY_CARD && leg >= 1) ||
                           (totaCards >= 1 && ((r == CardTypeRarity::EPIC_CARD && epic >= 1) ||
                                               (r == CardTypeRarity::RARE_CARD && rare >= 1) ||
                                               r == CardTypeRarity::COMMAN_CARD)));
        if (fits) {
            pending = candidate;
        } else if ((candidate != EnemyType::Nun && totaCards >= 1) || leg >= 1 || epic >= 1 || rare >= 1) {
            // Up to 15 tries at a random rarity. A rarity the chest does not hold uses up its try,
            // so the loop can end with nothing found.
            for (int draw = 0; draw < 15 && pending == EnemyType::Nun; ++draw) {
                const CardTypeRarity want = drawRarity(Util::getRandom(0, 5));
                if (want != CardTypeRarity::COMMAN_CARD && countOf(want) < 1) continue;
                pending = gc->GetNewCardEnemyTypeFromNewMethod(want);
            }
            if (pending == EnemyType::Nun) {
                // Last resort, rarest first. The break sits outside any test of the result, so
                // only the first rarity the chest holds is asked, even if it has no new card to
                // give.
                for (CardTypeRarity last : {CardTypeRarity::LEGENDARY_CARD, CardTypeRarity::EPIC_CARD,
                                            CardTypeRarity::RARE_CARD, CardTypeRarity::COMMAN_CARD}) {
                    if (countOf(last) < 1) continue;
                    pending = gc->GetNewCardEnemyTypeFromNewMethod(last);
                    break;
                }
            }
        }
        if (pending != EnemyType::Nun) gc->SaveNewEnemyTypeFoundCard(pending);
    }

    // One stack: the pending new card if any, else the chosen card; its own count goes on its entry.
    auto stack = [&](CardTypeRarity rarity, int count, EnemyType& fieldCard, int& fieldCount) {
        std::shared_ptr<Card> target;
        bool isNew = false;
        if (pending != EnemyType::Nun) {
            target = Card::searchCard(pending);
            isNew = true;
            // Cleared once taken, so the new card goes to the first stack that runs and later
            // stacks choose their own.
            pending = EnemyType::Nun;
        } else if (rarity == CardTypeRarity::COMMAN_CARD && tutorialHoldsCards()) {
            target = Card::searchCard(EnemyType::ARCHER);
        } else if (specialOffer && rarity != CardTypeRarity::COMMAN_CARD && offered != EnemyType::Nun &&
                   G::GetCardTypeRarity(offered) == rarity) {
            target = Card::searchCard(offered);
        } else {
            target = Card::openRandomCard(rarity);
        }
        // Leaving early keeps remaining untouched, so copies that found no card pass on to the
        // commons.
        if (!target) return;
        std::shared_ptr<Card> card = Card::GetCards(target->enemyType, count, isNew);
        if (!card) return;
        result.add(card, count, isNew);
        fieldCard = card->enemyType;
        fieldCount = count;
        Reporting::cardUnlocked(rarity, count);
        remaining -= count;
    };
    // A waiting new card lets a stack run even when no owned card of that rarity can take more
    // copies.
    auto canRun = [&](CardTypeRarity rarity) {
        return pending != EnemyType::Nun || isAnyThingAvailableToUnlock(rarity);
    };

    if (!G::IS_FTUE_ON_MENU && leg >= 1 && canRun(CardTypeRarity::LEGENDARY_CARD)) {
        // A normal chest deals a single legendary even when leg is higher; a special offer deals a
        // random count of at most 4.
        int count = 1;
        if (specialOffer) count = std::min(Util::getRandom(1, remaining), 4);
        stack(CardTypeRarity::LEGENDARY_CARD, count, result.cardLegendry, result.cardLegCount);
    }
    if (remaining >= 1 && !G::IS_FTUE_ON_MENU && epic >= 1 && canRun(CardTypeRarity::EPIC_CARD))
        stack(CardTypeRarity::EPIC_CARD, epic, result.cardEpic, result.cardEpicCount);
    if (remaining >= 1 && !G::IS_FTUE_ON_MENU && rare >= 1 && canRun(CardTypeRarity::RARE_CARD))
        stack(CardTypeRarity::RARE_CARD, rare, result.cardRare, result.cardRareCount);
    // Copies left when no common card can take them are not given.
    if (remaining >= 1 && canRun(CardTypeRarity::COMMAN_CARD))
        stack(CardTypeRarity::COMMAN_CARD, remaining, result.cardCommon, result.cardCommonCount);

    const int p = Util::getRandom(0, 100);
    // The comparison is strict, so a probability of 0 never yields gems.
    if (p < gemsProbability) {
        const int g = Util::getRandom(gems[0], gems[1]);
        result.gems = g;
        if (g >= 1) G::SetMyGems(g);
    }

    // Coins and gems travel in the result as cards of their own kinds, with the amount as the
    // count. The balances were credited above, so these entries add nothing to them.
    auto pseudo = [&](EnemyType kind, int amount) {
        auto card = std::make_shared<Card>(kind);
        card->cardGeneratedCount = amount;
        result.add(card, amount, false);
    };
    if (result.gold >= 1) pseudo(EnemyType::COINS, result.gold);
    if (result.gems >= 1) pseudo(EnemyType::GEMS, result.gems);

    Reporting::chestUnlocked(chestType);
    return result;
}
