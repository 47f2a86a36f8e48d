#include "platform/engine/Random.h"

#include <atomic>
#include <chrono>

namespace engine {

uint64_t Random::seed_ = 5489u;

std::mt19937_64& Random::gen() {
    static std::mt19937_64 g(seed_);
    return g;
}

namespace {
constexpr uint64_t LooksSalt = 0x9e3779b97f4a7c15ull;

float unitFloat(std::mt19937_64& g, float lo, float hi) {
    if (hi <= lo) return lo;
    // 24 bits of the generator give every float step in [0, 1] with both ends reachable
    double u = static_cast<double>(g() >> 40) / static_cast<double>((1ull << 24) - 1);
    return static_cast<float>(lo + (hi - lo) * u);
}
}  // namespace

std::mt19937_64& Random::looks() {
    static std::mt19937_64 g(seed_ ^ LooksSalt);
    return g;
}

std::mt19937_64& Random::generator() { return gen(); }

void Random::seed(uint64_t s) {
    seed_ = s;
    gen().seed(s);
    looks().seed(s ^ LooksSalt);
}

float Random::lookRange(float minInclusive, float maxInclusive) { return unitFloat(looks(), minInclusive, maxInclusive); }

uint64_t Random::currentSeed() { return seed_; }

uint64_t Random::systemSeed() {
    // The counter keeps two calls in one clock tick apart where the device gives no entropy.
    static std::atomic<uint64_t> calls{0};
    std::random_device device;
    uint64_t s = (static_cast<uint64_t>(device()) << 32) ^ device();
    s ^= static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    s ^= (calls.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
    // splitmix64 finish, so close clock values give unrelated seeds
    s = (s ^ (s >> 30)) * 0xBF58476D1CE4E5B9ull;
    s = (s ^ (s >> 27)) * 0x94D049BB133111EBull;
    return s ^ (s >> 31);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(gen()));
}

float Random::range(float minInclusive, float maxInclusive) { return unitFloat(gen(), minInclusive, maxInclusive); }

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
