/*
 * Exercises how the saved game is written, read back, repaired and queued for the cloud. The usual
 * path is to plant a text or save a state, call restart so the statics lose their values, then
 * loadLikeStartUp and look at the statics, the file, the copies set aside and the log. Statics are
 * shared between the steps, so without the restart a check could pass on values that were never
 * read from disk. Damaged input is filled from the backup or the first-run values, and a state
 * filled that way also holds back the cloud upload.
 */
#include "SaveGameFixture.h"

#include <climits>

#include "battle/MenuWinLoseOffline.h"
#include "cards/MenuDailyRewards.h"
#include "core/DateTimeText.h"

using G = GloalConstants;

namespace {
// Compared as a whole list with the keys of a first-run file, so adding, renaming or moving a
// saved key has to be mirrored here. There are 49 entries. The gem counts of the four chest slots
// come after the start time, type and state of all four slots, not beside their own slot.
const std::vector<std::string> kKeyOrder = {
    "IS_FTUE_ON", "IS_FTUE_ON_MENU", "IS_FTUE_ON_MENU_BATTLE", "IS_FTUE_ON_ONLINE_BUTTON",
    "IS_FTUE_ON_MENU_CARD_CHANGE", "IS_CHEST_OPEN_FROM_OFFLINE_WIN", "IsGoogleRewardGiven", "IsFacebookRewardGiven",
    "cardCollectedCount", "upgradeLavels", "enemyCardFoundAndNotFound", "chestSequence", "OfflineCollectedStar",
    "MY_GEMS", "MY_COINS", "MY_XP_LEVEL", "MY_XP_COUNT", "MY_CUPS", "MY_NAME", "MY_PHOTO_ID", "MY_PHOTO_URL",
    "MY_WINS", "MY_TOTAL_GAMES", "MY_THREE_SHILD_WIN", "MY_HIGHEST_TROPHY_OR_CUP", "MY_HIGHEST_LOGIN_STREAK",
    "MY_LOGIN_STREAK_DAY", "MY_WIN_STREAK", "MY_HIGHEST_WIN_STREAK", "MAX_UNLOCK_LEVEL", "strRMSStartTimeSlot1",
    "strRMSChestTypeSlot1", "strRMSChestStateSlot1", "strRMSStartTimeSlot2", "strRMSChestTypeSlot2",
    "strRMSChestStateSlot2", "strRMSStartTimeSlot3", "strRMSChestTypeSlot3", "strRMSChestStateSlot3",
    "strRMSStartTimeSlot4", "strRMSChestTypeSlot4", "strRMSChestStateSlot4", "strRMSChestGemSlot1",
    "strRMSChestGemSlot2", "strRMSChestGemSlot3", "strRMSChestGemSlot4", "battleDectNo1", "battleDectNo2",
    "battleDectNo3"};

// A state where every saved value differs from its first-run value.
void makeEverythingDiffer(GloalConstants& gc) {
    // Written straight into the statics and lists, without a save. The caller saves afterwards and
    // compares what comes back after a restart.
    G::IS_FTUE_ON = G::IS_FTUE_ON_MENU = G::IS_FTUE_ON_MENU_BATTLE = G::IS_FTUE_ON_ONLINE_BUTTON =
        G::IS_FTUE_ON_MENU_CARD_CHANGE = false;
    MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN = true;
    G::IsGoogleRewardGiven = G::IsFacebookRewardGiven = true;
    for (int k = 1; k <= 51; ++k) {
        gc.cardCollectedCount[k] = k * 3;
        // Gives levels 8 to 12, for example 9 for kind 1, 12 for kind 4 and 8 for kind 5. They
        // also have to stay below each kind's maximum, or loading would alter them and the round
        // trip would not match.
        gc.upgradeLavels[k] = 8 + k % 5;  // at or above every rarity's first level
        gc.enemyCardFoundAndNotFound[k] = k % 2;
    }
    gc.chestSequence = {3, 1, 4, 1, 5, 9, 2, 6};
    gc.OfflineCollectedStar = {3, 2, 1, 3};
    // A negative balance has to survive the round trip as it is, and must not be lifted to zero on
    // loading.
    G::MY_GEMS = -5;
    G::MY_COINS = 12345;
    G::MY_XP_LEVEL = 7;
    G::MY_XP_COUNT = 1999;
    G::MY_CUPS = 876;
    // Nine characters but nineteen bytes of UTF-8. It has to come back uncut, while a plain
    // sixteen-letter name is cut in a later test, so the length limit cannot be a count of bytes.
    G::MY_NAME = "Ярослав 🙂";
    G::MY_PHOTO_ID = 6;
    G::MY_PHOTO_URL = "https://example.invalid/p.png";
    G::MY_WINS = 11;
    G::MY_TOTAL_GAMES = 22;
    G::MY_THREE_SHILD_WIN = 3;
    G::MY_HIGHEST_TROPHY_OR_CUP = 901;
    G::MY_HIGHEST_LOGIN_STREAK = 9;
    G::MY_LOGIN_STREAK_DAY = 4;
    G::MY_WIN_STREAK = 2;
    G::MY_HIGHEST_WIN_STREAK = 5;
    OfflineLevels::MAX_UNLOCK_LEVEL = 5;
    // Slots are numbered from 0 here and from 1 in the file's keys. Each slot gets its own values,
    // so a mix-up of slots shows: slot 0 has 2026-02-01, type 2, state 0 and 10 gems, slot 3 has
    // 2026-02-04, type 5, state 3 and 13 gems.
    for (int s = 0; s < 4; ++s) {
        G::SetStrRMSStartTime(s, "2026-02-0" + std::to_string(s + 1) + "T10:00:00Z");
        G::SetStrRMSChestType(s, std::to_string(s + 2));
        G::SetStrRMSChestState(s, std::to_string(s));
        G::SetStrRMSGem(s, 10 + s);
    }
    G::battleDectNo1 = {1, 2, 3, 4, 5, 6, 7, 8};
    // The -1 marks an empty place, which is legal in a sound deck. The even kinds in these decks
    // are not marked as found above, and that alone must not cause a repair either.
    G::battleDectNo2 = {9, 10, 11, 12, 13, 14, 15, -1};
    G::battleDectNo3 = {51, 50, 49, 48, 47, 46, 45, 44};
}
}  // namespace

