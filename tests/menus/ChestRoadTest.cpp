// The chest road on the Battle page: the time texts and prices, the slot states on server time,
// won chests flying into their slots, and the reward fly-ins.
#include "HomeFixture.h"
#include "cards/MenuChestInfo.h"

#include "cards/ChestAnimator.h"
#include "cards/MenuOpenChest.h"

#include "menus/CointTrail.h"
#include "menus/ImgObjTraval.h"
#include "menus/UiPlace.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using S = GameState;
using G = GloalConstants;
using CS = ChestState;

namespace {

// The opening screen is up with a Gold chest, to go back to the Battle page.
bool openedGold() {
    // The order guards each step: the screen may not exist yet, may exist but be hidden, or may
    // have no animator whose type could be read.
    MenuOpenChest* o = MenuOpenChest::instance;
    return o && o->gameObject()->activeInHierarchy() && o->chestAnimator && o->chestAnimator->type == ChestType::Gold &&
           o->gameStatePrevious == GameState::StateMenuBattle;
}


// ---- texts and prices ------------------------------------------------------------------------------

struct TextCase {
    // A double because GetActualTimeOntxt takes the value as it is; the test casts it to int64_t
    // for the other two functions.
    double seconds;
    const char* remaining;  // ShowTimeOntxt's text
    const char* actual;     // GetActualTimeOntxt's text
    // One gem per started ten minutes: 599 s cost 1, 601 s cost 2, and zero or negative times cost
    // nothing.
    int gems;
};

class ChestTexts : public ::testing::TestWithParam<TextCase> {
protected:
    // The expected texts are the default ones, and the string table is static, so a language set
    // by an earlier test would otherwise carry over.
    void SetUp() override { StringConstants::ResetToDefaults(); }
};

// Runs the same duration through both formatters and the price. The two texts are not
// interchangeable: below a minute one puts a space before "sec" and the other does not, and from a
// year up only the second has a year unit.
TEST_P(ChestTexts, DurationTextsAndPrice) {
    const TextCase& c = GetParam();
    EXPECT_EQ(ChestRightHudBattle::RemainingText(static_cast<int64_t>(c.seconds)), c.remaining);
    EXPECT_EQ(ChestRightHudBattle::GetActualTimeOntxt(c.seconds), c.actual);
    EXPECT_EQ(ChestRightHudBattle::GetGemsOnTimeBase(static_cast<int64_t>(c.seconds)), c.gems);
}

// The texts are compared to the character, including the space left at the end when a whole number
// of hours or days has no smaller part. Last case: 31539661 s / 600 = 52566.1, which rounds up to
// 52567 gems.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChestTexts,
    ::testing::Values(TextCase{10800, "3 Hours ", "3 Hours ", 18}, TextCase{10799, "2 Hours 59 Min", "2 Hours 59 Min", 18},
                      TextCase{60, "1 Min", "1 Min", 1}, TextCase{61, "1 Min 1 sec", "1 Min 1 sec", 1},
                      TextCase{599, "9 Min 59 sec", "9 Min 59 sec", 1}, TextCase{601, "10 Min 1 sec", "10 Min 1 sec", 2},
                      TextCase{45, "45 sec", "45sec", 1}, TextCase{2, "2 sec", "2sec", 1},
                      TextCase{86400, "1 DaysTime ", "1 DaysTime ", 144},
                      TextCase{90000, "1 DaysTime 1 Hours", "1 DaysTime 1 Hours", 150},
                      TextCase{0, "0 sec", "0sec", 0}, TextCase{-5, "-5 sec", "-5sec", 0},
                      TextCase{-700, "-700 sec", "-700sec", 0},
                      TextCase{31536000 + 3661, "365 DaysTime 1 Hours", "1 Y 0 DaysTime 1 Hours 1 Min 1 sec", 52567}));

// Saved states are plain numbers: 1 is OPEN_ACTIVE, 2 TAP_TO_UNLOCK, 3 LOCK and 4 WAIT_TIME.
// Anything else must fall back to BLANK, while these four must survive the trip to the enum and
// back.
TEST(ChestStates, StoredNumbersOutsideOneToFourAreBlank) {
    for (int v : {-1, 0, 5, 7, 100}) EXPECT_EQ(ChestRightHudBattle::GetChestStateFromInt(v), CS::BLANK) << v;
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(toInt(ChestRightHudBattle::GetChestStateFromInt(v)), v);
}

