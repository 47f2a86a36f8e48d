/*
 * Records each stack in the card list and the entry list together, and saves an entry's copies
 * unless it is coins or gems.
 */
#include "cards/ChestOpenResult.h"

#include "cards/Card.h"

bool ChestOpenResult::Entry::isPseudo() const {
    return card && (card->enemyType == EnemyType::COINS || card->enemyType == EnemyType::GEMS);
}

void ChestOpenResult::add(const std::shared_ptr<Card>& card, int count, bool isNew) {
    cards.push_back(card);
    entries.push_back({card, count, isNew});
}

void ChestOpenResult::Entry::SaveCopies() const {
    if (card && !isPseudo()) card->SetSaveCardCEnemyType(count);
}
