// The campaign sweep: the auto-player plays every level (and each easy twin) on three seeds,
// headless, and the table of wins per level is printed. Filter it alone with
// --benchmark_filter=CampaignSweep; it takes minutes, not the seconds of the other benchmarks.
// KR_SIM_LEVELS="9 10 11" and KR_SIM_SEEDS="1 2 3" narrow it, so several processes can share the levels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/WaveScripts.h"
#include "platform/assets/Assets.h"
#include "tests/battle/AutoPlayer.h"

namespace {

std::vector<int> fromEnv(const char* name, int first, int last) {
    std::vector<int> out;
    if (const char* env = std::getenv(name)) {
        std::istringstream in(env);
        for (int v; in >> v;) out.push_back(v);
    } else {
        for (int v = first; v <= last; ++v) out.push_back(v);
    }
    return out;
}

// Spans of about ten levels, each a step harder than the one before: their mean wins should not rise.
constexpr int SpanFirst[] = {1, 12, 24, 34, 44, 55};

void BM_CampaignSweep(benchmark::State& state) {
    engine::Assets::setRoot(KR_ASSET_DIR);
    for (auto _ : state) {
        WaveScripts::ensureLoaded();
        int levelsWon = 0, scripts = 0;
        double spanWins[5] = {};
        int spanScripts[5] = {};
        const auto seeds = fromEnv("KR_SIM_SEEDS", 1, 3);
        std::printf("| script | wins of %zu | crowns per seed, when settled |\n|---|---|---|\n", seeds.size());
        for (int level : fromEnv("KR_SIM_LEVELS", 0, 54))
            for (bool easy : {false, true}) {
                if (easy && !WaveScripts::hasEasyTwin(level)) continue;
                int wins = 0;
                std::string crowns;
                for (int seed : seeds) {
                    auto r = CampaignSim::play(level, easy, static_cast<uint32_t>(seed));
                    wins += r.won;
                    crowns += (crowns.empty() ? "" : ", ") + std::to_string(r.crowns) + "-" + std::to_string(r.enemyCrowns) +
                              " at " + std::to_string(static_cast<int>(r.seconds)) + " s";
                }
                std::printf("| level-%d%s | %d | %s |\n", level, easy ? "-easy" : "", wins, crowns.c_str());
                std::fflush(stdout);
                ++scripts;
                levelsWon += wins > 0;
                for (int s = 0; s < 5; ++s)
                    if (!easy && level >= SpanFirst[s] && level < SpanFirst[s + 1]) spanWins[s] += wins, ++spanScripts[s];
            }
        std::printf("\n| levels | mean wins of %zu |\n|---|---|\n", seeds.size());
        for (int s = 0; s < 5; ++s)
            if (spanScripts[s])
                std::printf("| %d-%d | %.2f |\n", SpanFirst[s], SpanFirst[s + 1] - 1, spanWins[s] / spanScripts[s]);
        state.counters["scripts"] = scripts;
        state.counters["scripts_won"] = levelsWon;
    }
}
BENCHMARK(BM_CampaignSweep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