// ---- the slots on the page -------------------------------------------------------------------------

class Slots : public HomeTest {
protected:
    // Launches with the given save and runs two frames so the page has settled. A test that turns
    // server time off calls settings() first; start() then runs the clock past the wait, so later
    // times in such a test must be counted from sinceT0().
    void start(HomeSave s) {
        prepare(s);
        startHome();
        frames(2);
        // Without server time the launch first waits for it, splash up.
        if (!serverAnswersTime()) until(GameStateCanvas::SERVER_TIME_WAIT_SECONDS + 0.1);
    }
    // Joins a slot's saved type, state and start into one text, such as "2|4|t" for a type 2 chest
    // being unlocked. The start is reduced to "t" because its exact value depends on when the test
    // wrote it. It reads the save and not the live slot, so tests check both.
    static std::string stored(int i) {
        return G::GetStrRMSChestType(i) + "|" + G::GetStrRMSChestState(i) + "|" + (G::GetStrRMSStartTime(i).empty() ? "" : "t");
    }
    // Counts finished unlocks. A total of 1 shows that an end was handled and also that it was not
    // handled twice.
    int unlockedEvents() const { return analyticsCount("Chest Unlocked After Queue"); }
};

// Only one chest may unlock at a time, so the other waiting chest has to change from state 2 to 3,
// in the save as well as on the page.
TEST_F(Slots, StartingAnUnlockLocksTheOtherWaitingChests) {
    start({.slots = {{0, 2, 2, {}}, {1, 0, 2, {}}}});
    ChestRightHudBattle* s0 = slot(0);
    // What the chest info screen does to start an unlock.
    s0->SetStateChest(CS::WAIT_TIME, true);
    // Tells the page about the new unlock, so that the other slots can react; the calls on s0 deal
    // with that slot alone.
    MenuBattle::instance->SetChestState(CS::WAIT_TIME);
    s0->SetTimeStartToUnlock();
    EXPECT_EQ(stored(0), "2|4|t");
    EXPECT_EQ(stored(1), "0|3|");
    EXPECT_EQ(slot(1)->chestState, CS::LOCK);
}

// A type 0 chest takes 300 s, so one started at launch is done by 301. Its end must also free slot
// 1, which was locked only because of it.
TEST_F(Slots, TheTickEndsTheUnlockAndReleasesTheLockedChests) {
    start({.slots = {{0, 0, 4, 0.0}, {1, 2, 3, {}}}});
    until(301);
    EXPECT_EQ(slot(0)->chestState, CS::OPEN_ACTIVE);
    // Compares type and state only; the four characters leave out whatever the start field holds.
    EXPECT_EQ(stored(0).substr(0, 4), "0|1|");
    EXPECT_EQ(unlockedEvents(), 1);
    EXPECT_EQ(slot(1)->chestState, CS::TAP_TO_UNLOCK);
    EXPECT_EQ(G::GetStrRMSChestState(1), "2");
}

// 400 s have passed of a 300 s unlock, so the end is found during launch, before any further
// waiting. The extra three seconds of ticks then show that the event is not sent again.
TEST_F(Slots, AnUnlockThatEndedWhileTheAppWasClosedEndsAtOnceAndOnce) {
    start({.slots = {{0, 0, 4, 400.0}, {1, 2, 3, {}}}});
    EXPECT_EQ(slot(0)->chestState, CS::OPEN_ACTIVE);
    EXPECT_EQ(slot(1)->chestState, CS::TAP_TO_UNLOCK);
    EXPECT_EQ(unlockedEvents(), 1);
    until(3);
    EXPECT_EQ(unlockedEvents(), 1);
}

