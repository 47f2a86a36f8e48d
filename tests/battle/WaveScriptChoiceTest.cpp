// Which wave script a battle gets: the bot entry from the player's record of bot matches, and the
// easy twin of a campaign level after a loss.
#include "CampaignFixture.h"

#include <set>

#include "battle/OfflineWaveCreator.h"
#include "platform/engine/Random.h"

namespace {

TEST_F(CampaignTest, BotEntriesFollowTheMatchCountThenTheLastResult) {
    // A fresh record: the first ten bot matches play entries 0 to 9 in turn.
    for (int match = 1; match <= 10; ++match) EXPECT_EQ(OfflineLevels::SetLevelOnlineCalculated(), match - 1) << match;
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_ONLINE_LEVEL_PLAY", 0), 10) << "the stored count stops at 10";
    struct Case {
        int lastWin;  // the stored flag; a draw is stored as a win
        int lo, hi;
    };
    for (const Case c : {Case{1, 20, 28}, Case{0, 10, 18}}) {
        engine::Prefs::setInt("IS_LAST_MATCH_WIN", c.lastWin);
        std::set<int> seen;
        for (int seed = 1; seed <= 60; ++seed) {
            engine::Random::seed(seed);
            const int entry = OfflineLevels::SetLevelOnlineCalculated();
            EXPECT_GE(entry, c.lo);
            EXPECT_LE(entry, c.hi);
            seen.insert(entry);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << "last win " << c.lastWin;
        EXPECT_EQ(*seen.rbegin(), c.hi) << "last win " << c.lastWin;
        EXPECT_EQ(engine::Prefs::getInt("COUNTER_ONLINE_LEVEL_PLAY", 0), 10);
    }
}

TEST_F(CampaignTest, ALossGivesTheEasyTwinOfOnlyItsSixLevels) {
    const std::set<int> twins = {3, 7, 12, 13, 17, 23};
    auto scriptOf = [](int level) { return OfflineWaveCreator::GetOfflineLevels(level); };
    for (const bool afterALoss : {false, true}) {
        OfflineLevels::SetCOUNTER_PLAY_DEFICALT_LEVEL(true);
        if (afterALoss) OfflineLevels::SetCOUNTER_PLAY_DEFICALT_LEVEL(false);
        for (int level = 0; level <= 54; ++level) {
            const bool easy = afterALoss && twins.count(level);
            const std::string name = "level-" + std::to_string(level) + (easy ? "-easy" : "");
            const auto* want = WaveScripts::find(name);
            ASSERT_NE(want, nullptr) << name;
            EXPECT_EQ(scriptOf(level), *want) << "level " << level << (afterALoss ? " after a loss" : " fresh");
        }
    }
}

}  // namespace
