// Physics cost of a lane full of units, side by side with the same work run straight on Box2D
// (BareLane): 9,000 steps each, timed in turn. Reports both times, "ratio" (ours over bare) and the
// hit counts of both sides, which must agree: the run is failed when they do not, since a time
// measured for different work compares nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BareLane.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr float UnitY = LaneWork::UnitHeight / 2;

// One component drives every unit, so the engine's per-object passes stay out of the figure.
struct LaneDriver : Component {
    struct Unit {
        Transform* t;
        float x, dir;
        int mask;
    };
    std::vector<Unit> units;
    std::vector<RaycastHit2D> hits;
    LaneCounts counts;

    void fixedUpdate() override {
        for (Unit& u : units) {
            counts.boxHits += static_cast<long>(Physics2D::boxCastAll({u.x + u.dir * LaneWork::BoxAhead, UnitY},
                                                                      {LaneWork::BoxWidth, LaneWork::BoxHeight}, 0,
                                                                      {u.dir, 0}, 0, u.mask, hits));
            if (Physics2D::raycast({u.x + u.dir * LaneWork::RayAhead, UnitY}, {u.dir, 0}, LaneWork::RayLength, u.mask))
                ++counts.rayHits;
            LaneWork::walk(u.x, u.dir);
            u.t->setPosition({u.x, UnitY, 0});
        }
    }
};

LaneDriver* buildLane(int n) {
    Engine::reset();
    Engine::setHeadless(true);
    log::setStderr(false);
    auto* ground = GameObject::create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider2D>()->setSize({200, 1});
    auto* driver = GameObject::create("Lane")->addComponent<LaneDriver>();
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::create("Unit");
        go->setLayer(LaneWork::SideLayer[LaneWork::side(i)]);
        float x = LaneWork::startX(i, n);
        go->transform().setPosition({x, UnitY, 0});
        go->addComponent<BoxCollider2D>()->setSize({LaneWork::UnitWidth, LaneWork::UnitHeight});
        go->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        driver->units.push_back({&go->transform(), x, LaneWork::startDir(i), LaneWork::enemyMask(i)});
    }
    return driver;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Run {
    double seconds;
    LaneCounts counts;
};

Run runOurs(int n) {
    LaneDriver* driver = buildLane(n);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < LaneWork::Steps; ++i) Engine::frame(Time::FixedStep);
    Run r{seconds(t0), driver->counts};
    Engine::reset();
    return r;
}

Run runBare(int n) {
    BareLane lane(n);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < LaneWork::Steps; ++i) lane.step();
    return {seconds(t0), lane.counts()};
}

void BM_PhysicsVsBareLane(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Run ours{}, bare{};
    for (auto _ : state) {
        // Taken in turn, best of three each, so a busy machine weighs on both sides alike.
        ours.seconds = bare.seconds = 1e30;
        for (int round = 0; round < 3; ++round) {
            Run b = runBare(n);
            Run o = runOurs(n);
            if (b.seconds < bare.seconds) bare = b;
            if (o.seconds < ours.seconds) ours = o;
        }
    }
    state.counters["ours_ms"] = ours.seconds * 1000;
    state.counters["bare_ms"] = bare.seconds * 1000;
    state.counters["ratio"] = ours.seconds / bare.seconds;
    state.counters["box_hits"] = static_cast<double>(ours.counts.boxHits);
    state.counters["box_hits_bare"] = static_cast<double>(bare.counts.boxHits);
    state.counters["ray_hits"] = static_cast<double>(ours.counts.rayHits);
    state.counters["ray_hits_bare"] = static_cast<double>(bare.counts.rayHits);
    if (ours.counts.boxHits != bare.counts.boxHits || ours.counts.rayHits != bare.counts.rayHits) {
        std::string why = "hit counts differ: box " + std::to_string(ours.counts.boxHits) + " vs bare " +
                          std::to_string(bare.counts.boxHits) + ", ray " + std::to_string(ours.counts.rayHits) +
                          " vs bare " + std::to_string(bare.counts.rayHits);
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_PhysicsVsBareLane)->Arg(40)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
