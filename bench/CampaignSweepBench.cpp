// The campaign sweep: the auto-player plays every level (and each easy twin) on three seeds,
// headless, and the table of wins per level is printed. Filter it alone with
// --benchmark_filter=CampaignSweep; it takes minutes, not the seconds of the other benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "battle/WaveScripts.h"
#include "platform/assets/Assets.h"
#include "tests/battle/AutoPlayer.h"

namespace {

constexpr int Seeds = 3;

bool hasEasyTwin(int level) {
    for (const auto& v : WaveScripts::variants())
        if (v.level == level) return true;
    return false;
}

void BM_CampaignSweep(benchmark::State& state) {
    engine::Assets::setRoot(KR_ASSET_DIR);
    for (auto _ : state) {
        WaveScripts::ensureLoaded();
        int levelsWon = 0, scripts = 0;
        std::printf("| script | wins of %d | crowns per seed |\n|---|---|---|\n", Seeds);
        for (int level = 0; level <= 54; ++level)
            for (bool easy : {false, true}) {
                if (easy && !hasEasyTwin(level)) continue;
                int wins = 0;
                std::string crowns;
                for (int seed = 1; seed <= Seeds; ++seed) {
                    auto r = CampaignSim::play(level, easy, static_cast<uint32_t>(seed));
                    wins += r.won;
                    crowns += (crowns.empty() ? "" : ", ") + std::to_string(r.crowns) + "-" + std::to_string(r.enemyCrowns);
                }
                std::printf("| level-%d%s | %d | %s |\n", level, easy ? "-easy" : "", wins, crowns.c_str());
                std::fflush(stdout);
                ++scripts;
                levelsWon += wins > 0;
            }
        state.counters["scripts"] = scripts;
        state.counters["scripts_won"] = levelsWon;
    }
}
BENCHMARK(BM_CampaignSweep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