// By the saved start this chest would be finished, but without server time the game cannot know
// that. It must neither open the chest nor show a time it cannot work out.
TEST_F(Slots, WithoutServerTimeAnUnlockNeverEnds) {
    settings(R"({"serverTime": "never"})");
    start({.slots = {{0, 0, 4, 400.0}}});
    // Counted from now, because start() has already used up the server time wait.
    until(sinceT0() + 3);
    EXPECT_EQ(slot(0)->chestState, CS::WAIT_TIME);
    EXPECT_EQ(textAt("Canvas/MenuBattle/ChestSlot0/FillChest/ChestWaitTime/TxtTimeRemaing"), "Fetching");
    // The price of the whole unlock, not of a finished one.
    EXPECT_EQ(textAt("Canvas/MenuBattle/ChestSlot0/FillChest/ChestWaitTime/OpenNow/TxtWaitTimeGems"), "1");
    EXPECT_EQ(unlockedEvents(), 0);
}

TEST_F(Slots, TappingAnOpenChestOpensItAndEmptiesTheSlot) {
    start({.slots = {{0, 3, 1, {}}}});
    runScript("at 1.0 click Canvas/MenuBattle/ChestSlot0\nat 1.1 quit\n");
    EXPECT_EQ(state(), S::StateMenuOpenChest);
    EXPECT_TRUE(openedGold());
    EXPECT_EQ(slot(0)->chestState, CS::BLANK);
    // An emptied slot stores no type, state 0 and no start.
    EXPECT_EQ(stored(0), "|0|");
    EXPECT_TRUE(visible("Canvas/MenuBattle/ChestSlot0/BlankChest"));
}

// Puts three chests side by side, one in each state that leads to the info screen, and taps them
// in turn. The slot's state picks the mode, and the mode picks the one panel to be shown.
TEST_F(Slots, TapsOpenTheChestInfoInItsMode) {
    start({.slots = {{0, 2, 2, {}}, {1, 2, 3, {}}, {2, 0, 4, 10.0}}});
    using M = ChestInfoPage::Mode;
    struct Tap {
        int slot;
        M mode;
        ChestType chest;
        const char* panel;
        bool rare, epic;  // the lines the slot's counts show
    };
    for (const Tap& t : {Tap{0, M::SetStartUnlock, ChestType::Silver, "pnlStartUnlock", true, true},
                         Tap{1, M::SetLocked, ChestType::Silver, "pnlLocked", true, true},
                         Tap{2, M::SetLockTimerStarted, ChestType::Wood, "pnlLockWithTimer", false, true}}) {
        slot(t.slot)->OnClickChest();
        auto* info = at("Canvas/MenuChestInfo")->getComponent<MenuChestInfo>();
        EXPECT_EQ(state(), S::StateMenuChestInfo);
        EXPECT_EQ(info->mode, t.mode) << t.panel;
        EXPECT_EQ(info->chestType, t.chest) << t.panel;
        EXPECT_EQ(info->slotIndex, t.slot) << t.panel;
        // Checks all four panels each time, so a panel left on from the previous tap fails the
        // test as surely as a missing one.
        for (const char* p : {"pnlStartUnlock", "pnlLocked", "pnlLockWithTimer", "pnlShop"})
            EXPECT_EQ(visible(std::string("Canvas/MenuChestInfo/") + p), std::string(p) == t.panel) << t.panel << " " << p;
        EXPECT_EQ(visible("Canvas/MenuChestInfo/Box/Rare"), t.rare) << t.panel;
        EXPECT_EQ(visible("Canvas/MenuChestInfo/Box/Epic"), t.epic) << t.panel;
        // Goes back to the Battle page so that the next tap starts from the same state as the
        // first.
        canvas()->SetGameState(S::StateMenuBattle);
    }
}

// The empty slot is tapped first to show that the dialog depends on the slot holding a chest and
// not on the missing time alone.
TEST_F(Slots, WithoutServerTimeAFilledSlotShowsTheNoNetworkDialog) {
    settings(R"({"serverTime": "never"})");
    start({.slots = {{1, 2, 2, {}}}});
    slot(0)->OnClickChest();
    EXPECT_FALSE(visible("Canvas/MenuCheckNetwork"));
    slot(1)->OnClickChest();
    EXPECT_TRUE(visible("Canvas/MenuCheckNetwork"));
    EXPECT_EQ(textAt("Canvas/MenuCheckNetwork/Panel/TxtTitle"), "Connection Error!");
    EXPECT_EQ(state(), S::StateMenuBattle);
    // Two taps leave three click sounds, so this is not a count of one per tap.
    EXPECT_EQ(plays("BUTTON_CLICK"), 1 + 2);
}

