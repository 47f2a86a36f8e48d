/*
 * Keeps the catalogue's cards in step with the player's progress and decides what chests may still
 * give. Construction reads the saved level once into the card; after that the card's own level and
 * tally drive the chest rules, while the getters and setters for saved progress go to the
 * GloalConstants instance. Chest code picks a card with openRandomCard and books the copies with
 * GetCards, which works on the shared catalogue object and raises the NEW badge. That badge lives
 * both in a flag on the card and in a preference, and the two are changed together.
 */
#include "cards/Card.h"

#include <algorithm>

#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/StringConstants.h"
#include "core/Util.h"
#include "menus/NewCardBadge.h"
#include "platform/engine/Prefs.h"

Card::Card(EnemyType kind) : enemyType(kind) {
    cardTypeRarity = GloalConstants::GetCardTypeRarity(kind);
    cardType = GloalConstants::GetCardType(kind);
    // Kinds without a rarity keep the default level of 1 and never touch the saved levels.
    if (kind == EnemyType::Nun || cardTypeRarity == CardTypeRarity::NUN) return;
    GloalConstants* gc = GloalConstants::instance;
    int saved = gc ? gc->GetLevelUpgradeOfEnemyType(kind) : 0;
    int start = StartLevel(cardTypeRarity);
    // Only a saved level of 0 or 1 is raised: an epic card saved at 1 becomes 5, while one saved
    // at 6 keeps 6. Common cards have start 0 and keep the saved value.
    currentLevel = saved;
    // A rarer card never stays below the level its rarity starts at; the raise reaches the file with the next save.
    if (start > 0 && saved <= 1) {
        currentLevel = start;
        int k = toInt(kind);
        // The array is indexed by the kind's number, so negative or too large kinds must be kept
        // out.
        if (gc && k >= 0 && k < static_cast<int>(gc->upgradeLavels.size())) gc->upgradeLavels[k] = start;
    }
}

// The lists are indexed by the category's numeric value, so their order must match
// EnemyAttackType. They are static, so the returned reference stays valid.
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
    // A category outside 0 to 5 falls back to the melee list.
    return lists[(c >= 0 && c < 6) ? c : 0];
}

EnemyAttackType Card::GetEnemyAttackTypeFromInt() {
    // The counter cycles through the categories: 14 % 6 is 2, which is ARIAL. A negative counter
    // leaves a remainder of zero or less and so selects MELEE.
    int c = GloalConstants::COUNTER_NEW_ENEMY % 6;
    return c <= 0 ? EnemyAttackType::MELEE : static_cast<EnemyAttackType>(c);
}

std::vector<EnemyType> Card::GetNewEnemyCard() { return CategoryCards(GetEnemyAttackTypeFromInt()); }

// A result of 0 means that the rarity has no starting level of its own, and the constructor then
// raises nothing.
int Card::StartLevel(CardTypeRarity rarity) {
    switch (rarity) {
        case CardTypeRarity::RARE_CARD: return 2;
        case CardTypeRarity::EPIC_CARD: return 5;
        case CardTypeRarity::LEGENDARY_CARD: return 8;
        default: return 0;
    }
}

// ---- the saved progress ---------------------------------------------------------------------------

int Card::GetCARD_REQIRED_FOR_LEVEL_UPGRADE() const { return MenuGlobal::GetCARD_REQIRED_FOR_LEVEL_UPGRADE(enemyType); }
int Card::GetCOINS_REQIRED_FOR_LEVEL_UPGRDE() const { return MenuGlobal::GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(enemyType); }
int Card::GetXP_FOR_LEVEL_UPGRADE() const { return MenuGlobal::GetXP_FOR_LEVEL_UPGRADE(enemyType); }
void Card::XpUpgrade() const { GloalConstants::SetMyXpCount(GetXP_FOR_LEVEL_UPGRADE()); }

void Card::SetSaveCardCEnemyType(int addNewCardsCount) const {
    // Without a game instance the copies are dropped silently; the caller gets no sign of it.
    if (GloalConstants* gc = GloalConstants::instance) gc->SetSaveCardCEnemyType(enemyType, addNewCardsCount);
}

void Card::SetSaveUpgradeLevelUPEnemyType() const {
    if (GloalConstants* gc = GloalConstants::instance) gc->SetSaveUpgradeLevelUPEnemyType(enemyType);
}

int Card::GetLevelUpgradeOfEnemyType() const {
    GloalConstants* gc = GloalConstants::instance;
    return gc ? gc->GetLevelUpgradeOfEnemyType(enemyType) : 0;
}

int Card::GetCardCollectedCount() const {
    GloalConstants* gc = GloalConstants::instance;
    return gc ? gc->GetCardCollectedCount(enemyType) : 0;
}

int Card::getMaxUpgradeLevel() const {
    GloalConstants* gc = GloalConstants::instance;
    // The fallback of 13 is the same level at which the chest rules below stop giving copies.
    return gc ? gc->getMaxUpgradeLevel(enemyType) : 13;
}

bool Card::isMaxUpgraded() const {
    GloalConstants* gc = GloalConstants::instance;
    return gc && gc->isMaxUpgraded(enemyType);
}

int Card::GetElixerEnemyType() const { return GloalConstants::GetElixerEnemyType(enemyType); }
std::string Card::GetNameCardTypeEnemy() const { return GloalConstants::GetNameCardTypeEnemy(enemyType); }
std::string Card::GetEnglishNameCardTypeEnemy() const { return GloalConstants::GetEnglishNameCardTypeEnemy(enemyType); }

