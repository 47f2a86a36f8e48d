// A fetched cloud copy against a device with real progress: a copy that does not show itself ahead
// of this device, or that holds values the game never writes, is refused whole; an adopted copy
// leaves this device's game kept aside where no later save reaches it.
#include <filesystem>

#include "SaveGameFixture.h"

using G = GloalConstants;
using Json = nlohmann::ordered_json;

namespace {

// 12,345 coins, 777 gems, every card found at level index 3 with 5 copies, level 6.
void richPlayer(GloalConstants& gc) {
    G::MY_COINS = 12345;
    G::MY_GEMS = 777;
    G::MY_XP_LEVEL = 6;
    G::MY_XP_COUNT = 40;
    // Card lists are filled from index 1 to 51. Index 0 and anything above 51 keep the values that
    // start-up gave them.
    for (int k = 1; k <= 51; ++k) {
        gc.enemyCardFoundAndNotFound[k] = 1;
        gc.upgradeLavels[k] = 3;
        gc.cardCollectedCount[k] = 5;
    }
    G::battleDectNo1 = {1, 2, 3, 4, 5, 6, 7, 8};
}

// Matches the marker anywhere in the name, so a kept copy counts whatever number ends it.
// Directory order is unspecified, so a caller may compare the whole list only while it expects a
// single name, and otherwise has to compare the size.
std::vector<std::string> keptBeforeCloud() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(engine::Files::dataDir()))
        if (e.path().filename().string().find(".before-cloud-") != std::string::npos)
            names.push_back(e.path().filename().string());
    return names;
}

// One refused copy. Its builder gets the device's own state, so a row can spoil one or two fields
// and leave the others valid, which ties the refusal to the field under test.
struct RefusedCopy {
    const char* name;
    // Builds the copy from this device's own saved-game text.
    std::function<Json(Json)> make;
    const char* why;  // part of the refusal line
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCopy. Without it a failure would print the raw bytes of the row.
void PrintTo(const RefusedCopy& c, std::ostream* os) { *os << c.name; }

}  // namespace

class CloudCopyRefusedTest : public SaveGameTest, public ::testing::WithParamInterface<RefusedCopy> {};

