#pragma once
// One collectible card of the catalogue. Stand-in: construction, the kind's data, the NEW mark's read
// and the new-card categories only; copies, upgrades, NEW badges and the chest-stack rules are not built yet.
// Face: the game data and the card catalogue build cards and ask for new-card candidates.
#include <vector>

#include "core/EnemyType.h"

enum class EnemyAttackType : int32_t { MELEE = 0, RANGED = 1, ARIAL = 2, SPELLS = 3, BUILDING_HITTER = 4, BUILDING = 5 };

class Card {
public:
    CardTypeRarity cardTypeRarity = CardTypeRarity::NUN;
    CardType cardType = CardType::NUN;
    EnemyType enemyType = EnemyType::Nun;
    int currentLevel = 1;
    int currentTotalCards = 1;
    int cardGeneratedCount = 0;
    bool hasUnlocked = true;
    bool isNewCardUnlock = false;
    bool isNewCardViewed = false;

    explicit Card(EnemyType kind);

    // Whether the NEW badge is pending: once the preference "isNewCardViewed" + the kind's name
    // holds 1, the mark is set and stays set.
    bool IsNewCardViewed();

    // The ordered candidates of the current new-card category (COUNTER_NEW_ENEMY mod 6).
    static std::vector<EnemyType> GetNewEnemyCard();
    static EnemyAttackType GetEnemyAttackTypeFromInt();
    // The fixed list of one category.
    static const std::vector<EnemyType>& CategoryCards(EnemyAttackType category);
};