// Nothing is planted, so the start-up finds no file and has to leave a complete one behind.
TEST_F(SaveGameTest, FirstRunWritesEveryKeyInOrderWithNewPlayerValues) {
    loadLikeStartUp();
    // An ordered_json keeps the keys as they stand in the file. The plain json type sorts them by
    // name, which would make the order check below meaningless.
    auto j = fileJson();
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, kKeyOrder);
    // A colon followed by a space would betray pretty printing. The search works because no
    // first-run value contains that pair itself.
    EXPECT_EQ(fileText().find(": "), std::string::npos);  // written without white space
    EXPECT_EQ(j["MY_GEMS"], 10);
    EXPECT_EQ(j["MY_COINS"], 100);
    EXPECT_EQ(j["MY_CUPS"], 100);
    EXPECT_EQ(j["MY_NAME"], "");
    // Checked as a range because the first-run photo is not one fixed number.
    EXPECT_GE(j["MY_PHOTO_ID"].get<int>(), 1);
    EXPECT_LE(j["MY_PHOTO_ID"].get<int>(), 8);
    EXPECT_EQ(j["MAX_UNLOCK_LEVEL"], 1);
    EXPECT_EQ(j["strRMSStartTimeSlot3"], "");
    EXPECT_EQ(j["strRMSChestGemSlot4"], 0);
    EXPECT_EQ(j["battleDectNo2"], nlohmann::json(std::vector<int>(8, -1)));
    EXPECT_EQ(j["upgradeLavels"].size(), 55u);
    EXPECT_EQ(j["IS_FTUE_ON"], true);
}

