// The auto-player, a sensible player with the level's own deck, wins campaign levels headless. The
// quick set here is a few levels on a few seeds; KR_SIM_LEVELS="0 1 2 ..." and KR_SIM_SEEDS="1 2 3"
// pick others, and the full sweep of every level runs in kolvane-bench (BM_CampaignSweep).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "AutoPlayer.h"
#include "battle/WaveScripts.h"

namespace {

std::vector<int> fromEnv(const char* name, std::vector<int> fallback) {
    const char* env = std::getenv(name);
    if (!env) return fallback;
    std::vector<int> out;
    std::istringstream in(env);
    for (int v; in >> v;) out.push_back(v);
    return out;
}

// Each level is won on at least one seed in three.
TEST(WinnabilityTest, TheAutoPlayerWinsEachLevelOnSomeSeed) {
    WaveScripts::ensureLoaded();
    for (int level : fromEnv("KR_SIM_LEVELS", {1, 2, 3})) {
        int wins = 0;
        std::ostringstream runs;
        for (int seed : fromEnv("KR_SIM_SEEDS", {1, 2, 3})) {
            auto r = CampaignSim::play(level, false, static_cast<uint32_t>(seed));
            wins += r.won;
            runs << " seed " << seed << ": " << (r.won ? "won" : r.finished ? "lost" : "no result") << " crowns "
                 << r.crowns << "-" << r.enemyCrowns << " at " << r.seconds << " s, hero low " << r.heroLow << ";";
        }
        std::cout << "level-" << level << runs.str() << "\n";
        EXPECT_GE(wins, 1) << "level-" << level << " never won:" << runs.str();
    }
}

}  // namespace
