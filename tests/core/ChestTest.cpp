/*
 * Covers where won chests go and which chest comes next. Four slots are held in memory and
 * mirrored in the preferences one key at a time, so a restart brings back only slots that were
 * written there. The next chest is drawn from a shuffled bag in gc, which is refilled when a draw
 * finds it empty and can go on from a restored remainder. Several tests watch SaveCount to pin
 * which calls save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/ChestType.h"
#include "core/Util.h"
#include "GameDataFixture.h"

using G = GloalConstants;

TEST_F(GameDataTest, WonChestsTakeTheFirstFreeSlot) {
    // Only -1 marks a slot that addChest may fill. -2 counts as taken, so the chest goes to index
    // 1 and not to 0.
    G::CHEST_ADDED_LIST = {-2, -1, 3, -1};
    EXPECT_FALSE(G::IsChestSlotFull());
    EXPECT_TRUE(G::addChest(2));
    EXPECT_EQ(G::CHEST_ADDED_LIST, (std::array<int, 4>{-2, 2, 3, -1}));
    EXPECT_EQ(engine::Prefs::getInt("CHEST_ADDED_LIST1", -9), 2);
    EXPECT_TRUE(G::addChest(5));
    EXPECT_EQ(G::CHEST_ADDED_LIST[3], 5);
    // All four taken: the chest waits with the caller and nothing changes.
    EXPECT_TRUE(G::IsChestSlotFull());
    EXPECT_FALSE(G::addChest(4));
    EXPECT_EQ(G::CHEST_ADDED_LIST, (std::array<int, 4>{-2, 2, 3, 5}));
    // The list survives a restart through the preferences.
    engine::Prefs::load();
    G::CHEST_ADDED_LIST = {-1, -1, -1, -1};
    G::loadChestListRms();
    // Slots 1 and 3 were filled by addChest and so were stored. The -2 and the 3 were only
    // assigned in memory and do not come back.
    EXPECT_EQ(G::CHEST_ADDED_LIST, (std::array<int, 4>{-1, 2, -1, 5}));
}

TEST_F(GameDataTest, LoadChestListTouchesOnlyStoredSlots) {
    engine::Prefs::setInt("CHEST_ADDED_LIST2", 7);
    G::CHEST_ADDED_LIST = {-2, -1, -1, -2};
    G::loadChestListRms();
    EXPECT_EQ(G::CHEST_ADDED_LIST, (std::array<int, 4>{-2, -1, 7, -2}));
}

TEST_F(GameDataTest, SlotTextsAndGemPrice) {
    G::SetStrRMSChestType(2, "3");
    G::SetStrRMSStartTime(2, "2024-05-01T10:00:00Z");
    EXPECT_EQ(G::GetStrRMSChestType(2), "3");
    // Slots are numbered from 0 here and from 1 in the field names: index 2 is Slot3.
    EXPECT_EQ(G::strRMSChestTypeSlot3, "3");
    EXPECT_EQ(G::GetStrRMSStartTime(2), "2024-05-01T10:00:00Z");
    EXPECT_EQ(G::GetStrRMSChestType(-1), "");
    EXPECT_EQ(G::GetStrRMSGem(4), 0);
    int before = G::SaveCount;
    G::SetStrRMSChestState(5, "1");  // no slot, still saved
    EXPECT_EQ(G::SaveCount, before + 1);
    G::SetStrRMSGem(0, 7);
    G::SetStrRMSGem(0, 7);
    // The gem setter saves only on a change, so two calls with 7 add one save. The text setters
    // save even when the slot does not exist.
    EXPECT_EQ(G::SaveCount, before + 2);
    EXPECT_EQ(G::GetStrRMSGem(0), 7);
    G::SetStrRMSGem(9, 0);  // compares with 0: nothing to save
    // An unknown slot reads as 0, so writing 0 to it counts as no change.
    EXPECT_EQ(G::SaveCount, before + 2);
}

TEST_F(GameDataTest, ChestCycleGivesTheBagAndWrapsAround) {
    std::map<int, int> counts;
    int saves = G::SaveCount;
    for (int i = 0; i < 484; ++i) ++counts[Util::getNextChest()];
    EXPECT_EQ(G::SaveCount, saves + 484);
    // The last draw leaves the bag empty; the refill waits for the next draw, which then takes one
    // of 484 and leaves 483.
    EXPECT_TRUE(gc->chestSequence.empty());
    const std::map<int, int> want{{toInt(ChestType::Silver), 360}, {toInt(ChestType::Gold), 104},
                                  {toInt(ChestType::Magical), 8},  {toInt(ChestType::SkullGiant), 8},
                                  {toInt(ChestType::DimondMegaLightning), 1}, {toInt(ChestType::Epic), 1},
                                  {toInt(ChestType::Lightning), 1}, {toInt(ChestType::SapphireCrown), 1}};
    // Comparing whole maps also proves that no chest type outside this list was drawn.
    EXPECT_EQ(counts, want);
    // The 485th draw starts a new bag.
    Util::getNextChest();
    EXPECT_EQ(gc->chestSequence.size(), 483u);
}

TEST_F(GameDataTest, ChestCycleIsShuffledAndContinuesAfterARestart) {
    // The one SapphireCrown of a bag lands anywhere, not at its place in the refill order.
    std::set<int> positions;
    for (int bag = 0; bag < 40; ++bag) {
        gc->chestSequence.clear();
        Util::getNextChest();
        auto& s = gc->chestSequence;
        // If the crown was the chest just drawn, find returns the end, and position 483 is
        // recorded as one more place.
        positions.insert(static_cast<int>(std::find(s.begin(), s.end(), toInt(ChestType::SapphireCrown)) - s.begin()));
    }
    // Among 484 places, 40 random ones rarely coincide, so more than 30 differ; an unshuffled bag
    // would give just one.
    EXPECT_GT(positions.size(), 30u);
    // A bag restored from the saved game continues where it stopped.
    gc->chestSequence = {4, 9, 2};
    EXPECT_EQ(Util::getNextChest(), 4);
    EXPECT_EQ(Util::getNextChest(), 9);
    EXPECT_EQ(gc->chestSequence, (std::vector<int>{2}));
}

// The order before shuffling is a block of 240 used twice: 180 Silver, 52 Gold, 4 Magical and 4
// SkullGiant. The four single chests follow: 2 * 240 + 4 = 484.
TEST(ChestCycleTest, RefillOrderOfCandidates) {
    auto c = Util::chestBagCandidates();
    ASSERT_EQ(c.size(), 484u);
    EXPECT_EQ(c[0], 2);
    EXPECT_EQ(c[179], 2);
    EXPECT_EQ(c[180], 3);
    EXPECT_EQ(c[232], 4);
    EXPECT_EQ(c[236], 5);
    EXPECT_EQ(c[240], 2);
    EXPECT_EQ(std::vector<int>(c.end() - 4, c.end()), (std::vector<int>{6, 8, 9, 1}));
}
