#include "platform/engine/Random.h"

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

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(gen()));
}

float Random::range(float minInclusive, float maxInclusive) { return unitFloat(gen(), minInclusive, maxInclusive); }

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
