/*
 * Opens chests at a set XP level and checks which cards take the copies, in what order, and what
 * ends up in the globals, the report counters and the saved file. A test sets the level and the
 * found cards first, because a Chest reads the level as it is built and the opening deals to found
 * cards. Results are compared as ordered lists, so a wrong stack order fails as well as a wrong
 * count.
 */
#include <gtest/gtest.h>

#include <set>

#include "CardsFixture.h"
#include "cards/Chest.h"

using G = GloalConstants;

namespace {

// Holds the card's kind instead of its pointer, so that lists compare by value. GoogleTest finds
// PrintTo by argument type.
struct Seen {
    EnemyType kind;
    int count;
    bool isNew;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& s, std::ostream* os) {
        *os << "{" << toInt(s.kind) << ", " << s.count << (s.isNew ? ", new}" : "}");
    }
};

std::vector<Seen> entries(const ChestOpenResult& r) {
    std::vector<Seen> out;
    for (const auto& e : r.entries) out.push_back({e.card->enemyType, e.count, e.isNew});
    return out;
}

}  // namespace

TEST_F(CardsTest, WoodCoinsNeverReachTheUpperBound) {
    foundOnly({EnemyType::ARCHER, EnemyType::BOMBER_DWARF});
    std::set<int> coins, gems;
    for (int i = 0; i < 300; ++i) {
        G::MY_XP_LEVEL = 1;
        ChestOpenResult r = Chest(toInt(ChestType::Wood)).unlockChest();
        coins.insert(r.gold);
        gems.insert(r.gems);
    }
    // The level 1 cell is 21-24. The set keeps each distinct roll, so 24 would show up here if the
    // upper bound were inclusive.
    EXPECT_EQ(coins, (std::set<int>{21, 22, 23}));
    EXPECT_EQ(gems, (std::set<int>{0, 2}));  // 2-3 gives 2, three times in ten
    std::set<int> low;
    for (int i = 0; i < 400; ++i) {
        G::MY_XP_LEVEL = 3;
        low.insert(Chest(toInt(ChestType::Wood)).unlockChest().gold);
    }
    // The level 3 cell is 3-40, which leaves 37 possible values; 400 rolls make both ends all but
    // sure to turn up.
    EXPECT_EQ(*low.begin(), 3);
    EXPECT_EQ(*low.rbegin(), 39);
}

TEST_F(CardsTest, MagicalChestFillsEveryRarityInOrder) {
    foundOnly({EnemyType::ARCHER, EnemyType::BIG_GUY, EnemyType::ARCHER_BALLOON});
    G::MY_XP_LEVEL = 1;
    const int coinsBefore = G::MY_COINS;
    ChestOpenResult r = Chest(toInt(ChestType::Magical)).unlockChest();
    // The level 1 total is 20 copies: 2 epic and 4 rare, and the common stack takes the remaining
    // 14. With one found card of each rarity, each stack has a single taker. Equal coin bounds,
    // 320 and 320, give 320 itself.
    EXPECT_EQ(entries(r), (std::vector<Seen>{{EnemyType::ARCHER_BALLOON, 2, false},
                                            {EnemyType::BIG_GUY, 4, false},
                                            {EnemyType::ARCHER, 14, false},
                                            {EnemyType::COINS, 320, false}}));
    EXPECT_EQ(r.gold, 320);
    EXPECT_EQ(r.gems, 0);
    EXPECT_EQ(G::MY_COINS, coinsBefore + 320);
    EXPECT_EQ(r.cardEpic, EnemyType::ARCHER_BALLOON);
    EXPECT_EQ(r.cardCommonCount, 14);
    // Counted from common upwards, the reverse of the dealing order.
    EXPECT_EQ(Reporting::cardTypeUnlocked, (std::array<int, 4>{14, 4, 2, 0}));
    EXPECT_EQ(Reporting::chestTypeUnlocked[toInt(ChestType::Magical)], 1);
}

