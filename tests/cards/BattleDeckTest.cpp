/*
 * Tests how a deck's eight slots are read, filled and saved. Decks are static arrays of card
 * numbers; a test writes them directly or loads them from a save file, and BattleDeck turns the
 * active one into card kinds, with E::Nun for a slot without a usable card. Which deck is active
 * comes from a preference that setBattleDeckActiveIndex copies into a static, where 0 means not
 * loaded yet, so the order of setting the preference, the static and the call matters. AutoFill
 * draws on the found cards, so its tests first fix which cards are found or load a save.
 */
#include <gtest/gtest.h>

#include <set>

#include "CardsFixture.h"
#include "cards/BattleDeck.h"
#include "core/StringConstants.h"

using G = GloalConstants;
using E = EnemyType;
using No = BattleDeckCardNo;

namespace {

// Drops the empty slots and keeps the deck's order, so a test can compare the cards alone,
// whichever slots they lie in.
std::vector<EnemyType> dealt(const std::array<EnemyType, 8>& deck) {
    std::vector<EnemyType> out;
    for (EnemyType t : deck)
        if (t != E::Nun) out.push_back(t);
    return out;
}

// The first kinds 1..51 with each cost, in ascending order.
std::vector<EnemyType> costing(int elixir, size_t n) {
    std::vector<EnemyType> out;
    // Stops as soon as n kinds are collected, but returns fewer when too few have this cost, so
    // the caller checks the size before indexing.
    for (int k = 1; k <= 51 && out.size() < n; ++k)
        if (G::GetElixerEnemyType(toEnemyType(k)) == elixir) out.push_back(toEnemyType(k));
    return out;
}

}  // namespace

TEST_F(CardsTest, BattleFromASavedDeckDealsOnlyItsCards) {
    G::battleDectNo2 = {1, 4, 8, 14, 15, -1, -1, -1};
    // The deck must reach the file before restart(), because the load below is what has to bring
    // it back.
    G::SavingData();
    restart();
    engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 2);
    loadLikeStartUp();
    EXPECT_EQ(dealt(BattleDeck::GetEnemyTypeFromActiveBattleDeck()),
              (std::vector<EnemyType>{E::ARCHER, E::ARROW_SHOWER, E::BOMBER_DWARF, E::SMALL_BOMBER_BALLOON,
                                      E::SMALL_SOLDIER}));
}

TEST_F(CardsTest, ActiveDeckReadsEmptyAndUnknownSlotsAsEmpty) {
    // Numbers that name no card read as empty: here 0, -4, 60 and -1. 54 still gives a card
    // although the fixture counts 51 cards, so the range check must not stop at that count.
    G::battleDectNo1 = {0, 23, -4, 60, 54, 1, -1, 7};
    G::battleDectNo3 = {12, -1, -1, -1, -1, -1, -1, -1};
    // Nothing loaded and no preference: deck 1.
    EXPECT_EQ(BattleDeck::GetEnemyTypeFromActiveBattleDeck(),
              (std::array<EnemyType, 8>{E::Nun, E::SWINE, E::Nun, E::Nun, E::TOWER_CANNON, E::ARCHER, E::Nun, E::RAGE_MAN}));
    // The read above must not have fixed deck 1 as the active one: this preference takes effect
    // without the static being reset.
    engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 3);
    EXPECT_EQ(BattleDeck::GetEnemyTypeFromActiveBattleDeck()[0], E::HUT_SOLDIER);
}

TEST_F(CardsTest, ActiveDeckNumberLoadsOnceAndMendsABadPreference) {
    MenuCardSelection::setBattleDeckActiveIndex();
    EXPECT_EQ(MenuCardSelection::BATTLE_DECK_NO_ACTIVED, 1);
    for (int stored : {7, -2}) {
        // Back to 0 to force a fresh load; otherwise the 1 left by the previous call would be kept
        // and the stored value not looked at.
        MenuCardSelection::BATTLE_DECK_NO_ACTIVED = 0;
        engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", stored);
        MenuCardSelection::setBattleDeckActiveIndex();
        EXPECT_EQ(MenuCardSelection::BATTLE_DECK_NO_ACTIVED, 1);
        // The preference itself is rewritten too, so a bad number does not come back at the next
        // start.
        EXPECT_EQ(engine::Prefs::getInt("BATTLE_DECK_NO_ACTIVED"), 1);
    }
    engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 3);
    MenuCardSelection::setBattleDeckActiveIndex();  // already loaded: kept
    EXPECT_EQ(MenuCardSelection::BATTLE_DECK_NO_ACTIVED, 1);
}

