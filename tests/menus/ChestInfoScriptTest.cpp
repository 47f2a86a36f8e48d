// The chest info popup and the slots-full prompt as a player meets them: a silver chest's
// contents and unlock time, Start Unlock, Open now for gems (or the gem shop when short), and the
// prompt that stops a match start while all four slots are full.
#include "HomeFixture.h"
#include "cards/MenuChestInfo.h"

using S = GameState;
using G = GloalConstants;
using CS = ChestState;

namespace {

// A type 2 chest in slot 1, in state 2: filled, with no unlock started and so no start time. The
// lambda captures gems by value because it runs only after this function has returned.
HomeSave silverToUnlock(int gems) {
    HomeSave s;
    s.slots = {{1, 2, 2, {}}};
    s.adjust = [gems] { G::MY_GEMS = gems; };
    return s;
}

class ChestInfo : public HomeTest {};

// Plays the whole paid path. The second tap on the slot comes after the unlock has started, so it
// brings up the timer panel with Open now instead of the start panel. The price is one gem per
// started ten minutes: 10800 s / 600 = 18, and the few tenths of a second already run do not lower
// it.
TEST_F(ChestInfo, StartUnlockThenOpenNowForGems) {
    prepare(silverToUnlock(100));
    startHome();
    runScript(R"(
at 1.5 click Canvas/MenuBattle/ChestSlot1
at 1.6 dump Canvas/MenuChestInfo
at 1.8 click Canvas/MenuChestInfo/pnlStartUnlock/btnStartUnlock
at 1.9 dump Canvas/MenuBattle/ChestSlot1
at 2.0 click Canvas/MenuBattle/ChestSlot1
at 2.1 dump Canvas/MenuChestInfo
at 2.3 click Canvas/MenuChestInfo/pnlLockWithTimer/btnOpenNow
at 2.4 quit
)");
    // Stops the test here if a dump is missing, since the checks below index all three.
    ASSERT_EQ(dumps.size(), 3u);
    const std::string m = "Canvas/MenuChestInfo";
    const std::string& d = dumps[0];
    EXPECT_TRUE(shows(d, m + "/Box/TxtTitle", "Silver Chest"));
    EXPECT_TRUE(shows(d, m + "/Box/Gold/TxtCoins", "28 - 32"));
    EXPECT_TRUE(shows(d, m + "/Box/Cards/TxtCards", "+4"));
    EXPECT_TRUE(shows(d, m + "/Box/Rare/TxtRare", "0+"));
    EXPECT_TRUE(shows(d, m + "/Box/Epic/TxtEpic", "0+"));
    EXPECT_TRUE(dumpSays(d, m + "/pnlStartUnlock", true));
    EXPECT_TRUE(shows(d, m + "/pnlStartUnlock/TxtStartUnlock", ChestRightHudBattle::GetTimeOntxt(10800)));

    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuBattle/ChestSlot1/FillChest/ChestWaitTime", true));
    EXPECT_TRUE(dumpSays(dumps[2], m + "/pnlLockWithTimer", true));
    EXPECT_TRUE(shows(dumps[2], m + "/pnlLockWithTimer/btnOpenNow/TxtOpenNowPrice", "18"));
    // 100 gems less the price of 18.
    EXPECT_EQ(G::GetMyGems(), 82);
    EXPECT_EQ(state(), S::StateMenuOpenChest);
    EXPECT_EQ(slot(1)->chestState, CS::BLANK);
    EXPECT_EQ(analyticsCount("Chest Purchased"), 1);
}

// The price is 18 and only 10 gems are there, so the press leads to the shop. The unlock begun at
// 1.7 must go on running and the balance must stay whole.
TEST_F(ChestInfo, ShortOfGemsOpenNowGoesToTheShopAndChangesNothing) {
    prepare(silverToUnlock(10));
    startHome();
    runScript(R"(
at 1.5 click Canvas/MenuBattle/ChestSlot1
at 1.7 click Canvas/MenuChestInfo/pnlStartUnlock/btnStartUnlock
at 1.9 click Canvas/MenuBattle/ChestSlot1
at 2.1 click Canvas/MenuChestInfo/pnlLockWithTimer/btnOpenNow
at 2.2 quit
)");
    EXPECT_EQ(state(), S::StateMenuShop);
    EXPECT_EQ(G::GetMyGems(), 10);
    EXPECT_EQ(slot(1)->chestState, CS::WAIT_TIME);
}

// All four slots hold a chest, none of them open or unlocking. Back is pressed before OK on
// purpose: the OK click must still find the prompt and carry on to the deck page.
TEST_F(ChestInfo, FullSlotsStopTheOnlinePressOnceAndOkGoesOn) {
    HomeSave s;
    s.maxUnlockLevel = 3;
    s.slots = {{0, 0, 2, {}}, {1, 2, 2, {}}, {2, 2, 3, {}}, {3, 3, 3, {}}};
    prepare(s);
    startHome();
    runScript(R"(
at 1.5 click Canvas/MenuBattle/BtnOnline
at 1.6 dump Canvas/MenuChestSlotFull
at 1.8 back
at 1.9 click Canvas/MenuChestSlotFull/Prompt/BtnOk
at 2.0 quit
)");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuChestSlotFull", true));
    EXPECT_TRUE(shows(dumps[0], "Canvas/MenuChestSlotFull/Prompt/TxtTitle", "Chest Slots Full!"));
    EXPECT_EQ(state(), S::StateMenuOnlineBattleDeck);
    EXPECT_FALSE(visible("Canvas/MenuChestSlotFull"));
    EXPECT_TRUE(MenuChestSlotFull::IS_CHECK_CHEST_FULL);
}

TEST(ChestInfoRules, ShopChestsThatBringANewCard) {
    // Of the counts tried, 1, 3 and 6 bring a card, then the multiples of four from 12 up; 4 and 8
    // are in the list below. The streamed n names the count that failed.
    for (int n : {1, 3, 6, 12, 16, 20, 24, 40}) EXPECT_TRUE(MenuChestInfo::ShopCountBringsNewCard(n)) << n;
    for (int n : {0, 2, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 19, 22}) EXPECT_FALSE(MenuChestInfo::ShopCountBringsNewCard(n)) << n;
}

}  // namespace