// Writes raw strings into the save, one kind of damage per slot: a type outside the table, a state
// outside 1 to 4, an unreadable start, and a pending chest of type 42. Types are used as table
// indexes, so they have to be refused before any lookup.
TEST_F(Slots, BadStoredDataEmptiesTheSlotInsteadOfReachingTheTables) {
    HomeSave s;
    s.adjust = [] {
        G::SetStrRMSChestType(0, "99");
        G::SetStrRMSChestState(0, "2");
        G::SetStrRMSChestType(1, "1");
        G::SetStrRMSChestState(1, "7");
        G::SetStrRMSChestType(2, "0");
        G::SetStrRMSChestState(2, "4");
        G::SetStrRMSStartTime(2, "not a time");
    };
    s.chestAddedList = {{3, 42}};
    start(s);
    EXPECT_EQ(slot(0)->chestState, CS::BLANK);
    EXPECT_EQ(slot(1)->chestState, CS::BLANK);
    // A start that cannot be read restarts the unlock: neither free nor lost.
    EXPECT_EQ(slot(2)->chestState, CS::WAIT_TIME);
    // Nearly the full 300 s remain, which shows that the unlock began anew at this launch.
    EXPECT_GT(slot(2)->remaingTime, 290);
    // The pending entry is replaced by -1, the same value a landed chest leaves behind.
    EXPECT_EQ(G::CHEST_ADDED_LIST[3], -1);
}

// Here the start is absent, not unreadable. A new start must be saved as well, or each launch
// would begin the unlock again.
TEST_F(Slots, AnUnlockWithoutAStartRestartsInsteadOfEndingForFree) {
    start({.slots = {{0, 2, 4, {}}}});
    EXPECT_EQ(slot(0)->chestState, CS::WAIT_TIME);
    EXPECT_FALSE(G::GetStrRMSStartTime(0).empty());
    EXPECT_EQ(unlockedEvents(), 0);
}

// ---- won chests and the pass ----------------------------------------------------------------------

struct LandCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<HomeSave::Slot> before;
    // Won chests still to fly in, as slot index to chest type.
    std::map<int, int> pending;
    int slot;
    CS expect;
};

// Slots already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class WonChests : public Slots, public ::testing::WithParamInterface<LandCase> {};

TEST_P(WonChests, LandAsTheOtherSlotsAllow) {
    const LandCase& c = GetParam();
    HomeSave s;
    s.slots = c.before;
    s.chestAddedList = c.pending;
    prepare(s);
    startHome();
    // Long enough for the flight to end; at 0.5 s a chest is still in the air.
    until(1.2);
    EXPECT_EQ(slot(c.slot)->chestState, c.expect);
    EXPECT_EQ(G::CHEST_ADDED_LIST[c.slot], -1);  // cleared when it landed
}

// What matters is whether another chest is unlocking. An open chest next door (state 1) leaves the
// newcomer free to start, while a running unlock (state 4) makes it land as LOCK.
INSTANTIATE_TEST_SUITE_P(
    Landing, WonChests,
    ::testing::Values(LandCase{"AllEmpty", {}, {{0, 2}}, 0, CS::TAP_TO_UNLOCK},
                      LandCase{"NextToAnOpenChest", {{0, 1, 1, {}}}, {{1, 3}}, 1, CS::TAP_TO_UNLOCK},
                      LandCase{"WhileOneUnlocks", {{0, 1, 4, 0.0}}, {{1, 2}}, 1, CS::LOCK}),
    [](const ::testing::TestParamInfo<LandCase>& i) { return std::string(i.param.name); });

// Slot 2 already holds a type 3 chest, so the pending type 0 must not overwrite it. The entry ends
// at -2 here, not at the -1 of a landing.
TEST_F(Slots, AChestForATakenSlotIsDropped) {
    HomeSave s;
    s.slots = {{2, 3, 2, {}}};
    s.chestAddedList = {{2, 0}};
    start(s);
    until(1.2);
    EXPECT_EQ(G::GetStrRMSChestType(2), "3");
    EXPECT_EQ(G::CHEST_ADDED_LIST[2], -2);
}