// Saves a changed state, checks that the text parses without complaint, then loads it in a fresh
// process. The state is captured before the restart wipes it, and both captures are compared as
// JSON text, which covers the saved keys in one go.
TEST_F(SaveGameTest, EverySavedKeyRoundTrips) {
    loadLikeStartUp();
    makeEverythingDiffer(*gc);
    ASSERT_TRUE(G::SavingData());
    SavingData before = SavingData::FromState(*gc);
    auto r = SavingData::Parse(fileText(), SavingData::FirstRun(*gc));
    ASSERT_TRUE(r.record);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(r.knownKeys, SavingData::KEY_COUNT);
    restart();
    loadLikeStartUp();
    SavingData after = SavingData::FromState(*gc);
    EXPECT_EQ(after.ToJson(), before.ToJson());
    EXPECT_EQ(G::MY_NAME, "Ярослав 🙂");
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 5);
    EXPECT_TRUE(MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN);
    EXPECT_EQ(keptAsideCount(), 0);
}

// SaveIfChanged reports whether it wrote. It has to notice values assigned directly, such as
// MAX_UNLOCK_LEVEL, as well as those that go through a setter.
TEST_F(SaveGameTest, GainsWithoutAnExplicitSaveReachTheFileAtTheEndOfTheFrame) {
    loadLikeStartUp();
    EXPECT_FALSE(GloalConstants::SaveIfChanged());  // nothing changed since the first-run write
    // The setters take a difference, not a new total: 100 coins plus 500 give the 600 read back
    // below, and 100 cups minus 30 give 70.
    G::SetMyCoins(500);
    G::SetMyCups(-30);
    OfflineLevels::MAX_UNLOCK_LEVEL = 3;
    EXPECT_TRUE(GloalConstants::SaveIfChanged());
    restart();
    loadLikeStartUp();
    EXPECT_EQ(G::MY_COINS, 600);
    EXPECT_EQ(G::MY_CUPS, 70);
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 3);
}

// The statics still hold start values here. Writing them would replace the player's 4321 coins
// with a new player's state, so a save has to leave the file alone until a load has happened.
TEST_F(SaveGameTest, NothingIsWrittenBeforeTheFileHasBeenRead) {
    plant(R"({"MY_COINS":4321})");
    G::SavingData();  // e.g. a focus loss before the start-up ran
    EXPECT_EQ(fileText(), R"({"MY_COINS":4321})");
}

