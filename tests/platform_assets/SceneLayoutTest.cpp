// Scene files keep one layout (two-space indent, one value per line), so a change to a scene shows
// as the lines it touches.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"

TEST(SceneLayout, EverySceneFileIsInTheOneLayout) {
    auto files = engine::Assets::list("scenes", ".json");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f);
        auto text = engine::Assets::readText("scenes/" + f);
        ASSERT_TRUE(text);
        auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        EXPECT_TRUE(j.dump(2) + "\n" == *text) << "rewrite it as json.dumps(data, indent=2, ensure_ascii=False)";
    }
}
