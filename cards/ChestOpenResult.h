#pragma once
// The outcome of one chest roll: the reveal list (stacks, then the coin and gem pseudo-cards), the
// credited coins and gems, and each stack's card and count.
#include <memory>
#include <vector>

#include "core/EnemyType.h"

class Card;

class ChestOpenResult {
public:
    // One reveal entry. A catalogue card can serve two stacks of one roll, so the count and the new
    // mark are kept here, per entry, and not read back from the shared card.
    struct Entry {
        std::shared_ptr<Card> card;
        int count = 0;
        bool isNew = false;
        bool isPseudo() const;
        // Adds this entry's copies to the saved collection (a write per card entry); a pseudo-card saves nothing.
        void SaveCopies() const;
    };

    std::vector<std::shared_ptr<Card>> cards;
    std::vector<Entry> entries;
    int gold = 0;
    int gems = 0;
    int cardCommonCount = 0;
    int cardRareCount = 0;
    int cardLegCount = 0;
    int cardEpicCount = 0;
    EnemyType cardCommon = EnemyType::Nun;
    EnemyType cardRare = EnemyType::Nun;
    EnemyType cardLegendry = EnemyType::Nun;
    EnemyType cardEpic = EnemyType::Nun;

    void add(const std::shared_ptr<Card>& card, int count, bool isNew);
};