// Three of the 49 keys are present. Their values are kept and each other key is filled separately,
// so one missing key does not cost the player the rest.
TEST_F(SaveGameTest, MissingKeysTakeFirstRunValuesOneByOne) {
    plant(R"({"MY_GEMS":77,"MY_CUPS":400,"battleDectNo1":[1,2,3,4,5,6,7,8]})");
    loadLikeStartUp();
    EXPECT_EQ(G::MY_GEMS, 77);
    EXPECT_EQ(G::MY_CUPS, 400);
    EXPECT_EQ(G::MY_COINS, 100);
    EXPECT_EQ(G::battleDectNo2, (std::array<int, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(gc->upgradeLavels.size(), 55u);
    // Most of this state is first-run filler, so it must not replace a fuller copy in the cloud.
    // The hold stays until it is released explicitly.
    EXPECT_TRUE(SaveGame::CloudUploadHeld);
    EXPECT_EQ(keptAsideCount(), 1);
    EXPECT_TRUE(logged("MY_COINS: missing"));
    // the repaired state is on disk again, whole
    EXPECT_EQ(fileJson()["MY_GEMS"], 77);
    EXPECT_EQ(fileJson().size(), 49u);
}

// One damaged input. The name becomes the suffix of the generated test's name, so it must be
// unique and made of letters, digits or underscores.
struct CorruptCase {
    const char* name;
    std::string text;
    int coins;  // what the player has after loading
};

// Adds the parameter to the saved-game fixture, so each row runs with its own SetUp and TearDown
// and therefore its own clean state.
class SaveGameCorruptTest : public SaveGameTest, public ::testing::WithParamInterface<CorruptCase> {};

// Whatever the damage, the start-up has to end with values that other code can use as indexes, the
// original text kept under a new name, and saving still possible.
TEST_P(SaveGameCorruptTest, LoadsToASaneStateAndKeepsTheBadFile) {
    const auto& c = GetParam();
    plant(c.text);
    loadLikeStartUp();
    EXPECT_EQ(G::MY_COINS, c.coins);
    EXPECT_EQ(keptAsideCount(), 1);
    // The copy must match the planted text byte for byte. For the empty row fileText also returns
    // an empty string when there is no file, so the count above is what shows that the copy
    // exists.
    EXPECT_EQ(fileText(std::string(SaveGame::FileName) + ".corrupt-1"), c.text);
    // everything indexable is in range
    EXPECT_EQ(gc->upgradeLavels.size(), 55u);
    EXPECT_EQ(gc->cardCollectedCount.size(), 55u);
    EXPECT_EQ(gc->enemyCardFoundAndNotFound.size(), 55u);
    // Levels are bounded per kind: a stored level has to be strictly below that kind's maximum, so
    // a value such as 99 must come down to the range of its own kind.
    for (int k = 0; k < 55; ++k) EXPECT_LT(gc->upgradeLavels[k], gc->getMaxUpgradeLevel(toEnemyType(k)));
    for (int b : gc->chestSequence) EXPECT_TRUE(b >= 0 && b <= 10);
    EXPECT_LE(G::MY_XP_LEVEL, 13);
    EXPECT_GE(G::MY_PHOTO_ID, 0);
    EXPECT_LE(G::MY_PHOTO_ID, 9);
    EXPECT_TRUE(SaveGame::CloudUploadHeld);
    // and the next save works
    EXPECT_TRUE(G::SavingData());
    EXPECT_TRUE(nlohmann::json::parse(fileText()).is_object());
}

namespace {
// The base text for the truncated rows, which cut it by byte position, so any edit here moves
// those cuts. The first 20 bytes end right after the comma behind the first value, and the first
// 75 end right after the comma behind the upgradeLavels list.
std::string validSave() {
    return R"({"IS_FTUE_ON":false,"MY_COINS":555,"MY_NAME":"Ann","upgradeLavels":[0,1,2],"battleDectNo1":[1,2,3,4,5,6,7,8]})";
}
}  // namespace

// Text that does not parse is dropped as a whole: the 75-byte cut still shows 555 coins, yet the
// player gets 100. In text that parses, values are judged one by one, so 250 and 321 survive bad
// neighbours. A number too large for an int is clamped, which gives INT_MAX coins, while a value
// of the wrong type gives the first-run 100. The non-UTF-8 row uses an ordinary literal because
// raw strings do not process byte escapes.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SaveGameCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", "", 100},
        CorruptCase{"TruncatedAtOneByte", validSave().substr(0, 1), 100},
        CorruptCase{"TruncatedInAKey", validSave().substr(0, 20), 100},
        CorruptCase{"TruncatedInAList", validSave().substr(0, 75), 100},
        CorruptCase{"TruncatedBeforeTheEnd", validSave().substr(0, validSave().size() - 1), 100},
        CorruptCase{"NotAnObject", "[1,2,3]", 100},
        CorruptCase{"NoKnownKey", R"({"hello":1})", 100},
        CorruptCase{"WrongTypes",
                    R"({"MY_COINS":"lots","MY_GEMS":true,"upgradeLavels":"x","IS_FTUE_ON":1,"battleDectNo1":{}})",
                    100},
        CorruptCase{"HugeNumbers",
                    R"({"MY_COINS":99999999999999,"MY_XP_LEVEL":4000000000,"upgradeLavels":[1e300,99],"MY_PHOTO_ID":77})",
                    INT_MAX},
        CorruptCase{"ShortAndBadLists",
                    R"({"MY_COINS":250,"upgradeLavels":[50,-3],"chestSequence":[1,99,-1,2],"battleDectNo3":[1,2,900]})",
                    250},
        CorruptCase{"NonUtf8Name", "{\"MY_COINS\":321,\"MY_NAME\":\"Bad\xC3\x28\xFFName\"}", 321}),
    [](const auto& info) { return std::string(info.param.name); });

// The byte C3 opens a two-byte sequence, but 28 is a plain bracket and cannot continue it. Only
// the C3 is replaced, by the three bytes EF BF BD of U+FFFD, and the bracket and the letters after
// it stay.
TEST_F(SaveGameTest, NonUtf8NameIsMendedNotFatal) {
    plant("{\"MY_COINS\":321,\"MY_NAME\":\"Bad\xC3\x28Name\"}");
    loadLikeStartUp();
    EXPECT_EQ(G::MY_NAME, "Bad\xEF\xBF\xBD(Name");
    EXPECT_TRUE(logged("invalid UTF-8"));
}

