/*
 * Tests the card model on a catalogue built from the real sheets: upgrade costs, random draws, the
 * new-card badge, display texts and the lifetime of card objects. foundOnly sets the found cards
 * and rebuilds the catalogue, then Card::searchCard or Card::GetCards hands out a shared card.
 * Levels live in the saved arrays and the badge in a preference, so a test that changes either
 * directly must call MenuGlobal::GenrateAllCards before a card shows it.
 */
#include <gtest/gtest.h>

#include <map>

#include "CardsFixture.h"
#include "cards/CardPanel.h"

using G = GloalConstants;

TEST_F(CardsTest, NewRareCardStartsAtItsRarityLevel) {
    foundOnly({EnemyType::MAGICIAN});
    ASSERT_EQ(G::GetCardTypeRarity(EnemyType::MAGICIAN), CardTypeRarity::RARE_CARD);
    auto card = Card::searchCard(EnemyType::MAGICIAN);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->currentLevel, 2);
    // foundOnly stored level 0, so building the catalogue also wrote the starting level back to
    // the saved array.
    EXPECT_EQ(gc->upgradeLavels[toInt(EnemyType::MAGICIAN)], 2);
    EXPECT_EQ(card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE(), 2);
    EXPECT_EQ(card->GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(), 50);
    EXPECT_EQ(card->GetXP_FOR_LEVEL_UPGRADE(), 6);
}

TEST_F(CardsTest, MaxedLegendaryReadsItsLastStepAndStillTakesCopies) {
    foundOnly({EnemyType::DWARF_PIT});
    gc->upgradeLavels[toInt(EnemyType::DWARF_PIT)] = 12;
    // foundOnly built the catalogue with level 0; without this second build the card would not
    // show level 12.
    MenuGlobal::GenrateAllCards();
    auto card = Card::searchCard(EnemyType::DWARF_PIT);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isMaxUpgraded());
    EXPECT_EQ(card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE(), 20);
    EXPECT_EQ(card->GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(), 100000);
    EXPECT_EQ(card->GetXP_FOR_LEVEL_UPGRADE(), 1600);
    // Level 12 is the last column: 20 copies minus the run's tally of 1.
    EXPECT_EQ(card->getMaxCanGenerateCards(), 19);
    // With the tally at 20 of 20 there is no room for another copy.
    card->currentTotalCards = 20;
    EXPECT_FALSE(card->canGenerateMoreCards());
}

TEST_F(CardsTest, OpenRandomCardPicksEveryCandidateAlike) {
    foundOnly({EnemyType::ARCHER, EnemyType::BOMBER_DWARF, EnemyType::SMALL_SOLDIER, EnemyType::DRAGON});
    std::map<EnemyType, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Card::openRandomCard(CardTypeRarity::COMMAN_CARD)->enemyType];
    ASSERT_EQ(seen.size(), 3u);  // the epic dragon never comes out
    // 3000 draws over three cards average 1000 each with a standard deviation of about 26, so 120
    // leaves room for chance but still catches a skewed pick.
    for (auto [kind, n] : seen) EXPECT_NEAR(n, 1000, 120) << toInt(kind);
    // No legendary is found, so there is no candidate and the result is null, which a caller has
    // to check before using it.
    EXPECT_EQ(Card::openRandomCard(CardTypeRarity::LEGENDARY_CARD), nullptr);
}

TEST_F(CardsTest, NewBadgeFollowsTheChestsAndTheTaps) {
    foundOnly({EnemyType::ICE_MEGICIAN, EnemyType::ARCHER});
    const std::string key = "isNewCardViewedICE_MEGICIAN";
    auto plain = Card::GetCards(EnemyType::ARCHER, 3, false);
    EXPECT_FALSE(plain->isNewCardViewed);
    EXPECT_FALSE(engine::Prefs::hasKey("isNewCardViewedARCHER"));
    // The run's tally starts at 1, so 3 copies make 4.
    EXPECT_EQ(plain->currentTotalCards, 4);

    auto card = Card::GetCards(EnemyType::ICE_MEGICIAN, 2, true);
    EXPECT_TRUE(card->isNewCardUnlock);
    EXPECT_EQ(engine::Prefs::getInt(key), 1);
    card->SetIsNewCardViewed(true);  // only a chest sets the badge
    // Despite its name, the flag is true while the badge is still waiting for a tap, and false
    // once the card has been seen.
    EXPECT_TRUE(card->IsNewCardViewed());
    MenuCommon::NEW_CARD_FOUND = 1;
    card->SetIsNewCardViewed(false);
    EXPECT_FALSE(card->IsNewCardViewed());
    EXPECT_EQ(engine::Prefs::getInt(key), 0);
    // Clearing the badge also takes one off the menu's count of new cards.
    EXPECT_EQ(MenuCommon::NEW_CARD_FOUND, 0);
    // A rebuilt catalogue reads the pending badge back from the preference.
    engine::Prefs::setInt(key, 1);
    MenuGlobal::GenrateAllCards();
    EXPECT_TRUE(Card::searchCard(EnemyType::ICE_MEGICIAN)->IsNewCardViewed());
}

TEST_F(CardsTest, CategoriesAndTexts) {
    struct Case {
        int counter;
        EnemyAttackType category;
    };
    // A negative counter gives the same category as 0 instead of failing.
    for (Case c : {Case{7, EnemyAttackType::RANGED}, Case{-3, EnemyAttackType::MELEE}, Case{0, EnemyAttackType::MELEE},
                   Case{11, EnemyAttackType::BUILDING}}) {
        G::COUNTER_NEW_ENEMY = c.counter;
        EXPECT_EQ(Card::GetEnemyAttackTypeFromInt(), c.category) << c.counter;
    }
    EXPECT_EQ(Card::GetTextCardTypeRarity(CardTypeRarity::NUN), "null");
    EXPECT_EQ(Card::GetTextCardTypeRarity(CardTypeRarity::EPIC_CARD), "Epic");
    // A value without a text of its own gives the word "null", not an empty string.
    EXPECT_EQ(Card::GetTextCardType(static_cast<CardType>(5)), "null");
    EXPECT_EQ(Card::GetTextCardType(CardType::SPELL), "Spell");
}

TEST_F(CardsTest, ResultsKeepTheirCardsAcrossACatalogueRebuild) {
    foundOnly({EnemyType::ARCHER});
    std::shared_ptr<Card> held = Card::GetCards(EnemyType::ARCHER, 2, false);
    MenuGlobal::GenrateAllCards();  // a cloud copy applied, say
    EXPECT_EQ(held->cardGeneratedCount, 2);
    // The rebuild makes new card objects. The held pointer keeps the old one alive with its count
    // of 2, but it is no longer the catalogue's card, so current values need a fresh search.
    EXPECT_NE(Card::searchCard(EnemyType::ARCHER), held);
}

// The empty holder beside the model keeps what it is given; its drawing operations leave the card be.
TEST_F(CardsTest, CardPanelKeepsItsCardAndDrawsNothing) {
    auto card = std::make_shared<Card>(EnemyType::ARCHER);
    card->currentLevel = 4;
    CardPanel panel("Archer", "imgCardArchers", card);
    panel.initComponents();
    panel.updateCardsCountAndLevel();
    panel.paintComponent();
    EXPECT_EQ(panel.name, "Archer");
    EXPECT_EQ(panel.backImage, "imgCardArchers");
    // The panel shares the card rather than copying it, so a change made by one of the three calls
    // above would show in the level checked next.
    EXPECT_EQ(panel.card, card);
    EXPECT_EQ(card->currentLevel, 4);
}