// Saves a rich game, records memory, main file and backup as text, offers the spoiled copy, then
// compares all three. Comparing whole texts also catches a partly applied copy, which checks on
// single fields could miss.
TEST_P(CloudCopyRefusedTest, LeavesEveryValueAndTheFilesAsTheyWere) {
    const RefusedCopy& c = GetParam();
    loadLikeStartUp();
    richPlayer(*gc);
    ASSERT_TRUE(G::SavingData());
    ASSERT_TRUE(G::SavingData());  // main and backup both hold the rich player
    // Taken after both saves, since these are the reference for the comparisons below. The state
    // text is also what the row's builder edits.
    const std::string state = G::getJSonString(), file = fileText(),
                      bak = fileText(std::string(SaveGame::FileName) + ".bak");
    // Starts empty, so the later comparison with false fails both when the callback reports
    // success and when it isn't called at all.
    std::optional<bool> told;
    G::OnCloudCopyApplied = [&](bool ok) { told = ok; };
    EXPECT_FALSE(G::setJSonString(c.make(Json::parse(state)).dump()));
    EXPECT_EQ(told, false);
    EXPECT_EQ(G::getJSonString(), state);
    EXPECT_EQ(G::MY_COINS, 12345);
    EXPECT_EQ(G::MY_GEMS, 777);
    EXPECT_EQ(fileText(), file);
    EXPECT_EQ(fileText(std::string(SaveGame::FileName) + ".bak"), bak);
    EXPECT_TRUE(logged("cloud copy refused, the game on this device kept: ")) << c.name;
    EXPECT_TRUE(logged(c.why)) << c.name;
    EXPECT_TRUE(keptBeforeCloud().empty());
    // The callback is static and holds a reference to a local variable, so it has to be cleared
    // before this function returns.
    G::OnCloudCopyApplied = nullptr;
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores. The first row ignores the device state and returns two bare keys; the others
// edit that state.
INSTANTIATE_TEST_SUITE_P(
    Copies, CloudCopyRefusedTest,
    ::testing::Values(
        RefusedCopy{"OnlyZeroCurrencies", [](Json) { return Json::parse(R"({"MY_COINS":0,"MY_GEMS":0})"); },
                    "holds no XP level"},
        RefusedCopy{"LevelBelowThisDevice",
                    [](Json j) {
                        // Level 2 against this device's 6 is the reason for refusal; the zero
                        // coins make the copy look like a nearly new game.
                        j["MY_XP_LEVEL"] = 2;
                        j["MY_COINS"] = 0;
                        return j;
                    },
                    "its XP level 2 is below this device's 6"},
        RefusedCopy{"NegativeGems",
                    [](Json j) {
                        // Level 9 is above this device's 6, so the copy passes as ahead and only
                        // the bad value can cause the refusal. The rows below use the same level
                        // for the same reason.
                        j["MY_XP_LEVEL"] = 9;
                        j["MY_GEMS"] = -1000000000;
                        return j;
                    },
                    "its gems are negative"},
        RefusedCopy{"NegativeCoins",
                    [](Json j) {
                        j["MY_XP_LEVEL"] = 9;
                        j["MY_COINS"] = -1;
                        return j;
                    },
                    "MY_COINS: -1 out of range"},
        RefusedCopy{"NegativeCardCounts",
                    [](Json j) {
                        j["MY_XP_LEVEL"] = 9;
                        j["cardCollectedCount"] = std::vector<int>(55, -1);
                        return j;
                    },
                    "cardCollectedCount: repaired"},
        RefusedCopy{"CardListTooShort",
                    [](Json j) {
                        j["MY_XP_LEVEL"] = 9;
                        // Two entries, while richPlayer alone writes indexes up to 51. The
                        // expected log text speaks of a repair, yet the copy is still refused: a
                        // list that needs repairing isn't adopted.
                        j["enemyCardFoundAndNotFound"] = std::vector<int>{0, 1};
                        return j;
                    },
                    "enemyCardFoundAndNotFound: repaired"},
        RefusedCopy{"DeckTooLong",
                    [](Json j) {
                        j["MY_XP_LEVEL"] = 9;
                        // Nine entries, one more than a deck holds.
                        j["battleDectNo2"] = std::vector<int>(9, -1);
                        return j;
                    },
                    "battleDectNo2: not eight card kinds"},
        RefusedCopy{"LevelPastTheTop",
                    [](Json j) {
                        // 999 is ahead of 6, which shows that being ahead is not enough: the level
                        // must also be within its range.
                        j["MY_XP_LEVEL"] = 999;
                        return j;
                    },
                    "MY_XP_LEVEL: 999 out of range"},
        RefusedCopy{"CoinsNotANumber",
                    [](Json j) {
                        j["MY_XP_LEVEL"] = 9;
                        j["MY_COINS"] = "lots";
                        return j;
                    },
                    "MY_COINS: not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adopts a copy with a higher level but fewer coins, then checks three things: which values won,
// that the old game was kept aside, and that later saves and a second adoption leave that kept
// file alone.
TEST_F(SaveGameTest, AnAdoptedCopyKeepsThisDevicesGameAsideFromEveryLaterSave) {
    loadLikeStartUp();
    richPlayer(*gc);
    ASSERT_TRUE(G::SavingData());
    auto copy = Json::parse(G::getJSonString());
    copy["MY_XP_LEVEL"] = 7;
    copy["MY_COINS"] = 50;
    copy.erase("MY_CUPS");  // a key the copy lacks keeps this device's value
    // Set after the copy was built and the key erased, so 321 exists only in memory and can't have
    // come from the copy or from the saved file.
    G::MY_CUPS = 321;
    // The file on disk still says 777. Finding 778 in the kept copy below proves that it is made
    // from memory and not from the last save.
    G::MY_GEMS = 778;  // not saved yet: still kept aside
    ASSERT_TRUE(G::setJSonString(copy.dump()));
    EXPECT_EQ(G::MY_COINS, 50);
    EXPECT_EQ(G::MY_CUPS, 321);
    EXPECT_TRUE(logged("MY_CUPS: missing, the value on this device kept"));
    // This message would mean that a missing key was filled with a new game's value, which would
    // wipe the cups of this device.
    EXPECT_FALSE(logged("first-run value used"));
    // Changes the game and saves twice, so that main file and backup are both rewritten after the
    // adoption. The old game then survives only in the file kept aside.
    G::SetMyCoins(1);
    ASSERT_TRUE(G::SavingData());
    ASSERT_TRUE(G::SavingData());
    ASSERT_EQ(keptBeforeCloud(), (std::vector<std::string>{std::string(SaveGame::FileName) + ".before-cloud-1"}));
    auto kept = nlohmann::json::parse(fileText(keptBeforeCloud()[0]));
    EXPECT_EQ(kept["MY_COINS"], 12345);
    EXPECT_EQ(kept["MY_GEMS"], 778);
    EXPECT_EQ(kept["MY_XP_LEVEL"], 6);
    EXPECT_EQ(kept["cardCollectedCount"][7], 5);
    // The kept file has to parse as a saved game with no problems at all, otherwise it could not
    // serve to bring the old game back.
    EXPECT_TRUE(SavingData::Parse(fileText(keptBeforeCloud()[0]), SavingData::FirstRun(*gc)).problems.empty());
    // A second adoption keeps a second copy, the first stays.
    copy["MY_COINS"] = 60;
    // The copy still says level 7, the level just adopted. An equal level is therefore accepted;
    // only a lower one is refused as behind.
    ASSERT_TRUE(G::setJSonString(copy.dump()));
    EXPECT_EQ(keptBeforeCloud().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(fileText(std::string(SaveGame::FileName) + ".before-cloud-1"))["MY_COINS"], 12345);
}

// The copy is valid and ahead, so the blocked write is the only cause of refusal. Coins staying at
// 12345 show that the game must be kept aside before any value is replaced.
TEST_F(SaveGameTest, ACopyIsNotAdoptedWhenThisDevicesGameCannotBeKeptAside) {
    loadLikeStartUp();
    richPlayer(*gc);
    // A directory where the kept copy must go makes its write fail.
    std::filesystem::create_directory(engine::Files::pathOf(std::string(SaveGame::FileName) + ".before-cloud-1"));
    auto copy = Json::parse(G::getJSonString());
    copy["MY_XP_LEVEL"] = 7;
    copy["MY_COINS"] = 50;
    EXPECT_FALSE(G::setJSonString(copy.dump()));
    EXPECT_EQ(G::MY_COINS, 12345);
    EXPECT_TRUE(logged("could not be kept aside"));
}