TEST_F(SaveGameTest, ANameTooLongIsCutAndTheFileStaysInPlace) {
    // A name past the limit is a repair, not damage: the file stays and is written back mended.
    // Anything else wrong with it still sends it aside.
    struct Case {
        const char* name;
        bool alsoDamaged;
        int keptAside;
    } cases[] = {{"only the name", false, 0}, {"and a coin count that is no number", true, 1}};
    // Each pass plays a whole life of the file: a first run, a save with 4321 coins, an edit on
    // disk, a restart and a load.
    for (auto& c : cases) {
        loadLikeStartUp();
        G::MY_COINS = 4321;
        ASSERT_TRUE(G::SavingData());
        auto j = fileJson();
        j["MY_NAME"] = "Sixteen letters!";
        // The start-up's own first-run file became the backup at the 4321 save, so the backup and
        // the first-run values both say 100 coins, which is the number expected below.
        if (c.alsoDamaged) j["MY_COINS"] = "lots";
        plant(j.dump());
        restart();
        loadLikeStartUp();
        EXPECT_EQ(G::MY_NAME, G::getMaxLimitCharcterLength("Sixteen letters!")) << c.name;
        EXPECT_NE(G::MY_NAME, "Sixteen letters!") << c.name;
        EXPECT_EQ(G::MY_COINS, c.alsoDamaged ? 100 : 4321) << c.name;
        EXPECT_TRUE(logged("longer than a name may be, cut")) << c.name;
        EXPECT_EQ(keptAsideCount(), c.keptAside) << c.name;
        EXPECT_EQ(fileJson()["MY_NAME"], G::MY_NAME) << c.name;
        EXPECT_EQ(SaveGame::CloudUploadHeld, c.alsoDamaged) << c.name;
        // The next pass has to begin as a first run. The backup and the copy set aside must go
        // too, or they would feed the next load and spoil the count, and old log lines would
        // satisfy the next pass's checks.
        restart();
        for (auto& e : std::filesystem::directory_iterator(engine::Files::dataDir())) std::filesystem::remove(e.path());
        logLines.clear();
    }
}

// Each save turns the previous file into the backup. With the main file cut to 40 bytes nothing in
// it can be used, so the player falls back one save, from 800 coins to 700. That backup is a
// complete state, so the cloud upload is not held.
TEST_F(SaveGameTest, AnUnreadableFileFallsBackToTheBackup) {
    loadLikeStartUp();
    G::MY_COINS = 700;
    ASSERT_TRUE(G::SavingData());
    G::MY_COINS = 800;
    ASSERT_TRUE(G::SavingData());  // the 700 file is now the backup
    plant(fileText().substr(0, 40));
    restart();
    loadLikeStartUp();
    EXPECT_EQ(G::MY_COINS, 700);
    EXPECT_FALSE(SaveGame::CloudUploadHeld);
    EXPECT_TRUE(logged("restored from the backup"));
    EXPECT_EQ(fileJson()["MY_COINS"], 700);  // written back whole
    EXPECT_EQ(keptAsideCount(), 1);
}

// Here the file parses but lacks one list, so the two sources are merged key by key. Unlike a
// restore from a whole backup, the merged state does hold back the cloud upload.
TEST_F(SaveGameTest, KeysAFileLacksComeFromTheBackupAndNeverReplaceIt) {
    loadLikeStartUp();
    gc->upgradeLavels[15] = 9;
    G::MY_COINS = 700;
    ASSERT_TRUE(G::SavingData());
    G::MY_COINS = 800;
    ASSERT_TRUE(G::SavingData());  // the 700 file is now the backup
    auto partial = fileJson();
    partial.erase("upgradeLavels");
    plant(partial.dump());
    restart();
    loadLikeStartUp();
    EXPECT_EQ(G::MY_COINS, 800);                // what the file holds wins
    EXPECT_EQ(gc->upgradeLavels[15], 9);        // what it lacks comes from the backup
    EXPECT_TRUE(SaveGame::CloudUploadHeld);
    EXPECT_EQ(keptAsideCount(), 1);
    // One more save rotates the files again. If the partial file had slipped into the backup's
    // place, the list would be gone from there, so finding level 9 at kind 15 shows that it did
    // not.
    G::MY_COINS = 900;
    ASSERT_TRUE(G::SavingData());
    EXPECT_EQ(nlohmann::json::parse(fileText(std::string(SaveGame::FileName) + ".bak"))["upgradeLavels"][15], 9);
}