// The tutorial fill has a stricter rule than a won chest. With an open chest in slot 1 the new one
// lands as LOCK, whereas the NextToAnOpenChest case above gives TAP_TO_UNLOCK.
TEST_F(Slots, TheTutorialChestCountsOnlyEmptyAndWaitingSlots) {
    start({.slots = {{1, 1, 1, {}}}});
    G::IS_FTUE_ON_MENU = true;
    MenuFTUEBlackScreen::STEP_COUNTER = 0;
    MenuBattle::instance->OnClickFindChestAndFill();
    EXPECT_EQ(slot(0)->chestState, CS::LOCK);
    EXPECT_EQ(slot(0)->chestClass, ChestType::Wood);
    EXPECT_EQ(G::GetStrRMSChestState(0), "3");
}

// Two things are due at once: the campaign's Gold chest and a type 2 chest for slot 0. The opening
// screen goes first, and its flag is cleared so that it shows only once.
TEST_F(Slots, APendingCampaignGoldChestOpensInsteadOfFlying) {
    HomeSave s;
    s.adjust = [] { MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN = true; };
    s.chestAddedList = {{0, 2}};
    prepare(s);
    // Both flags have to be set before startHome(), since the launch decides from them where the
    // player is coming from.
    LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
    LoadingScene::IS_HOME_FROM_WIN_OFFLINE = true;
    startHome();
    frames(2);
    EXPECT_EQ(state(), S::StateMenuOpenChest);
    EXPECT_TRUE(openedGold());
    EXPECT_FALSE(MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN);
    until(1.5);
    EXPECT_EQ(slot(0)->chestState, CS::BLANK);
    EXPECT_EQ(G::CHEST_ADDED_LIST[0], 2);  // left for the next entry
}

// The dump at 0.5 catches the flight, with the flying chest on and the slot still blank; the one
// at 1.6 comes after landing, when the two have changed places. The visit to Cards and back then
// enters the page again with nothing left to fly.
TEST_F(Slots, AWonChestFliesInAndIsSaved) {
    start({.chestAddedList = {{0, 2}}});
    runScript(R"(
at 0.5 dump
at 1.6 dump
at 3.0 click Canvas/MenuCommon/LeftHud/BtnCards
at 3.5 click Canvas/MenuCommon/LeftHud/BtnBattle
at 4.0 quit
)");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle/AfterWinChest0", true));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle/ChestSlot0/BlankChest", true));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuBattle/AfterWinChest0", false));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuBattle/ChestSlot0/FillChest", true));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuBattle/ChestSlot0/FillChest/ChesTapToUnlock", true));
    // Searches the whole dump. The space after "Hours" belongs to the text, since three full hours
    // have no minutes to follow.
    EXPECT_NE(dumps[1].find("text=\"3 Hours \""), std::string::npos);
    EXPECT_EQ(stored(0), "2|2|");
    // Reads the saved value and not the list in memory, because the save is what the next launch
    // would go by.
    EXPECT_EQ(engine::Prefs::getInt("CHEST_ADDED_LIST0"), -2);
}

// The shop is opened at 0.5, in mid-flight. The chest must still be stored and shown in its slot
// on return, or leaving the page would lose it.
TEST_F(Slots, LeavingThePageDuringTheFlightStillLandsTheChest) {
    start({.chestAddedList = {{0, 2}}});
    runScript(R"(
at 0.5 click Canvas/MenuCommon/LeftHud/BtnShop
at 2.5 click Canvas/MenuCommon/LeftHud/BtnBattle
at 3.0 quit
)");
    EXPECT_EQ(slot(0)->chestState, CS::TAP_TO_UNLOCK);
    EXPECT_EQ(stored(0), "2|2|");
    EXPECT_TRUE(visible("Canvas/MenuBattle/ChestSlot0/FillChest"));
}

