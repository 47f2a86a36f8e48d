#include "cards/Card.h"

#include "core/GloalConstants.h"
#include "platform/engine/Prefs.h"

Card::Card(EnemyType kind) : enemyType(kind) {
    cardTypeRarity = GloalConstants::GetCardTypeRarity(kind);
    cardType = GloalConstants::GetCardType(kind);
    if (kind == EnemyType::Nun || cardTypeRarity == CardTypeRarity::NUN) return;
    GloalConstants* gc = GloalConstants::instance;
    int saved = gc ? gc->GetLevelUpgradeOfEnemyType(kind) : 0;
    int start = 0;
    switch (cardTypeRarity) {
        case CardTypeRarity::RARE_CARD: start = 2; break;
        case CardTypeRarity::EPIC_CARD: start = 5; break;
        case CardTypeRarity::LEGENDARY_CARD: start = 8; break;
        default: break;
    }
    currentLevel = saved;
    // A rarer card never stays below the level its rarity starts at; the raise reaches the file with the next save.
    if (start > 0 && saved <= 1) {
        currentLevel = start;
        int k = toInt(kind);
        if (gc && k >= 0 && k < static_cast<int>(gc->upgradeLavels.size())) gc->upgradeLavels[k] = start;
    }
}

const std::vector<EnemyType>& Card::CategoryCards(EnemyAttackType category) {
    using E = EnemyType;
    static const std::vector<EnemyType> lists[6] = {
        {E::DWARF, E::SMALL_SOLDIER, E::ARMERED_SOLDIER, E::BIG_GUY, E::JUGGERNOT, E::BATTLE_RAM, E::SWORD_MAN,
         E::DWARF_ARMY, E::SOLDIER_BAREL, E::BOMB_GIANT, E::IRON_ROBO, E::DWARF_PIT, E::GREEN_MAN_HULK, E::NINJA,
         E::RAGE_MAN},
        {E::ARCHER, E::BOMBER_DWARF, E::ARMERED_RIFILE_MAN, E::MAGICIAN, E::THREE_MUSKATEIRS, E::MOTHER_DWARF, E::CANNON,
         E::ICE_MEGICIAN, E::ARCHER_SEE_THREW, E::LONG_BOWMAN},
        {E::FIRE_THROWING_BAT, E::SMALL_BOMBER_BALLOON, E::CUPID_HORDE, E::DRAGON, E::ARCHER_BALLOON, E::DRAGON_RIDER},
        {E::ARROW_SHOWER, E::MISSILE, E::RAGE_CARD, E::FIRE_PIT, E::FREEZ_CARD, E::LOG},
        {E::SWINE, E::DUMB_SOLDIER, E::CASTLE_BREAKERS, E::POINTED_ARMERED_BULL, E::BULL, E::STONE_MAN_BIG,
         E::CATAPAULT},
        {E::HIDDEN_TOWER, E::LASER_TOWER, E::HUT_SMALL_BOMB_BALLOONS, E::TOWER_BOMBER_PLACABLE, E::DWARF_HUT,
         E::HUT_SOLDIER},
    };
    int c = static_cast<int>(category);
    return lists[(c >= 0 && c < 6) ? c : 0];
}

EnemyAttackType Card::GetEnemyAttackTypeFromInt() {
    int c = GloalConstants::COUNTER_NEW_ENEMY % 6;
    return c <= 0 ? EnemyAttackType::MELEE : static_cast<EnemyAttackType>(c);
}

std::vector<EnemyType> Card::GetNewEnemyCard() { return CategoryCards(GetEnemyAttackTypeFromInt()); }

bool Card::IsNewCardViewed() {
    if (!isNewCardViewed &&
        engine::Prefs::getInt("isNewCardViewed" + GloalConstants::GetEnemyTypeName(enemyType), 0) == 1)
        isNewCardViewed = true;
    return isNewCardViewed;
}