// The text goes to a .tmp file first and takes the real name only when complete. A half-written
// .tmp is therefore no damage: loading ignores it and sets nothing aside.
TEST_F(SaveGameTest, ACrashBetweenWriteAndRenameLeavesThePreviousFileWhole) {
    loadLikeStartUp();
    G::MY_COINS = 999;
    ASSERT_TRUE(G::SavingData());
    std::string whole = fileText();
    // What a process killed after writing half its temporary file leaves behind.
    plant(whole.substr(0, whole.size() / 2), std::string(SaveGame::FileName) + ".tmp");
    restart();
    loadLikeStartUp();
    EXPECT_EQ(G::MY_COINS, 999);
    EXPECT_EQ(keptAsideCount(), 0);
    G::MY_COINS = 1000;
    EXPECT_TRUE(G::SavingData());  // the stale temporary file is simply replaced
    EXPECT_EQ(fileJson()["MY_COINS"], 1000);
    EXPECT_EQ(nlohmann::json::parse(fileText(std::string(SaveGame::FileName) + ".bak"))["MY_COINS"], 999);
}

// A failed save must leave the old file untouched and SaveDirty set, so that a later call tries
// again. The flag is cleared once a write succeeds.
TEST_F(SaveGameTest, AFailedWriteIsLoggedKeptPendingAndRetried) {
    loadLikeStartUp();
    std::string good = fileText();
    // A directory where the temporary file must go makes the write fail.
    std::filesystem::create_directory(engine::Files::pathOf(std::string(SaveGame::FileName) + ".tmp"));
    G::MY_COINS = 4242;
    EXPECT_FALSE(G::SavingData());
    EXPECT_TRUE(G::SaveDirty);
    EXPECT_TRUE(logged("will retry"));
    EXPECT_EQ(fileText(), good);
    // The blocking directory has to go before the second attempt, which then writes the same
    // pending 4242 coins.
    std::filesystem::remove(engine::Files::pathOf(std::string(SaveGame::FileName) + ".tmp"));
    EXPECT_TRUE(G::SavingData());
    EXPECT_FALSE(G::SaveDirty);
    EXPECT_EQ(fileJson()["MY_COINS"], 4242);
}

// The local save succeeds each time; what changes is whether a cloud copy is queued with it. That
// takes a signed-in player and no hold on the upload.
TEST_F(SaveGameTest, CloudCopyIsQueuedOnlyWhenSignedInAndNotForADefaultFilledState) {
    HttpRequestHandler client;
    client.awake();
    SaveGame::IsSignedIn = [] { return true; };
    plant(R"({"MY_COINS":50})");  // default-filled: must not replace the cloud copy
    loadLikeStartUp();
    G::MY_COINS = 60;
    ASSERT_TRUE(G::SavingData());
    EXPECT_EQ(SaveGame::CloudUploadsQueued, 0);
    SaveGame::ReleaseCloudUpload();
    ASSERT_TRUE(G::SavingData());
    EXPECT_EQ(SaveGame::CloudUploadsQueued, 1);
    // The progress update follows its store.
    EXPECT_EQ(client.queued, (std::vector<HTTP_STATE>{HTTP_STATE::STORE_DATA_API}));
    // Answers the held store request by running its reply callback. That reply, not the save
    // itself, queues the profile update, so the second entry appears only after this line.
    network.answer(0, R"({"Result":"OK"})");
    EXPECT_EQ(client.queued, (std::vector<HTTP_STATE>{HTTP_STATE::STORE_DATA_API, HTTP_STATE::UPDATE_PROFILE_GAMEDATA}));
    SaveGame::IsSignedIn = [] { return false; };
    ASSERT_TRUE(G::SavingData());
    EXPECT_EQ(SaveGame::CloudUploadsQueued, 1);
}

