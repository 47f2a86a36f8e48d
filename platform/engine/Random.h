#pragma once
// The one random source of the game. The game seeds it from the system at start, or from --seed so a
// run can be replayed; tests that never seed it get the fixed default. Looks (a shake's jolts) draw
// from a second stream seeded with it, so an effect never changes what the game draws.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // A fresh seed from the system (device entropy mixed with the clock); each call differs.
    static uint64_t systemSeed();
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends included.
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static std::mt19937_64& generator();
    // The looks' stream: a float in [minInclusive, maxInclusive].
    static float lookRange(float minInclusive, float maxInclusive);

private:
    static std::mt19937_64& gen();
    static std::mt19937_64& looks();
    static uint64_t seed_;
};

}  // namespace engine