std::string Card::GetImgBGCardTypeEnemy() const { return MenuGlobal::GetImgBGCardTypeEnemy(enemyType); }

// ---- NEW badge ------------------------------------------------------------------------------------

std::string Card::viewedKey() const { return "isNewCardViewed" + GloalConstants::GetEnemyTypeName(enemyType); }

bool Card::IsNewCardViewed() {
    // The preference is read only until the flag is set. After that the flag alone answers, so
    // clearing the badge must reset both.
    if (!isNewCardViewed && engine::Prefs::getInt(viewedKey(), 0) == 1) isNewCardViewed = true;
    return isNewCardViewed;
}

// The stored 1 has to be overwritten as well as the flag, or the next IsNewCardViewed call would
// set the flag again.
void Card::SetIsNewCardViewed(bool viewed) {
    if (viewed) return;
    isNewCardViewed = false;
    LowerNewCardBadge();
    engine::Prefs::setInt(viewedKey(), 0);
}

// ---- chest stacks ---------------------------------------------------------------------------------

int Card::getMaxCanGenerateCards() const {
    // The remaining room is the copies needed for every step from the current level through 12,
    // less those held. If steps 10, 11 and 12 needed 20, 30 and 50, a level 10 card holding 15
    // could take 85 more. The result is negative when more are held than needed.
    if (currentLevel == 13) return 0;
    int r = toInt(cardTypeRarity);
    int sum = 0;
    // Only four rarities have a row in the table. For any other the sum stays 0, so a card holding
    // copies gets a negative result and is never offered.
    if (r >= 0 && r < 4) {
        const auto& row = MenuGlobal::CARD_REQIRED_FOR_LEVEL_UPGRADE[r];
        for (int i = std::max(currentLevel, 0); i <= 12; ++i) sum += row[i];
    }
    return sum - currentTotalCards;
}

bool Card::canGenerateMoreCards() const { return currentLevel != 13 && getMaxCanGenerateCards() >= 1; }

// The price and the XP are looked up by kind through MenuGlobal, not from this object's
// currentLevel. With too few copies it returns 0 and changes nothing.
int Card::upgradeCard() {
    int need = GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    if (currentTotalCards < need) return 0;
    currentTotalCards -= need;
    int xp = GetXP_FOR_LEVEL_UPGRADE();
    ++currentLevel;
    GloalConstants::SetMyXpCount(xp);
    return xp;
}

std::shared_ptr<Card> Card::searchCard(EnemyType kind) {
    // Returns the shared catalogue object itself, so changes made through the result are seen by
    // everyone holding that card. Null entries are skipped.
    for (const auto& c : MenuGlobal::allCards)
        if (c && c->enemyType == kind) return c;
    return nullptr;
}

std::shared_ptr<Card> Card::GetCards(EnemyType kind, int count, bool isNew) {
    std::shared_ptr<Card> card = searchCard(kind);
    if (!card) {
        GloalConstants::Log("GetCards: kind " + std::to_string(toInt(kind)) + " is not in the catalogue; ignored");
        return nullptr;
    }
    // The tally adds up while the stack count is replaced: from a tally of 1, stacks of 5 and then
    // 3 leave a tally of 9 and a stack count of 3. The saved collection is not changed here.
    card->currentTotalCards += count;
    card->cardGeneratedCount = count;
    card->isNewCardUnlock = isNew;
    // Despite its name, isNewCardViewed set to true means the badge is pending. The preference is
    // written before the recount, and a stack that is not new leaves a pending badge alone.
    if (isNew) {
        card->isNewCardViewed = true;
        engine::Prefs::setInt(card->viewedKey(), 1);
        RecountNewCardBadge();
    }
    return card;
}

std::shared_ptr<Card> Card::openRandomCard(CardTypeRarity rarity) {
    GloalConstants* gc = GloalConstants::instance;
    std::vector<std::shared_ptr<Card>> candidates;
    // A candidate must match the rarity, be found in the saved game and still have room for
    // copies. Without a game instance there are no candidates.
    for (const auto& c : MenuGlobal::allCards)
        if (c && c->cardTypeRarity == rarity && gc && gc->IsCardFound(c->enemyType) && c->canGenerateMoreCards())
            candidates.push_back(c);
    if (candidates.empty()) return nullptr;
    // The upper bound passed is the list size, so this relies on getRandom leaving it out. The
    // empty list has to be turned away first, as it has no valid index.
    return candidates[Util::getRandom(0, static_cast<int>(candidates.size()))];
}

// ---- texts ----------------------------------------------------------------------------------------

std::string Card::GetTextCardTypeRarity(CardTypeRarity rarity) {
    // A rarity outside the four gives the literal text "null", not an empty string, so callers
    // always get something to show.
    switch (rarity) {
        case CardTypeRarity::COMMAN_CARD: return StringConstants::Common;
        case CardTypeRarity::RARE_CARD: return StringConstants::Rare;
        case CardTypeRarity::EPIC_CARD: return StringConstants::Epic;
        case CardTypeRarity::LEGENDARY_CARD: return StringConstants::Legendary;
        default: return "null";
    }
}

std::string Card::GetTextCardType(CardType type) {
    switch (type) {
        case CardType::TROOP: return StringConstants::Troop;
        case CardType::SPELL: return StringConstants::Spell;
        case CardType::BUILDING: return StringConstants::Building;
        default: return "null";
    }
}
