/*
 * Runs the game headless as a child process for nine seconds at a time and judges it by its exit
 * code, its log and the save file it leaves in the data folder. One test starts from an empty
 * folder, edits the save between two runs and checks that the second run keeps the edit. The other
 * compares the names that separate fresh folders receive, with and without a seed. Runs share
 * state only through the data folder, so reusing a path means continuing a game and a new path
 * means a new player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KolvaneRun.h"

namespace {
// The ordered type keeps keys in file order, which the first-key check relies on. With exceptions
// off, a missing or malformed file yields a discarded value, so callers test is_object() before
// indexing.
nlohmann::ordered_json readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::ordered_json::parse(ss.str(), nullptr, false);
}
}  // namespace

TEST(SaveGameE2E, FirstRunCreatesTheSavedGameAndASecondRunRestoresAChange) {
    std::string dir = KolvaneRun::tempDir("savegame");
    std::string data = dir + "/data";
    std::string file = data + "/pathSavingData.JSON";
    auto first = KolvaneRun::run("--headless --seconds 9 --data-dir '" + data + "'", dir);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_TRUE(std::filesystem::exists(file)) << first.log;
    auto j = readJson(file);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 49u);
    EXPECT_EQ(j.begin().key(), "IS_FTUE_ON");
    EXPECT_EQ(j["MY_GEMS"], 10);
    EXPECT_EQ(j["MY_COINS"], 100);
    EXPECT_EQ(j["MY_CUPS"], 100);
    EXPECT_EQ(j["MY_XP_COUNT"], 1);
    EXPECT_EQ(j["MAX_UNLOCK_LEVEL"], 1);
    EXPECT_EQ(j["battleDectNo1"], nlohmann::json(std::vector<int>(8, -1)));

    // The player's progress as another run left it; this run must keep it, not the defaults.
    j["MY_COINS"] = 4321;
    j["MY_CUPS"] = 250;
    j["MY_NAME"] = "Tester";
    {
        // The inner scope closes the stream, so the edit is flushed to disk before the next run
        // reads it.
        std::ofstream out(file, std::ios::trunc);
        out << j.dump();
    }
    auto second = KolvaneRun::run("--headless --seconds 9 --data-dir '" + data + "'", dir);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    auto after = readJson(file);
    EXPECT_EQ(after["MY_COINS"], 4321) << second.log;
    EXPECT_EQ(after["MY_CUPS"], 250);
    EXPECT_EQ(after["MY_NAME"], "Tester");
    EXPECT_EQ(second.log.find("kept the unusable"), std::string::npos) << second.log;
}

// A first run names the player "Guest " and a number drawn from the game's random source: every
// start draws from the system, so two fresh profiles differ, while a replay's --seed repeats it.
TEST(SaveGameE2E, AFreshProfilesGuestNameDiffersBetweenRunsUnlessASeedIsGiven) {
    std::string dir = KolvaneRun::tempDir("guestname");
    // Each call needs an unused run number, or the folder would already hold a name. ASSERT macros
    // cannot be used here because the lambda returns a value.
    auto freshName = [&](const std::string& extra, int run, std::string* log) {
        std::string data = dir + "/data" + std::to_string(run);
        auto r = KolvaneRun::run("--headless --seconds 9 " + extra + " --data-dir '" + data + "'", dir);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        if (log) *log = r.log;
        auto j = readJson(data + "/pathSavingData.JSON");
        return j.is_object() && j["MY_NAME"].is_string() ? j["MY_NAME"].get<std::string>() : std::string();
    };
    std::set<std::string> names;
    for (int run = 0; run < 3; ++run) {
        std::string name = freshName("", run, nullptr);
        ASSERT_EQ(name.rfind("Guest ", 0), 0u) << name;
        // Skips the six characters of "Guest ", so "Guest 417" gives 417; a name without digits
        // gives 0 and fails the lower bound.
        int n = std::atoi(name.c_str() + 6);
        EXPECT_GE(n, 101);
        EXPECT_LE(n, 999);
        names.insert(name);
    }
    // Two of the three names may coincide by chance, so only all three being equal fails.
    EXPECT_GT(names.size(), 1u) << "three fresh profiles, one name: the source starts from a fixed seed";

    std::string log;
    std::string seeded = freshName("--seed 42", 10, &log);
    EXPECT_NE(log.find("random seed 42"), std::string::npos) << log;
    // Folder 11 is as fresh as folder 10, so an equal name comes from the seed and not from a
    // restored save.
    EXPECT_EQ(freshName("--seed 42", 11, nullptr), seeded);
}
