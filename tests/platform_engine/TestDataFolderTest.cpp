// The test programs' own data folder: whatever a test writes lands in a temporary folder, never in
// the player's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "tests/support/TestDataFolder.h"

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool isUnder(const std::string& path, const std::string& folder) {
    auto rel = fs::path(path).lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

TEST(TestDataFolder, TheProgramKeepsItsDataInATemporaryFolderOfItsOwn) {
    const std::string xdg = env("XDG_DATA_HOME");
    ASSERT_FALSE(xdg.empty());
    EXPECT_TRUE(isUnder(xdg, fs::temp_directory_path().string())) << xdg;
    EXPECT_EQ(fs::path(xdg).filename().string().rfind("kolvane-test-", 0), 0u) << xdg;
    // The default a game process started by a test falls back on is inside it as well.
    EXPECT_TRUE(isUnder(engine::Files::defaultDataDir(), xdg)) << engine::Files::defaultDataDir();
    EXPECT_NE(engine::Files::dataDir(), env("HOME") + "/.local/share/kolvane");
}

TEST(TestDataFolder, AHolderPointsTheFilesAwayAndTakesItsFolderWithIt) {
    const std::string before = engine::Files::dataDir();
    const std::string xdgBefore = env("XDG_DATA_HOME");
    std::string root;
    {
        TestDataFolder folder;
        root = folder.root();
        EXPECT_NE(root, xdgBefore);
        EXPECT_EQ(engine::Files::dataDir(), folder.dataDir());
        EXPECT_TRUE(isUnder(folder.dataDir(), root));
        EXPECT_EQ(env("XDG_DATA_HOME"), root);
        ASSERT_TRUE(engine::Files::writeAtomic(engine::Prefs::FileName, "{}"));
        ASSERT_TRUE(engine::Files::writeAtomic(engine::Prefs::FileName, "{\"a\":1}"));
        EXPECT_TRUE(fs::exists(folder.dataDir() + "/prefs.json.bak"));
    }
    EXPECT_FALSE(fs::exists(root)) << "the folder and what was written in it are gone";
    EXPECT_EQ(engine::Files::dataDir(), before);
    EXPECT_EQ(env("XDG_DATA_HOME"), xdgBefore);
}

}  // namespace
