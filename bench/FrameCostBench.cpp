// What a drawn frame costs with SDL's software renderer in an offscreen 1280 x 720 window: the home
// screen, and a bot battle with at least 30 units on the lane. Reports milliseconds per frame (the
// game's step and the drawing together), the share of each drawing pass in it, what 60 frames a
// second of it take of one core, and whether it meets the 5 ms goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "BotBattleBoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SdlRenderer.h"

namespace {

// A frame of either screen should take less than this with the software renderer.
constexpr double GoalMs = 5;

std::unique_ptr<engine::SdlRenderer> softwareWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    return engine::SdlRenderer::create({1280, 720, "bench"});
}

// Times frames of whatever the game shows now; `between` runs before each frame (a card to play).
template <class Between>
void timeFrames(benchmark::State& state, engine::SdlRenderer& r, Between between) {
    double layout = 0, world = 0, ui = 0, present = 0, total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        between(n);
        auto t0 = std::chrono::steady_clock::now();
        engine::Engine::frame(engine::Time::FixedStep);
        r.render();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        auto p = r.lastPassTimes();
        layout += p.layout, world += p.world, ui += p.ui, present += p.present;
        ++n;
    }
    if (n == 0 || total <= 0) return;
    const double ms = total * 1000 / static_cast<double>(n);
    state.counters["ms_per_frame"] = ms;
    // What 60 frames a second of this would take of one core, and the goal it is held to.
    state.counters["cores_at_60_fps"] = ms * 60 / 1000;
    state.SetLabel(ms < GoalMs ? "under the 5 ms goal" : "OVER the 5 ms goal");
    state.counters["share_game_step"] = (total - layout - world - ui - present) / total;
    state.counters["share_layout"] = layout / total;
    state.counters["share_world"] = world / total;
    state.counters["share_ui"] = ui / total;
    state.counters["share_present"] = present / total;
}

void BM_FrameHomeScreen(benchmark::State& state) {
    if (!bench::bootHome()) {
        state.SkipWithError("the home scene did not load");
        return;
    }
    auto r = softwareWindow();
    if (!r) {
        state.SkipWithError("no offscreen window");
        return;
    }
    // The home screen settles (its art rasterised) before the timing.
    for (int i = 0; i < 120; ++i) {
        engine::Engine::frame(engine::Time::FixedStep);
        r->render();
    }
    timeFrames(state, *r, [](int64_t) {});
    r.reset();
    engine::Engine::reset();
}
BENCHMARK(BM_FrameHomeScreen)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameBusyBattle(benchmark::State& state) {
    if (!bench::bootBotBattle()) {
        state.SkipWithError("the bot battle did not start");
        return;
    }
    auto r = softwareWindow();
    if (!r) {
        state.SkipWithError("no offscreen window");
        return;
    }
    // A card every 2.5 s until the lane holds 30 units.
    for (int step = 0; step < 6000 && bench::unitsOnLane() < 30; ++step) {
        if (step % 125 == 0) bench::playCard(step / 125);
        engine::Engine::frame(engine::Time::FixedStep);
        if (step % 25 == 0) r->render();
    }
    state.counters["units_on_lane"] = static_cast<double>(bench::unitsOnLane());
    timeFrames(state, *r, [](int64_t n) {
        if (n % 125 == 0) bench::playCard(static_cast<int>(n / 125));
    });
    r.reset();
    engine::Engine::reset();
}
BENCHMARK(BM_FrameBusyBattle)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