TEST_F(CardsTest, AutoFillPutsTheLowestFoundCardsIntoTheFirstEmptyTiles) {
    foundOnly({E::SMALL_SOLDIER, E::ARCHER, E::SWINE, E::BOMBER_DWARF, E::DRAGON});
    // Tiles in list order carry the slot numbers 8, 1, 2, ...; the swine already sits on one.
    std::vector<BattleDeck::Tile> tiles{{No::card8, E::Nun}, {No::card1, E::SWINE},  {No::card2, E::HERO},
                                        {No::card3, E::Nun}, {No::card4, E::Nun},    {No::card5, E::Nun},
                                        {No::card6, E::Nun}, {No::card7, E::Nun}};
    const int saves = G::SaveCount;
    auto grids = BattleDeck::AutoFill(tiles, 2);
    EXPECT_EQ(G::SaveCount, saves + 4);  // one write per filled slot
    EXPECT_EQ(tiles[0].type, E::ARCHER);
    EXPECT_EQ(tiles[1].type, E::SWINE);
    // The hero's tile counts as empty, so it takes the next found card like a tile holding Nun.
    EXPECT_EQ(tiles[2].type, E::BOMBER_DWARF);
    EXPECT_EQ(tiles[3].type, E::SMALL_SOLDIER);
    EXPECT_EQ(tiles[4].type, E::DRAGON);
    EXPECT_EQ(tiles[5].type, E::Nun);
    // The index is the tile's slot number less one, not its place in the list: the first tile is
    // card8, so the archer (1) lands at index 7. Slot 1 stays -1 because its tile already showed
    // the swine and AutoFill writes just the slots it fills.
    EXPECT_EQ(G::battleDectNo2, (std::array<int, 8>{-1, 8, 15, 20, -1, -1, -1, 1}));
    EXPECT_EQ(G::battleDectNo1, (std::array<int, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(grids.found.empty());
    // 51 cards less the 5 found.
    EXPECT_EQ(grids.notFound.size(), 46u);

    // A full deck leaves the rest to the found grid.
    foundOnly({E::ARCHER, E::LOG});
    std::vector<BattleDeck::Tile> full;
    // Eight copies of one card leave no empty tile, so the log cannot be placed and has to come
    // back in the found grid, while the archer, already on a tile, does not.
    for (int n = 1; n <= 8; ++n) full.push_back({static_cast<No>(n), E::ARCHER});
    EXPECT_EQ(BattleDeck::AutoFill(full, 1).found, (std::vector<EnemyType>{E::LOG}));
}

// A screen reached before any deck screen (a friend room's search) still shows and saves the cards
// the battle deals; a bad active-deck preference falls back to deck 1, which is the one written.
TEST_F(CardsTest, FilledActiveDeckFillsTheEmptySlotsOfTheActiveDeckAndSavesThem) {
    foundOnly({E::SMALL_SOLDIER, E::ARCHER, E::SWINE});
    G::battleDectNo3 = {-1, toInt(E::SWINE), -1, -1, -1, -1, -1, -1};
    for (int pref : {3, 9}) {
        SCOPED_TRACE(pref);
        // Makes the second pass read its own preference instead of keeping deck 3 from the first.
        MenuCardSelection::BATTLE_DECK_NO_ACTIVED = 0;
        engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", pref);
        const auto deck = BattleDeck::FilledActiveBattleDeck();
        EXPECT_EQ(deck, BattleDeck::GetEnemyTypeFromActiveBattleDeck());
        // The set below cannot show a card dealt twice, so the count is checked here as well.
        EXPECT_EQ(dealt(deck).size(), 3u);
        EXPECT_EQ(std::set<EnemyType>(deck.begin(), deck.end()),
                  (std::set<EnemyType>{E::Nun, E::SMALL_SOLDIER, E::ARCHER, E::SWINE}));
    }
    // Filling deck 3 went around the swine already in slot 2, and neither pass wrote to deck 2.
    EXPECT_EQ(G::battleDectNo3[1], toInt(E::SWINE));
    EXPECT_EQ(G::battleDectNo2, (std::array<int, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(CardsTest, AverageElixirTextRoundsHalvesToEven) {
    auto threes = costing(3, 3), fours = costing(4, 5);
    ASSERT_EQ(threes.size(), 3u);
    ASSERT_EQ(fours.size(), 5u);
    std::vector<EnemyType> eight = threes;  // 29 in all: 3.625
    eight.insert(eight.end(), fours.begin(), fours.end());
    std::vector<EnemyType> three{threes[0], fours[0], fours[1]};

    EXPECT_EQ(BattleDeck::AverageElixirText({}), "Average Elixir Cost : 0");
    EXPECT_EQ(BattleDeck::AverageElixirText({E::Nun, E::HERO}), "Average Elixir Cost : 0");
    // 3 x 3 + 5 x 4 = 29, and 29 / 8 = 3.625 is exact in binary, so this is a true tie: it goes to
    // the even digit 2, where rounding half up would give 3.63.
    EXPECT_EQ(BattleDeck::AverageElixirText(eight), "Average Elixir Cost : 3.62");
    // (3 + 4 + 4) / 3 = 3.666..., an ordinary round up. A whole average, as in the next check,
    // prints without decimals.
    EXPECT_EQ(BattleDeck::AverageElixirText(three), "Average Elixir Cost : 3.67");
    EXPECT_EQ(BattleDeck::AverageElixirText({fours[0], fours[1]}), "Average Elixir Cost : 4");
    G::LANGUAGE_TYPE = 2;
    // In this language the text has another layout and a dash in place of the decimal point.
    EXPECT_EQ(BattleDeck::AverageElixirText(three), StringConstants::Average_Elixir_Cost + " % 3-67");
}

TEST_F(CardsTest, TabSavesIntoItsOwnDeck) {
    BattleDeck tab;
    tab.battleDectNo = 3;
    tab.SaveAndDisplayCard(No::card4, E::LOG);
    EXPECT_EQ(G::battleDectNo3[3], toInt(E::LOG));
    EXPECT_EQ(fileJson()["battleDectNo3"][3], toInt(E::LOG));
}

TEST_F(CardsTest, ADeckRepairedOnLoadFillsUpWithDistinctFoundCardsAndLogsEachWrite) {
    auto j = nlohmann::json::parse(G::getJSonString());
    // Two numbers that are no card, then the archer six times. The repair keeps the first archer,
    // in slot 3, and empties the other seven slots.
    j["battleDectNo1"] = {999, -5, 1, 1, 1, 1, 1, 1};
    plant(j.dump());
    restart();
    loadLikeStartUp();
    EXPECT_TRUE(logged("battleDectNo1: not eight card kinds, repaired"));
    std::vector<BattleDeck::Tile> tiles;
    for (int slot = 1; slot <= 8; ++slot) {
        const int v = G::battleDectNo1[slot - 1];
        tiles.push_back({static_cast<No>(slot), v > 0 ? toEnemyType(v) : E::Nun});
    }
    // Forget the lines logged by the load, so that the checks below see AutoFill's own.
    logLines.clear();
    BattleDeck::AutoFill(tiles, 1);
    std::set<int> kinds;
    int filled = 0;
    for (int slot = 1; slot <= 8; ++slot) {
        const int v = G::battleDectNo1[slot - 1];
        if (v <= 0) continue;
        EXPECT_TRUE(gc->IsCardFound(toEnemyType(v))) << v;
        EXPECT_TRUE(kinds.insert(v).second) << "card " << v << " twice";
        // The archer was kept by the repair, not filled in, so no fill line is expected for it.
        if (v != 1) {
            ++filled;
            EXPECT_TRUE(logged("deck 1 slot " + std::to_string(slot) + ": empty, filled with card " + std::to_string(v)));
        }
    }
    EXPECT_EQ(G::battleDectNo1[2], 1);
    // Seven slots were empty and one found card was already in the deck, so the fill ends at
    // whichever runs out first.
    EXPECT_EQ(filled, std::min(7, G::FOUND_CARDS - 1));
    // Keeps the test from passing on a save with hardly any found cards, where the loop would
    // check next to nothing.
    EXPECT_GE(filled, 4);
}
