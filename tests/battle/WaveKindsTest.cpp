// The computer's side never deploys the kinds whose behaviour needs a player (the dwarf pit, the
// three huts and the cupid horde: offline a computer-side hut never releases, and their children
// keep their template's side): no shipped script sends one, and a script that did is refused.
#include <gtest/gtest.h>

#include "battle/WaveScripts.h"
#include "core/EnemyType.h"
#include "platform/assets/Assets.h"

namespace {

constexpr EnemyType kPlayerOnly[] = {EnemyType::DWARF_PIT, EnemyType::HUT_SMALL_BOMB_BALLOONS, EnemyType::HUT_SOLDIER,
                                     EnemyType::DWARF_HUT, EnemyType::CUPID_HORDE};

TEST(WaveKindsTest, NoScriptOrBotTableSendsAKindThatNeedsAPlayer) {
    WaveScripts::clear();
    std::string error;
    auto text = engine::Assets::readText("stats/wave-scripts.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(WaveScripts::loadText(*text, "wave-scripts.json", error)) << error;
    for (const auto& [name, script] : WaveScripts::all())
        for (const WaveScripts::Row& r : script)
            for (EnemyType k : kPlayerOnly) EXPECT_NE(static_cast<int>(r[0]), toInt(k)) << name;
    for (EnemyType k : kPlayerOnly) {
        SCOPED_TRACE(toInt(k));
        EXPECT_FALSE(WaveScripts::botKind(toInt(k)));
        std::string why;
        EXPECT_EQ(WaveScripts::checkRow({static_cast<float>(toInt(k)), 2, 1}, why), 0);
        EXPECT_NE(why.find("is not a wave kind"), std::string::npos) << why;
    }
    WaveScripts::clear();
}

}  // namespace