// Fixes the order of saving: the entry may be cleared only when the chest lands. Clearing it at
// take-off would lose the chest if the app stopped in between.
TEST_F(Slots, ACutFlightFliesAgainAtTheNextEntry) {
    start({.chestAddedList = {{0, 2}}});
    until(0.5);
    // The app dies mid-flight: the pending entry is still on disk.
    EXPECT_EQ(engine::Prefs::getInt("CHEST_ADDED_LIST0"), 2);
}

// 290 of 300 s have passed at launch, so about 8 s remain at 2.05 and the end comes near 10.
TEST_F(Slots, TheTimerRunsAndItsEndReleasesTheLockedChest) {
    start({.slots = {{0, 0, 4, 290.0}, {1, 2, 3, {}}}});
    until(2.05);
    const std::string left = textAt("Canvas/MenuBattle/ChestSlot0/FillChest/ChestWaitTime/TxtTimeRemaing");
    // Allows a second either way, as the text shows whole seconds and changes on a frame.
    EXPECT_TRUE(left == "8 sec" || left == "7 sec" || left == "9 sec") << left;
    EXPECT_EQ(textAt("Canvas/MenuBattle/ChestSlot0/FillChest/ChestWaitTime/OpenNow/TxtWaitTimeGems"), "1");
    until(11.1);
    EXPECT_TRUE(visible("Canvas/MenuBattle/ChestSlot0/FillChest/ChestOpen"));
    EXPECT_TRUE(visible("Canvas/MenuBattle/ChestSlot1/FillChest/ChesTapToUnlock"));
    // Script times are on the same clock as until(), so they must lie after the 11.1 already
    // reached.
    runScript("at 11.5 click Canvas/MenuBattle/ChestSlot0\nat 11.6 quit\n");
    EXPECT_TRUE(visible("Canvas/MenuOpenChest"));
    EXPECT_TRUE(visible("Canvas/MenuBattle/ChestSlot0/BlankChest"));
}

// Five seconds remain at launch, so the unlock ends while the shop is open, between 1.0 and 8.0.
// Coming back has to do both jobs: open this chest and release the locked one.
TEST_F(Slots, AnUnlockEndingWhileThePageIsHiddenReleasesTheLockedChestsOnReturn) {
    start({.slots = {{0, 0, 4, 295.0}, {1, 2, 3, {}}}});
    runScript(R"(
at 1.0 click Canvas/MenuCommon/LeftHud/BtnShop
at 8.0 click Canvas/MenuCommon/LeftHud/BtnBattle
at 8.5 quit
)");
    EXPECT_EQ(slot(0)->chestState, CS::OPEN_ACTIVE);
    EXPECT_EQ(slot(1)->chestState, CS::TAP_TO_UNLOCK);
    EXPECT_EQ(G::GetStrRMSChestState(1), "2");
}

// ---- fly-ins ---------------------------------------------------------------------------------------

class FlyIns : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        prepare({});
        startHome();
        frames(2);
        // Drops the sounds of the launch so that the tests count only those of their own burst.
        engine::Audio::clearPlayed();
    }
    // A burst from the page's centre to a target, with n icons.
    CointTrail* burst(const std::string& target, int n) {
        auto* go = engine::Assets::instantiate("CoinTrail", at("Canvas/MenuBattle"));
        auto* trail = go->getComponent<CointTrail>();
        // Only ever shortens the list: growing it would add entries with no icon behind them. With
        // n = 0 the burst is empty.
        trail->list.resize(std::min<size_t>(trail->list.size(), n));
        // Both ends are set before the trail has had a frame, so callers must run frames() before
        // they look at its icons.
        trail->posStart = at("Canvas/MenuBattle/RewardSpot");
        trail->posEnd = at(target);
        return trail;
    }
};

TEST_F(FlyIns, AnEmptyBurstFinishesOnItsFirstFrame) {
    G::SetMyCoins(50);
    // The trail destroys itself when done. A Ref then tests false, where a plain pointer would
    // dangle.
    engine::Ref<CointTrail> t(burst("Canvas/MenuCommon/TopBar/Coins/coin", 0));
    frames(1);
    EXPECT_FALSE(t);
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/Coins/TxtCoinsCount"), std::to_string(G::GetMyCoins()));
}