TEST_F(CardsTest, LegendaryChestGivesOneCopy) {
    G::MY_XP_LEVEL = 5;
    foundOnly({EnemyType::ARCHER});
    // No legendary card to take it: the copy goes to a common card.
    EXPECT_EQ(entries(Chest(toInt(ChestType::Legendary)).unlockChest()), (std::vector<Seen>{{EnemyType::ARCHER, 1, false}}));
    // With a legendary card found, the copy no longer falls to the common one. The coin cell is 0,
    // so no coins entry follows.
    foundOnly({EnemyType::ARCHER, EnemyType::DWARF_PIT});
    EXPECT_EQ(entries(Chest(toInt(ChestType::Legendary)).unlockChest()),
              (std::vector<Seen>{{EnemyType::DWARF_PIT, 1, false}}));
}

TEST_F(CardsTest, CopiesNoCardCanTakeAreLost) {
    G::MY_XP_LEVEL = 1;
    foundOnly({EnemyType::BIG_GUY});  // a rare card only
    ChestOpenResult r = Chest(toInt(ChestType::Magical)).unlockChest();
    // The 2 epic and 14 common copies leave no entry and are not passed on to the rare card, which
    // keeps its own 4.
    EXPECT_EQ(entries(r), (std::vector<Seen>{{EnemyType::BIG_GUY, 4, false}, {EnemyType::COINS, 320, false}}));
}

TEST_F(CardsTest, TutorialChestGivesArchersAndStillUsesTheGate) {
    G::MY_XP_LEVEL = 1;
    foundOnly({EnemyType::ARCHER, EnemyType::BOMBER_DWARF});
    G::IS_FTUE_ON_MENU = true;
    MenuFTUEBlackScreen::STEP_COUNTER = 3;
    gateReady();
    ChestOpenResult r = Chest(toInt(ChestType::Wood)).unlockChest();
    ASSERT_FALSE(r.entries.empty());
    // Both found cards are common, so a free draw could pick either; the tutorial has to give the
    // archers all 3.
    EXPECT_EQ(entries(r)[0], (Seen{EnemyType::ARCHER, 3, false}));
    EXPECT_FALSE(MenuChestInfo::isShopChestForNewCardOpen);
    EXPECT_EQ(G::UPDATE_LEVEL_FOR_NEW_CARD, 41);
    EXPECT_EQ(std::count(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 1), 2);
}

// A new rare card takes the epic stack (it runs first), and is then drawn again for the rare stack:
// each entry keeps its own count and mark, and the saved copies are the sum of both.
TEST_F(CardsTest, OneCardOnTwoStacksKeepsEachStacksCountAndIsSavedOnce) {
    G::MY_XP_LEVEL = 1;
    std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 1);
    const EnemyType fresh = EnemyType::MAGICIAN;
    gc->enemyCardFoundAndNotFound[toInt(fresh)] = 0;
    MenuGlobal::GenrateAllCards();
    // Loads every other rare or higher card with 1,048,576 copies, so that the rare draw has only
    // the new card to land on.
    for (const auto& c : MenuGlobal::allCards)
        if (c->enemyType != fresh && c->cardTypeRarity != CardTypeRarity::COMMAN_CARD) c->currentTotalCards = 1 << 20;
    const int held = gc->GetCardCollectedCount(fresh);
    gateReady();

    ChestOpenResult r = Chest(toInt(ChestType::Magical)).unlockChest();
    auto seen = entries(r);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (Seen{fresh, 2, true}));
    // The epic stack has already unlocked the card, so the second entry must not present it as
    // new.
    EXPECT_EQ(seen[1], (Seen{fresh, 4, false}));
    EXPECT_EQ(seen[2].count, 14);
    EXPECT_EQ(r.entries[0].card, r.entries[1].card);  // the one catalogue card
    // Each entry saves its own count, 2 and then 4. Saving the card's running sum instead would
    // add more than 6 to the file.
    for (const auto& e : r.entries) e.SaveCopies();

    auto file = fileJson();
    EXPECT_EQ(file["cardCollectedCount"][toInt(fresh)], held + 6);
    EXPECT_EQ(file["enemyCardFoundAndNotFound"][toInt(fresh)], 1);
    EXPECT_EQ(engine::Prefs::getInt("UPDATE_LEVEL_FOR_NEW_CARD"), 41);
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL"), 20);
    EXPECT_EQ(engine::Prefs::getInt("isNewCardViewedMAGICIAN"), 1);
}

