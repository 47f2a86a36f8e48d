/*
 * Pins the rules for decks, card copies, upgrades and the draw of new cards. The tests put state
 * straight into the static fields of GloalConstants, the arrays of gc or the preferences, call one
 * operation, then compare memory, stored values and SaveCount. Copies feed a counter, the counter
 * opens the new-card gate, and the draws choose among cards not yet marked as found. Because much
 * of this state is static, a test that compares before and after takes its own snapshot first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cards/Card.h"
#include "GameDataFixture.h"

using G = GloalConstants;

TEST_F(GameDataTest, ThreeDecks) {
    G::SetRMSBattleDeck(2, 3, EnemyType::SWINE);
    G::SetRMSBattleDeck(3, 7, EnemyType::LOG);
    // Decks hold kinds as plain integers: SWINE is 23 and LOG is 46.
    EXPECT_EQ(G::GetRMSBattleDeck(2)[3], 23);
    EXPECT_EQ(G::GetRMSBattleDeck(3)[7], 46);
    // Addresses are compared, so an unknown deck number must read as the very first deck and not
    // as a copy of it. Writing has no such fallback: deck 4 below leaves all three decks alone.
    EXPECT_EQ(&G::GetRMSBattleDeck(0), &G::battleDectNo1);
    EXPECT_EQ(&G::GetRMSBattleDeck(7), &G::battleDectNo1);
    int saves = G::SaveCount;
    // Holds copies of the decks, so the comparison at the end sees any change made by the three
    // calls that follow.
    auto before = std::array{G::battleDectNo1, G::battleDectNo2, G::battleDectNo3};
    G::SetRMSBattleDeck(4, 2, EnemyType::SMALL_SOLDIER);  // no such deck: saved all the same
    G::SetRMSBattleDeck(1, 8, EnemyType::SMALL_SOLDIER);  // no such slot: ignored, saved
    G::SetRMSBattleDeck(1, -1, EnemyType::SMALL_SOLDIER);
    EXPECT_EQ(G::SaveCount, saves + 3);
    EXPECT_EQ((std::array{G::battleDectNo1, G::battleDectNo2, G::battleDectNo3}), before);
}

// The counter adds up gains only. Adding 5 copies moves both numbers to 5; taking 5 away brings
// the copies to 0 and leaves the counter at 5.
TEST_F(GameDataTest, CopiesAndTheCopiesCounter) {
    const EnemyType t = EnemyType::ARCHER;
    int saves = G::SaveCount;
    gc->SetSaveCardCEnemyType(t, 5);
    EXPECT_EQ(gc->GetCardCollectedCount(t), 5);
    EXPECT_EQ(G::GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(), 5);
    gc->SetSaveCardCEnemyType(t, -5);
    EXPECT_EQ(gc->GetCardCollectedCount(t), 0);
    EXPECT_EQ(G::GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(), 5);
    EXPECT_EQ(G::SaveCount, saves + 2);
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL"), 5);
    EXPECT_TRUE(logged("========= COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL : 5"));
    EXPECT_EQ(gc->GetCardCollectedCount(EnemyType::Nun), 0);
    gc->SetSaveCardCEnemyType(toEnemyType(77), 3);  // no card: nothing written
    EXPECT_EQ(G::SaveCount, saves + 2);
    // The counter is read back lazily after a restart.
    G::COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL = 0;
    // Zeroing the field imitates a fresh start. The getter then has to fetch the 5 that was stored
    // in the preferences.
    EXPECT_EQ(G::GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(), 5);
}

TEST_F(GameDataTest, UpgradeStopsAtTheTopLevel) {
    giveRampSheets();
    const EnemyType t = EnemyType::DRAGON;
    // Levels are indexes from 0 to 12, so 11 is one step below the top.
    gc->upgradeLavels[toInt(t)] = 11;
    gc->SetSaveUpgradeLevelUPEnemyType(t);
    EXPECT_EQ(gc->GetLevelUpgradeOfEnemyType(t), 12);
    int saves = G::SaveCount;
    gc->SetSaveUpgradeLevelUPEnemyType(t);  // a double tap on a fully upgraded card
    EXPECT_EQ(gc->GetLevelUpgradeOfEnemyType(t), 12);
    // A refused upgrade must not save either; it only leaves the log line checked next.
    EXPECT_EQ(G::SaveCount, saves);
    EXPECT_TRUE(logged("fully upgraded"));
}

// The gate is a question with side effects: when it answers true it raises the level by one,
// stores it and sets the counter back to 0. The counter's setter adds to the current value, so 1
// and then 1 more reach the first threshold of 2.
TEST_F(GameDataTest, NewCardGateFollowsTheThresholds) {
    G::COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL = 1;  // first threshold is 2
    EXPECT_FALSE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    G::SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(1);
    EXPECT_TRUE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    EXPECT_EQ(G::GetUPDATE_LEVEL_FOR_NEW_CARD(), 1);
    EXPECT_EQ(engine::Prefs::getInt("UPDATE_LEVEL_FOR_NEW_CARD"), 1);
    EXPECT_EQ(G::GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(), 0);
    // 9 of the next 10: shut; one more copy opens it once.
    G::SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(9);
    EXPECT_FALSE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    G::SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(1);
    EXPECT_TRUE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    // Same question, other answer: the call before it used up the ten copies.
    EXPECT_FALSE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    // A shop chest that promises a new card opens it without copies.
    MenuChestInfo::isShopChestForNewCardOpen = true;
    EXPECT_TRUE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    EXPECT_FALSE(MenuChestInfo::isShopChestForNewCardOpen);
    // The level was 2 after the second opening. The shop chest raises it to 3 while the counter is
    // still 0, and its flag is cleared so that it works once.
    EXPECT_EQ(G::GetUPDATE_LEVEL_FOR_NEW_CARD(), 3);
}

// Index 44 holds the last threshold, and larger indexes reuse its 7000. At level 60 the gate is
// therefore still shut at 6999 copies and opens at 7000, and the level goes on counting to 61.
TEST_F(GameDataTest, NewCardGatePastTheLastThreshold) {
    EXPECT_EQ(G::NewCardThreshold(0), 2);
    EXPECT_EQ(G::NewCardThreshold(44), 7000);
    EXPECT_EQ(G::NewCardThreshold(45), 7000);
    EXPECT_EQ(G::NewCardThreshold(1000), 7000);
    G::UPDATE_LEVEL_FOR_NEW_CARD = 60;
    G::SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(6999);
    EXPECT_FALSE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    G::SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(1);
    EXPECT_TRUE(G::IsReadyToUnlockNewCardBaseOnXpLevel());
    EXPECT_EQ(G::GetUPDATE_LEVEL_FOR_NEW_CARD(), 61);
}

// The sizes add up as 15 + 10 + 6 + 6 + 7 + 6 = 50.
TEST_F(GameDataTest, CategoriesHoldFiftyKinds) {
    size_t total = 0;
    const size_t sizes[6] = {15, 10, 6, 6, 7, 6};
    for (int c = 0; c < 6; ++c) {
        auto& list = Card::CategoryCards(static_cast<EnemyAttackType>(c));
        EXPECT_EQ(list.size(), sizes[c]);
        total += list.size();
    }
    EXPECT_EQ(total, 50u);
    // A counter outside 0 to 5 must still select a list instead of indexing past the ends: 9 gives
    // one that starts with ARROW_SHOWER, -1 one that starts with DWARF.
    G::COUNTER_NEW_ENEMY = 9;
    EXPECT_EQ(Card::GetNewEnemyCard().front(), EnemyType::ARROW_SHOWER);
    G::COUNTER_NEW_ENEMY = -1;
    EXPECT_EQ(Card::GetNewEnemyCard().front(), EnemyType::DWARF);
}

TEST_F(GameDataTest, RarityDrawMovesToTheNextCategory) {
    // Category 5 (buildings) fully found, category 0 has unfound cards.
    for (EnemyType t : Card::CategoryCards(EnemyAttackType::BUILDING)) gc->enemyCardFoundAndNotFound[toInt(t)] = 1;
    // The draw moves the counter on before it looks. From 4 it tries 5, finds nothing, then tries
    // 6, which wraps to category 0. The stored value itself is not wrapped, hence the 6 below.
    engine::Prefs::setInt("COUNTER_NEW_ENEMY", 4);
    EnemyType got = gc->GetNewCardEnemyTypeFromNewMethod();
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_NEW_ENEMY"), 6);
    const auto& melee = Card::CategoryCards(EnemyAttackType::MELEE);
    EXPECT_NE(std::find(melee.begin(), melee.end(), got), melee.end());
    // The draw only names a card; marking it as found is left to the caller.
    EXPECT_FALSE(gc->IsCardFound(got));
}

TEST_F(GameDataTest, RarityDrawFollowsTheBands) {
    // Only the melee category has unfound cards: one common (DWARF) and one legendary (NINJA).
    std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 1);
    gc->enemyCardFoundAndNotFound[toInt(EnemyType::DWARF)] = 0;
    gc->enemyCardFoundAndNotFound[toInt(EnemyType::NINJA)] = 0;
    int dwarf = 0, ninja = 0;
    for (int i = 0; i < 300; ++i) {
        // Each draw moves the stored counter on, so it is put back to let every pass begin with
        // the same category.
        engine::Prefs::setInt("COUNTER_NEW_ENEMY", 5);  // the next round is melee
        EnemyType got = gc->GetNewCardEnemyTypeFromNewMethod();
        (got == EnemyType::DWARF ? dwarf : ninja)++;
        // The count above books anything but DWARF as NINJA, so this check is what catches a third
        // kind.
        ASSERT_TRUE(got == EnemyType::DWARF || got == EnemyType::NINJA);
    }
    // The first band that has a card decides: common 41 in 100 against legendary 9 in 100.
    EXPECT_GT(dwarf, 210);
    // With weights 41 and 9 about 300 * 41 / 50 = 246 draws should give DWARF. The limits lie some
    // 35 to either side, wide enough that chance hardly ever breaks them. The two counts add up to
    // 300, so the bound on NINJA follows from this one.
    EXPECT_LT(dwarf, 285);
    EXPECT_GT(ninja, 15);
    // Nothing left anywhere: six rounds, then none.
    std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 1);
    engine::Prefs::setInt("COUNTER_NEW_ENEMY", 0);
    EXPECT_EQ(gc->GetNewCardEnemyTypeFromNewMethod(), EnemyType::Nun);
    // Each category is tried once, from 0 up to 6, and then the search gives up instead of looping
    // on.
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_NEW_ENEMY"), 6);
}

// Unlike the draw without an argument, this one starts at the current category and reads the
// counter from memory. It takes the first unfound card of the wanted rarity in list order, so
// exact results can be expected without luck.
TEST_F(GameDataTest, PickOfOneRarityTriesTheCurrentCategoryFirst) {
    G::COUNTER_NEW_ENEMY = 1;  // ranged: ARCHER and BOMBER_DWARF are commons
    EXPECT_EQ(gc->GetNewCardEnemyTypeFromNewMethod(CardTypeRarity::COMMAN_CARD), EnemyType::ARCHER);
    // The first pick stays in its category, and no counter has been written to the preferences.
    EXPECT_FALSE(engine::Prefs::hasKey("COUNTER_NEW_ENEMY"));
    gc->enemyCardFoundAndNotFound[toInt(EnemyType::ARCHER)] = 1;
    gc->enemyCardFoundAndNotFound[toInt(EnemyType::BOMBER_DWARF)] = 1;
    // No common left in ranged: the next category (air) gives FIRE_THROWING_BAT.
    EXPECT_EQ(gc->GetNewCardEnemyTypeFromNewMethod(CardTypeRarity::COMMAN_CARD), EnemyType::FIRE_THROWING_BAT);
    EXPECT_EQ(G::COUNTER_NEW_ENEMY, 2);
    std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 1);
    EXPECT_EQ(gc->GetNewCardEnemyTypeFromNewMethod(CardTypeRarity::LEGENDARY_CARD), EnemyType::Nun);
}

TEST_F(GameDataTest, TopUpToEightFoundCards) {
    // Five cards are found beforehand, so three starters fill up to eight. Which three is random;
    // the test only counts them.
    for (int k : {1, 4, 8, 14, 19}) gc->enemyCardFoundAndNotFound[k] = 1;
    gc->CalculateFoundCard();
    EXPECT_EQ(G::TOTAL_CARDS, 51);
    EXPECT_EQ(G::FOUND_CARDS, 8);
    int starters = 0;
    for (EnemyType s : G::STARTER_CANDIDATES) starters += gc->IsCardFound(s);
    EXPECT_EQ(starters, 3);
}

TEST_F(GameDataTest, TopUpEndsWhenTheStartersRunOut) {
    gc->enemyCardFoundAndNotFound[toInt(EnemyType::LOG)] = 1;
    gc->enemyCardFoundAndNotFound[53] = 1;  // never a card: not counted
    gc->CalculateFoundCard();
    // LOG plus the six starters make 7. The target of eight is out of reach here, and the top-up
    // has to stop once no starter is left to draw.
    EXPECT_EQ(G::FOUND_CARDS, 7);
    for (EnemyType s : G::STARTER_CANDIDATES) EXPECT_TRUE(gc->IsCardFound(s));
}

TEST_F(GameDataTest, StarterDrawCoversAllSix) {
    std::map<EnemyType, int> seen;
    // If the draw is even, the chance that one of the six is missing after 600 tries is about 6 *
    // (5/6)^600, which is practically nil.
    for (int i = 0; i < 600; ++i) ++seen[G::GetRandomEnemy()];
    EXPECT_EQ(seen.size(), 6u);
}

// Two conditions must hold together: the flag is set and the unlocked level is at least 2. The
// setter takes no argument and clears the flag, which closes the gate although the level stays at
// 2.
TEST_F(GameDataTest, CardChangeTutorialGate) {
    G::IS_FTUE_ON_MENU_CARD_CHANGE = true;
    OfflineLevels::MAX_UNLOCK_LEVEL = 1;
    EXPECT_FALSE(G::Get_IS_FTUE_ON_MENU_CARD_CHANGE());
    OfflineLevels::MAX_UNLOCK_LEVEL = 2;
    EXPECT_TRUE(G::CheckedIS_FTUE_ON_MENU_CARD_CHANGE());
    G::Set_IS_FTUE_ON_MENU_CARD_CHANGE();
    EXPECT_FALSE(G::Get_IS_FTUE_ON_MENU_CARD_CHANGE());
}