// Four launches in turn: tutorial unfinished, finished without server time, finished with server
// time, and finished with a window already stored. The StateMenuLogin mark is deleted before the
// last two, because a mark already present would mean there is nothing left to start.
TEST_F(SaveGameTest, TutorialDoneOnADeviceWithoutTheLoginMarkStartsTheDailyRewardsOnce) {
    const char* window = MenuDailyRewards::PREF_START;
    plant(R"({"IS_FTUE_ON":true,"MY_COINS":1})");
    loadLikeStartUp();
    EXPECT_FALSE(engine::Prefs::hasKey(window));
    EXPECT_FALSE(engine::Prefs::hasKey("StateMenuLogin"));
    // Before the server's clock is known no window starts on the device's: the launch starts it.
    restart();
    plant(R"({"IS_FTUE_ON":false,"MY_COINS":1})");
    loadLikeStartUp();
    EXPECT_FALSE(engine::Prefs::hasKey(window));
    EXPECT_EQ(engine::Prefs::getInt("StateMenuLogin", 0), 1);
    engine::Prefs::deleteKey("StateMenuLogin");
    restart();
    // Has to come before the load, since the load is what starts the window when the server's time
    // is known.
    G::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow()));
    plant(R"({"IS_FTUE_ON":false,"MY_COINS":1})");
    loadLikeStartUp();
    ASSERT_TRUE(engine::Prefs::hasKey(window));
    EXPECT_TRUE(DateTimeText::Parse(engine::Prefs::getString(window)).has_value()) << engine::Prefs::getString(window);
    EXPECT_EQ(engine::Prefs::getInt("StateMenuLogin", 0), 1);
    // A window already running is kept: the mark was lost, not the window.
    engine::Prefs::setString(window, "2025-12-30T18:00:00Z");
    engine::Prefs::deleteKey("StateMenuLogin");
    restart();
    plant(R"({"IS_FTUE_ON":false,"MY_COINS":1})");
    loadLikeStartUp();
    EXPECT_EQ(engine::Prefs::getString(window), "2025-12-30T18:00:00Z");
}