TEST_F(CardsTest, SpecialOfferPutsItsCopiesOnTheOfferedCard) {
    G::MY_XP_LEVEL = 1;
    foundOnly({EnemyType::ARCHER, EnemyType::BIG_GUY, EnemyType::MAGICIAN, EnemyType::ARCHER_BALLOON});
    // The offer raises the rare stack to 4 + 100 and the total to 20 + 100, and clears the epic
    // stack. The common stack gets 120 - 104 = 16.
    Chest chest(toInt(ChestType::Magical), 0, 0, 100, CardTypeRarity::RARE_CARD);
    ChestOpenResult r = chest.unlockChestPurchesInSpecialOffer(EnemyType::BIG_GUY);
    EXPECT_EQ(entries(r), (std::vector<Seen>{{EnemyType::BIG_GUY, 104, false},
                                            {EnemyType::ARCHER, 16, false},
                                            {EnemyType::COINS, 320, false}}));
    EXPECT_EQ(G::UPDATE_LEVEL_FOR_NEW_CARD, 40);  // a found card leaves the gate alone
}

TEST_F(CardsTest, SpecialOfferOfAMissingCardUnlocksIt) {
    G::MY_XP_LEVEL = 1;
    foundOnly({EnemyType::ARCHER, EnemyType::BIG_GUY});
    Chest chest(toInt(ChestType::Magical), 0, 0, 10, CardTypeRarity::RARE_CARD);
    ChestOpenResult r = chest.unlockChestPurchesInSpecialOffer(EnemyType::MAGICIAN);
    ASSERT_GE(r.entries.size(), 2u);
    // The level's 4 rare copies plus the offer's 10, all on the offered card.
    EXPECT_EQ(entries(r)[0], (Seen{EnemyType::MAGICIAN, 14, true}));
    EXPECT_TRUE(gc->IsCardFound(EnemyType::MAGICIAN));
    EXPECT_EQ(G::UPDATE_LEVEL_FOR_NEW_CARD, 41);
}

TEST_F(CardsTest, SpecialOfferGemsAlwaysComeOut) {
    foundOnly({EnemyType::ARCHER});
    for (int i = 0; i < 20; ++i) {
        G::MY_XP_LEVEL = 1;
        // Gems in an offer raise the chance of gems to 100, so 20 openings in a row must each hold
        // them.
        ChestOpenResult r = Chest(toInt(ChestType::Gold), 0, 50, 0, CardTypeRarity::NUN).unlockChest();
        EXPECT_EQ(r.gems, 51);  // 51-52 gives 51
        EXPECT_EQ(r.entries.back().card->enemyType, EnemyType::GEMS);
        EXPECT_EQ(r.entries.back().card->cardGeneratedCount, 51);
    }
}

TEST_F(CardsTest, SpecialLegendaryStackWithNothingLeftTakesOneCopy) {
    G::MY_XP_LEVEL = 1;
    foundOnly({EnemyType::DWARF_PIT});
    Chest chest(toInt(ChestType::Legendary), 0, 0, 0, CardTypeRarity::NUN);
    chest.totaCards = 0;  // getRandom(1, 0) is 1, not a broken draw
    ChestOpenResult r = chest.unlockChestPurchesInSpecialOffer(EnemyType::DWARF_PIT);
    EXPECT_EQ(entries(r), (std::vector<Seen>{{EnemyType::DWARF_PIT, 1, false}}));
}