// The balance changes at once but the counter waits for the icons, so text and balance differ
// during the flight.
TEST_F(FlyIns, GemsShowTheOldAmountUntilTheLastIconLands) {
    const int before = G::GetMyGems();
    // Adds to the balance and does not replace it, hence before + 30 at the end.
    G::SetMyGems(30);
    engine::Ref<CointTrail> t(burst("Canvas/MenuCommon/TopBar/Gems/gem", 8));
    frames(2);
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/Gems/TxtGemsCount"), std::to_string(before));
    EXPECT_EQ(plays("GEMS_BURST"), 1);
    until(sinceT0() + 2.6);
    EXPECT_FALSE(t);
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/Gems/TxtGemsCount"), std::to_string(before + 30));
    // Gems land without the arrival sound that coins make.
    EXPECT_EQ(plays("CUP_COUNT"), 0);
}

// The Online button is not one of the counters. The burst must still fly and clean up after
// itself, without touching a text or playing a sound.
TEST_F(FlyIns, AnUnknownTargetFliesSilentlyWithoutACounter) {
    engine::Ref<CointTrail> t(burst("Canvas/MenuBattle/BtnOnline", 4));
    until(sinceT0() + 2.6);
    EXPECT_FALSE(t);
    EXPECT_TRUE(engine::Audio::played().empty());
}

TEST_F(FlyIns, CoinsArrivingTogetherSoundAtMostOncePerTenthOfASecond) {
    CointTrail* t = burst("Canvas/MenuCommon/TopBar/Coins/coin", 8);
    // Lets the trail set its icons up and start their tweens, which are then stopped by hand.
    frames(1);
    // Every icon on the target at once.
    for (auto& icon : t->list) {
        engine::GameObject* g = icon->gameObject();
        // Tweens may run on the object and on its RectTransform, so both are stopped; one left
        // running would pull the icon off the target again.
        engine::Tweens::kill(g);
        engine::Tweens::kill(g->getComponent<engine::RectTransform>());
        UiPlace::MoveTo(g, UiPlace::PointOf(icon->rectEnd.get()));
    }
    frames(1);
    EXPECT_EQ(plays("COINS_BURST"), 1);
    // Eight icons arrive in the same frame, yet one sound plays.
    EXPECT_EQ(plays("CUP_COUNT"), 1);
}

// Records where the icons rest after the first frame, lets them fly for half a second, then
// resets. Each must start from its recorded place and not from wherever the flight had taken it,
// or a reused burst would drift.
TEST_F(FlyIns, AReusedBurstStartsFromTheRestPositions) {
    CointTrail* t = burst("Canvas/MenuBattle/BtnOnline", 8);
    frames(1);
    std::vector<engine::Vec2> rest;
    for (auto& icon : t->list) rest.push_back(icon->posStart);
    until(sinceT0() + 0.5);
    t->Reset(at("Canvas/MenuBattle/RewardSpot"), at("Canvas/MenuBattle/BtnOnline"));
    for (size_t i = 0; i < t->list.size(); ++i) {
        EXPECT_FLOAT_EQ(t->list[i]->posStart.x, rest[i].x);
        EXPECT_FLOAT_EQ(t->list[i]->posStart.y, rest[i].y);
    }
}

TEST_F(FlyIns, AWinsCoinsLandOnTheCounterEvenWhenThePageIsLeftInFlight) {
    G::SetMyCoins(40);
    MenuWinLose::IS_COLLECT_COINS_FROM_WIN = true;
    G::CHECK_FOR_CHEST_ANIM = true;
    // Reads the two flags set above, so they have to come first.
    MenuBattle::instance->Reset();
    frames(2);
    EXPECT_TRUE(visible("Canvas/MenuBattle/CoinTrailForCoin"));
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/Coins/TxtCoinsCount"), std::to_string(G::MY_OLD_COINS));
    until(sinceT0() + 0.5);
    // Leaves in mid-flight. On return the counter must show the full balance, even though the
    // icons were cut short.
    MenuCommon::instance->OnClickShop();
    frames(2);
    MenuCommon::instance->OnclickBattle(false);
    frames(2);
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/Coins/TxtCoinsCount"), std::to_string(G::GetMyCoins()));
}

}  // namespace