// A damaged card list keeps every entry it holds that can be read; only an entry that is no number,
// and the entries a short list lacks, take the first-run list's entry at that place.
TEST_F(SaveGameTest, ARepairedCardListKeepsEveryReadableEntry) {
    const std::vector<int> firstRun = gc->enemyCardFoundAndNotFound;  // kinds 1, 4, 8, 14 and 19
    // Takes the list by value, so firstRun and played stay unchanged and each row describes just
    // its differences from one of them.
    auto withEntries = [&](std::vector<int> v, std::initializer_list<std::pair<int, int>> set) {
        for (auto [i, x] : set) v[i] = x;
        return v;
    };
    // None of these kinds is in the first-run list, so each expected entry shows whether it came
    // from the stored list or from the filler.
    std::vector<int> played(55, 0);
    for (int k : {2, 3, 5, 9, 30, 44, 51}) played[k] = 1;
    nlohmann::json playedWithText = played;
    playedWithText[30] = "yes";
    playedWithText[4] = nullptr;
    nlohmann::json playedTooLong = played;
    for (int i = 0; i < 5; ++i) playedTooLong.push_back(1);
    nlohmann::json playedOutOfRange = played;
    playedOutOfRange[2] = 7;
    playedOutOfRange[3] = -1;
    // In the row cut short, places 0 to 9 come from the stored list, so kinds 1, 4 and 8 turn to
    // 0, while 14 and 19 stay found from the first-run list. Where text or null stands, the
    // first-run entry steps in: kind 30 becomes 0 and kind 4 becomes 1. Out of range, 7 is clamped
    // to 1 and -1 to 0.
    const struct {
        const char* name;
        nlohmann::json stored;
        std::vector<int> loaded;
        const char* logs;
    } rows[] = {
        {"only the hero", {1}, withEntries(firstRun, {{0, 1}}), "list of 1 filled up to 55 from the first-run values"},
        {"cut short", std::vector<int>(played.begin(), played.begin() + 10),
         withEntries(firstRun, {{1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {8, 0}, {9, 1}}), "list of 10 filled up to 55"},
        {"entries that are no number", playedWithText, withEntries(played, {{30, 0}, {4, 1}}),
         "2 entries not whole numbers took the first-run values"},
        {"too long", playedTooLong, played, "list of 60 cut to 55"},
        {"out of range", playedOutOfRange, withEntries(played, {{2, 1}, {3, 0}}), "2 entries out of range clamped"},
    };
    // Starts from a complete first-run record and replaces one list, so no other key can trigger a
    // repair or change the result.
    for (const auto& r : rows) {
        restart();
        auto j = nlohmann::json::parse(SavingData::FirstRun(*gc).ToJson());
        j["enemyCardFoundAndNotFound"] = r.stored;
        plant(j.dump());
        engine::Files::remove(std::string(SaveGame::FileName) + ".bak");  // the first-run list fills in, not a backup
        // Parsed directly as well, because after the start-up the list may hold extra starter
        // cards and could not be compared exactly.
        const auto read = SavingData::Parse(j.dump(), SavingData::FirstRun(*gc));
        ASSERT_TRUE(read.record) << r.name;
        EXPECT_EQ(*read.record->enemyCardFoundAndNotFound, r.loaded) << r.name;
        // Cleared here so the log checks below see what this row's start-up reports, not lines
        // from earlier rows.
        logLines.clear();
        loadLikeStartUp();
        // The start-up's top-up may find starter cards on top, but it takes none away.
        for (int k = 0; k < 55; ++k)
            if (r.loaded[k]) { EXPECT_EQ(gc->enemyCardFoundAndNotFound[k], 1) << r.name << " kind " << k; }
        EXPECT_TRUE(logged("enemyCardFoundAndNotFound: repaired: ")) << r.name;
        EXPECT_TRUE(logged(r.logs)) << r.name;
    }
}

// A deck that needs repair comes out with each kind once and only kinds the player has found.
TEST_F(SaveGameTest, ARepairedDeckHoldsEachFoundKindOnce) {
    loadLikeStartUp();  // the first-run cards: 1, 4, 8, 14 and 19
    using D = std::array<int, 8>;
    // Repair works place by place and does not close gaps: a bad entry becomes -1 where it stands,
    // and of a repeated kind the first one stays. In the row 2, 1, 3, 4 the kinds 2 and 3 are not
    // found, so 1 and 4 keep places 1 and 3 and the lacking places are -1. A ninth entry is
    // dropped.
    const struct {
        const char* name;
        nlohmann::json stored;
        D loaded;
    } rows[] = {
        {"out of range and one kind six times", {999, -5, 1, 1, 1, 1, 1, 1}, {-1, -1, 1, -1, -1, -1, -1, -1}},
        {"kinds twice", {1, 4, 1, 8, 4, 14, 19, 19}, {1, 4, -1, 8, -1, 14, 19, -1}},
        {"short, with kinds not found", {2, 1, 3, 4}, {-1, 1, -1, 4, -1, -1, -1, -1}},
        {"long, with the kinds that are never cards", {52, 1, 53, 54, 4, 8, 14, 19, 2}, {-1, 1, -1, -1, 4, 8, 14, 19}},
        {"an entry that is no number", {1, "x", 4, 8, 14, 19, 2, 3}, {1, -1, 4, 8, 14, 19, -1, -1}},
    };
    for (const auto& r : rows) {
        restart();
        auto j = nlohmann::json::parse(SavingData::FirstRun(*gc).ToJson());
        j["battleDectNo2"] = r.stored;
        plant(j.dump());
        logLines.clear();
        loadLikeStartUp();
        EXPECT_EQ(G::battleDectNo2, r.loaded) << r.name;
        EXPECT_TRUE(logged("battleDectNo2: not eight card kinds, repaired to")) << r.name;
    }
    // A sound deck is left as it is, cards not found included (the deck screen deals with those).
    restart();
    auto j = nlohmann::json::parse(SavingData::FirstRun(*gc).ToJson());
    // Eight different kinds, all in range and none of them found. The short row above lost its
    // kinds 2 and 3 because that deck needed repair; here nothing triggers one.
    j["battleDectNo3"] = {2, 3, 5, 6, 7, 9, 10, 11};
    plant(j.dump());
    loadLikeStartUp();
    EXPECT_EQ(G::battleDectNo3, (D{2, 3, 5, 6, 7, 9, 10, 11}));
}
