#pragma once
// One collectible card of the catalogue: its kind's fixed facts, a mirror of the level read when the
// catalogue was built, the copies it received this run, and the NEW badge. Copies, levels and
// found flags themselves live in the saved game; the card reads and writes them there.
// Face: the game data and the card catalogue build cards and ask for new-card candidates.
#include <memory>
#include <string>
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

    // The next upgrade's copies, coins and XP (a maxed card reads its last step).
    int GetCARD_REQIRED_FOR_LEVEL_UPGRADE() const;
    int GetCOINS_REQIRED_FOR_LEVEL_UPGRDE() const;
    int GetXP_FOR_LEVEL_UPGRADE() const;
    void XpUpgrade() const;
    // Adds copies (negative spends them) to the saved collection and saves.
    void SetSaveCardCEnemyType(int addNewCardsCount) const;
    void SetSaveUpgradeLevelUPEnemyType() const;
    int GetLevelUpgradeOfEnemyType() const;
    int GetCardCollectedCount() const;
    int getMaxUpgradeLevel() const;
    bool isMaxUpgraded() const;
    int GetElixerEnemyType() const;
    std::string GetNameCardTypeEnemy() const;
    std::string GetEnglishNameCardTypeEnemy() const;
    std::string GetImgBGCardTypeEnemy() const;
    bool IsNewCardUnlock() const { return isNewCardUnlock; }
    void SetIsNewCardUnlock(bool on) { isNewCardUnlock = on; }

    // Whether the NEW badge is pending: once the preference "isNewCardViewed" + the kind's name
    // holds 1, the mark is set and stays set.
    bool IsNewCardViewed();
    // false clears the badge; true does nothing (only a chest sets it).
    void SetIsNewCardViewed(bool viewed);

    // Whether a chest may still give this card copies, from the level read at construction and the
    // copies given this run (not the saved values).
    bool canGenerateMoreCards() const;
    int getMaxCanGenerateCards() const;
    // Upgrades the object's own level and tally and grants the XP; the saved lists stay as they are.
    int upgradeCard();

    // The catalogue card of a kind, or none.
    static std::shared_ptr<Card> searchCard(EnemyType kind);
    // Puts a chest stack on the catalogue card: tally, the stack's count and new mark, the NEW badge.
    static std::shared_ptr<Card> GetCards(EnemyType kind, int count, bool isNewCardUnlock);
    // A found card of the rarity that can still take copies, all equally likely; none when there is none.
    static std::shared_ptr<Card> openRandomCard(CardTypeRarity rarity);

    // The ordered candidates of the current new-card category (COUNTER_NEW_ENEMY mod 6).
    static std::vector<EnemyType> GetNewEnemyCard();
    static EnemyAttackType GetEnemyAttackTypeFromInt();
    // The fixed list of one category.
    static const std::vector<EnemyType>& CategoryCards(EnemyAttackType category);

    static std::string GetTextCardTypeRarity(CardTypeRarity rarity);
    static std::string GetTextCardType(CardType type);

    // The rarity's first level index (0, 2, 5, 8).
    static int StartLevel(CardTypeRarity rarity);
    // The NEW badge's preference key.
    std::string viewedKey() const;
};
