// Every sprite the game's data names resolves to real art: scenes, templates, skeleton skins, card
// portraits and chest kinds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/ChestType.h"
#include "core/EnemyType.h"
#include "core/UnitCatalogue.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/Art.h"
#include "platform/assets/Assets.h"

using engine::Art;
using engine::Assets;

namespace {

// Walks the JSON depth first and appends each non-empty string held under a "sprite" key, at
// whatever depth it sits. Scalars end the recursion, out is never cleared and duplicates stay.
// With {"children":[{"sprite":"b"}],"sprite":"a"} the result is b, then a, because the library
// keeps object keys in sorted order.
void spritesIn(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "sprite" && v.is_string() && !v.get<std::string>().empty()) out.push_back(v.get<std::string>());
            spritesIn(v, out);
        }
    } else if (j.is_array()) {
        for (auto& v : j) spritesIn(v, out);
    }
}

TEST(ArtCoverage, ScenesAndTemplatesNameOnlySpritesTheArtHas) {
    for (const char* dir : {"scenes", "templates"})
        for (const std::string& file : Assets::list(dir, ".json")) {
            auto text = Assets::readText(std::string(dir) + "/" + file);
            // An assertion rather than an expectation, since the next step dereferences text. The
            // sprite checks below only expect, so one run reports each missing sprite of a file.
            ASSERT_TRUE(text) << file;
            std::vector<std::string> sprites;
            spritesIn(nlohmann::json::parse(*text), sprites);
            for (const std::string& s : sprites) EXPECT_TRUE(Art::exists(s)) << file << " names " << s;
        }
}

TEST(ArtCoverage, SkeletonSkinsCardPortraitsAndChestsHaveArt) {
    for (const std::string& file : Assets::list("skeletons", ".json")) {
        // Cuts the five characters of ".json", because load takes the bare name: "bat.json" has 8
        // characters and becomes "bat".
        auto data = engine::SkeletonData::load(file.substr(0, file.size() - 5));
        ASSERT_TRUE(data) << file;
        for (const std::string& s : data->spriteNames()) EXPECT_TRUE(Art::exists(s)) << file << " names " << s;
    }
    // The bound is inclusive: 54 is the last card kind.
    for (int k = 0; k <= 54; ++k) {
        const char* portrait = UnitCatalogue::find(static_cast<EnemyType>(k)).portrait;
        EXPECT_TRUE(Art::exists(portrait)) << "kind " << k << ": " << portrait;
    }
    // Values outside 0 to 54 must find art too. 999 is no listed kind, so it checks the row that
    // the lookup falls back to.
    for (EnemyType k : {EnemyType::Nun, EnemyType::COINS, EnemyType::GEMS, static_cast<EnemyType>(999)})
        EXPECT_TRUE(Art::exists(UnitCatalogue::find(k).portrait)) << UnitCatalogue::find(k).portrait;
    // The array is sized by CHEST_TYPE_COUNT, so more names than chest types would not compile.
    // Each name gets the prefix below, as in "chest_Wood".
    const char* chests[CHEST_TYPE_COUNT] = {"Wood", "SapphireCrown", "Silver", "Gold", "Magical", "SkullGiant",
                                            "DimondMegaLightning", "Legendary", "Epic", "Lightning", "RubyFortune"};
    for (const char* c : chests) EXPECT_TRUE(Art::exists(std::string("chest_") + c)) << c;
}

TEST(ArtCoverage, EveryArtFileIsSmallAndGivesItsSize) {
    auto files = Assets::list("art", ".svg");
    // Without a minimum count, an empty or misplaced folder would let the loop pass with nothing
    // checked.
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        auto text = Assets::readText("art/" + file);
        ASSERT_TRUE(text) << file;
        // The limit is strict: 40 * 1024 = 40960 bytes already fails.
        EXPECT_LT(text->size(), 40u * 1024) << file << " is not small";
        EXPECT_TRUE(Art::parseInfo(*text)) << file << " gives no size";
        // The rasteriser knows neither text nor images inside the art.
        EXPECT_EQ(text->find("<text"), std::string::npos) << file;
        EXPECT_EQ(text->find("<image"), std::string::npos) << file;
    }
}

}  // namespace
