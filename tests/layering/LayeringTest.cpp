// The source tree keeps the layering rules, and the checker catches each kind of break.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "LayeringChecker.h"

namespace fs = std::filesystem;

namespace {

// KR_TEST_DIR must lie two folders below the tree root. Each violation becomes a failure of its
// own, so one run lists them all.
TEST(Layering, SourceTreeKeepsTheRules) {
    auto found = layering::checkTree(fs::path(KR_TEST_DIR) / ".." / "..");
    for (const auto& v : found) ADD_FAILURE() << layering::describe(v);
}

// A small tree on disk with one file planted per case.
class PlantedTree : public ::testing::Test {
protected:
    // The process id keeps two runs at the same time out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("kr-layering-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(root);
        put("core/EnemyType.h", "#pragma once\n#include <cstdint>\n");
        // Its two game includes make this header no leaf, which the MenuChestInfo.h case below
        // depends on.
        put("core/GloalConstants.h", "#pragma once\n#include \"core/EnemyType.h\"\n#include \"core/SaveGame.h\"\n");
        put("core/SaveGame.h", "#pragma once\n");
        put("battle/OfflineLevels.h", "#pragma once\n// Face: core reads the unlocked level.\n");
        put("battle/Battle.h", "#pragma once\n// The battle itself.\n#include \"core/GloalConstants.h\"\n");
        put("platform/engine/Log.h", "#pragma once\n");
        put("platform/ui/Text.h", "#pragma once\n#include \"platform/engine/Log.h\"\n");
        // Platform code may include a library, and Body.cpp may use this internal header because
        // both are in physics.
        put("platform/physics/internal/World.h", "#pragma once\n#include <box2d/box2d.h>\n");
        put("platform/physics/Body.cpp", "#include \"platform/physics/internal/World.h\"\n");
    }
    void TearDown() override { fs::remove_all(root); }
    // An ofstream does not create folders, so the parents come first. The temporary stream closes
    // at the end of its statement, so the text is on disk before checkTree reads it.
    void put(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

// The cases below count violations against this tree, so it must give none by itself.
TEST_F(PlantedTree, CleanTreePasses) { EXPECT_TRUE(layering::checkTree(root).empty()); }

struct Plant {
    const char* file;
    const char* text;
    const char* rule;  // nullptr: allowed
};

TEST_F(PlantedTree, EachBreakIsCaughtAndAllowedIncludesPass) {
    // Each text adds one file to the clean tree. An included header need not exist:
    // platform/physics/Body.h and core/dev/Tools.h are never written, and their paths alone place
    // them.
    const Plant plants[] = {
        {"platform/engine/Bad.cpp", "#include \"core/GloalConstants.h\"\n", "platform includes game code"},
        {"platform/engine/Up.cpp", "#include \"platform/ui/Text.h\"\n", "platform folder includes one that is not below it"},
        {"platform/input/Side.cpp", "#include \"platform/physics/Body.h\"\n",
         "platform folder includes one that is not below it"},
        {"platform/ui/Peek.cpp", "#include \"platform/physics/internal/World.h\"\n",
         "internal header of another platform folder"},
        {"menus/Draw.cpp", "#include <SDL.h>\n", "game code includes a library header"},
        {"units/Body.cpp", "#include <box2d/box2d.h>\n", "game code includes a library header"},
        {"net/Peer.cpp", "#include <enet/enet.h>\n", "game code includes a library header"},
        {"services/Http.cpp", "#include <curl/curl.h>\n", "game code includes a library header"},
        {"combat/Hit.cpp", "#include \"platform/physics/internal/World.h\"\n",
         "game code includes an internal platform header"},
        {"core/Loading.cpp", "#include \"battle/Battle.h\"\n",
         "higher game folder reached through a header that is not a face"},
        {"core/dev/Tools.cpp", "#include \"battle/Battle.h\"\n", nullptr},
        {"core/Uses.cpp", "#include \"core/dev/Tools.h\"\n",
         "higher game folder reached through a header that is not a face"},
        {"cards/MenuChestInfo.h", "#pragma once\n// Face: core reads the shop flag.\n#include \"core/GloalConstants.h\"\n",
         "face includes a game header that is neither a face nor free of game includes"},
        {"core/Start.cpp", "#include \"battle/OfflineLevels.h\"\n#include <vector>\n", nullptr},
        {"shop/Shop.cpp", "#include \"battle/Battle.h\"\n#include \"platform/ui/Text.h\"\n", nullptr},
        {"platform/render/Draw.cpp", "#include <SDL.h>\n#include \"platform/ui/Text.h\"\n", nullptr},
    };
    for (const auto& p : plants) {
        // Puts the planted file's name into each failure message of this round.
        SCOPED_TRACE(p.file);
        put(p.file, p.text);
        auto found = layering::checkTree(root);
        if (!p.rule) {
            EXPECT_TRUE(found.empty()) << (found.empty() ? "" : layering::describe(found[0]));
        } else {
            // Exactly one report shows that the break is caught and that no second rule fires on
            // it. ASSERT is needed because found[0] is read next; if it leaves the test early,
            // TearDown still deletes the tree.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].file, p.file);
            EXPECT_EQ(found[0].rule, p.rule);
        }
        // Without this the next round would count this file's violation as well. The folder stays,
        // but an empty one adds nothing to the check.
        fs::remove(root / p.file);
    }
}

}  // namespace
