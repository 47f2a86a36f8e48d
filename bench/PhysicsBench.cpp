// Physics cost of a lane full of kinematic units: each unit makes a box cast and a ray every step.
// Reports steps per second and "vs_bare", the time per step over that of the same lane run straight
// on Box2D without our layer (BareLane).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BareLane.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace engine;

struct LaneUnit : Component {
    int mask = 0;
    int hits = 0;
    void fixedUpdate() override {
        auto* rb = getComponent<Rigidbody2D>();
        Vec2 p = rb->position();
        float dir = rb->velocity().x >= 0 ? 1.0f : -1.0f;
        if (Physics2D::boxCast({p.x + dir * 0.6f, p.y}, {0.5f, 0.5f}, 0, {dir, 0}, 0, mask)) ++hits;
        Physics2D::raycast(p, {dir, 0}, 3, mask);
        if (std::fabs(p.x) > 40) rb->setVelocity({-40 * dir / std::fabs(p.x) * 1.5f, 0});
    }
};

void buildLane(int n) {
    Engine::reset();
    Engine::setHeadless(true);
    log::setStderr(false);
    auto* ground = GameObject::create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider2D>()->size = {200, 1};
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::create("Unit");
        go->layer = 8 + i % 2;
        go->transform().setPosition({-40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(n), 0.5f, 0});
        go->addComponent<BoxCollider2D>()->size = {0.5f, 1};
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setBodyType(RigidbodyType2D::Kinematic);
        rb->setVelocity({i % 2 ? -1.5f : 1.5f, 0});
        go->addComponent<LaneUnit>()->mask = 1 << (9 - i % 2);
    }
    Engine::frame(Time::FixedStep);
}

double bareSecondsPerStep(int n, int64_t steps) {
    BareLane lane(n);
    auto t0 = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < steps; ++i) lane.step();
    benchmark::DoNotOptimize(lane.hits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / static_cast<double>(steps);
}

void BM_PhysicsLane(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    buildLane(n);
    Physics2D::setAutoSyncTransforms(state.range(1) != 0);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::frame(Time::FixedStep);
    double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                  static_cast<double>(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["vs_bare"] = ours / bareSecondsPerStep(n, std::max<int64_t>(state.iterations(), 200));
    Physics2D::setAutoSyncTransforms(true);
    Engine::reset();
}
// Second argument: transform writes picked up before every query (1, the default) or only per step (0).
BENCHMARK(BM_PhysicsLane)->Args({100, 1})->Args({300, 1})->Args({100, 0})->Args({300, 0})->Unit(benchmark::kMicrosecond);

void BM_BareBox2DLane(benchmark::State& state) {
    BareLane lane(static_cast<int>(state.range(0)));
    for (auto _ : state) lane.step();
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DLane)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
