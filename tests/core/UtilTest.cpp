/*
 * Pins the small core helpers to exact results: random whole numbers, joined strings and
 * checksums. The random tests seed the engine's generator first, because getRandom draws from that
 * shared state. The checksum tests compare with fixed values, once as a number and once as bytes.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/GenerateCheckSum.h"
#include "core/Util.h"
#include "platform/engine/Random.h"

TEST(UtilTest, GetRandomStaysInItsRange) {
    engine::Random::seed(7);
    // Equal bounds give the bound itself; otherwise the upper bound is left out, so (0, 1) can
    // only give 0 and (101, 1000) ends at 999.
    EXPECT_EQ(Util::getRandom(3, 3), 3);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Util::getRandom(0, 1), 0);
        int g = Util::getRandom(101, 1000);
        EXPECT_GE(g, 101);
        EXPECT_LE(g, 999);
        int n = Util::getRandom(-5, 5);
        EXPECT_GE(n, -5);
        EXPECT_LT(n, 5);
        ++seen[n];
    }
    EXPECT_EQ(seen.size(), 10u);  // every value from -5 to 4 comes up
    // Bounds in the wrong order give back the first one.
    EXPECT_EQ(Util::getRandom(9, 2), 9);
}

TEST(UtilTest, GetRandomFollowsTheSeed) {
    engine::Random::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Util::getRandom(0, 1000));
    // Seeding again with 42 restarts the sequence, so both lists must match draw for draw.
    engine::Random::seed(42);
    for (int i = 0; i < 20; ++i) b.push_back(Util::getRandom(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(UtilTest, AppendStringGivesIndependentTexts) {
    std::string first = Util::AppendString({"a", "b", "c"});
    std::string second = Util::AppendString("x", "y");
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(second, "xy");
    EXPECT_EQ(Util::AppendString("ab", 'c'), "abc");
}

TEST(GenerateCheckSumTest, KnownTexts) {
    EXPECT_EQ(GenerateCheckSum::ComputeChecksum("123456789"), 3421780262u);
    EXPECT_EQ(GenerateCheckSum::ComputeChecksum("abc"), 0x352441C2u);
    EXPECT_EQ(GenerateCheckSum::ComputeChecksum(""), 0u);
    const std::string text = "123456789";
    auto bytes = GenerateCheckSum::ComputeChecksumBytes(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // The same checksum as above, 3421780262 or 0xCBF43926, with its lowest byte first.
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0x26, 0x39, 0xF4, 0xCB}));
}
