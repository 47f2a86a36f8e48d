// A three-minute bot battle, headless: the player's side deploys from its hand by script (a card every
// two and a half seconds, round the four slots, from a deck of swarm cards), the computer's from bot entry 0.
// The heroes, crown towers and castles are made sturdy so that the battle runs its whole three
// minutes with the lane filling as a busy match does. Reports how many times faster than real time
// the 9,000 battle steps run, and the most units on the lane at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BotBattleBoot.h"
#include "core/GloalConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

using namespace bench;

constexpr int BattleSteps = 9000;
// A card every two and a half seconds, the bar topped up for it: the towers shoot back, so only a player
// who never runs dry keeps a busy match's 30 to 40 units on the lane.
constexpr int CardEverySteps = 125;

void BM_BotBattleThreeMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!bootBotBattle()) {
            state.SkipWithError("the bot battle did not start");
            break;
        }
        size_t busiest = 0;
        state.ResumeTiming();
        // Only the battle's own steps and taps count; the census of the lane is the bench's.
        std::chrono::steady_clock::duration battle{};
        for (int step = 0; step < BattleSteps; ++step) {
            auto t0 = std::chrono::steady_clock::now();
            if (step % CardEverySteps == 0) playCard(step / CardEverySteps);
            frames(1);
            battle += std::chrono::steady_clock::now() - t0;
            if (step % 50 == 0) busiest = std::max(busiest, unitsOnLane());
        }
        double wall = std::chrono::duration<double>(battle).count();
        state.counters["x_real_time"] = BattleSteps * engine::Time::FixedStep / wall;
        state.counters["busiest_lane"] = static_cast<double>(busiest);
        state.counters["decided"] = GloalConstants::isWinLoseOccured ? 1 : 0;
        state.PauseTiming();
        engine::Engine::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BotBattleThreeMinutes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
