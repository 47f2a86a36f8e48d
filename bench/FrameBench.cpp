// Cost of one engine frame with many live objects.
#include <benchmark/benchmark.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// Does almost no work per callback, so the time measured is mostly the engine's own handling of
// the objects.
class Ticker : public engine::Component {
public:
    void update() override { frames += 1; }
    void fixedUpdate() override { x += engine::Time::deltaTime(); }
    int frames = 0;
    float x = 0;
};

void BM_Frame1000Objects(benchmark::State& state) {
    engine::Engine::reset();
    engine::Engine::setHeadless(true);
    for (int i = 0; i < 1000; ++i) engine::GameObject::create("ticker")->addComponent<Ticker>();
    for (auto _ : state) engine::Engine::frame(engine::Time::FixedStep);
    // Removes the tickers so that they do not add to the frames of a benchmark run later in this
    // process.
    engine::Engine::reset();
}
BENCHMARK(BM_Frame1000Objects);

}  // namespace
