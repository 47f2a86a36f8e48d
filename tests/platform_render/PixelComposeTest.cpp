#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/PixelCompose.h"

using namespace engine::pixels;

namespace {

constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, Clear = 0;

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
    Argb view() { return {px.data(), w, h, w}; }
    ConstArgb cview() const { return {px.data(), w, h, w}; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// A 2 x 2 source: red, green on top; blue, clear below.
Picture quad() {
    Picture p(2, 2);
    p.px = {Red, Green, Blue, Clear};
    return p;
}

int channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

}  // namespace

// Where each source texel lands under the placements the renderer makes: plain, scaled, mirrored,
// turned a quarter, and partly off the canvas (the rest must not be written past its edges).
TEST(PixelCompose, PlacesTexelsWhereThePlacementSays) {
    struct Case {
        const char* name;
        Placement at;
        std::vector<std::pair<std::pair<int, int>, uint32_t>> expect;  // canvas pixel -> colour
    };
    const std::vector<Case> cases = {
        {"plain", {1, 1, 1, 0, 0, 1}, {{{1, 1}, Red}, {{2, 1}, Green}, {{1, 2}, Blue}, {{2, 2}, Clear}, {{0, 0}, Clear}}},
        {"doubled", {0, 0, 2, 0, 0, 2}, {{{0, 0}, Red}, {{1, 1}, Red}, {{3, 0}, Green}, {{0, 3}, Blue}, {{3, 3}, Clear}}},
        {"mirrored", {2, 0, -1, 0, 0, 1}, {{{1, 0}, Red}, {{0, 0}, Green}, {{1, 1}, Blue}, {{2, 0}, Clear}}},
        // u runs down the canvas, v to the left: the top row becomes the right column.
        {"quarter turn", {2, 0, 0, 1, -1, 0}, {{{1, 0}, Red}, {{1, 1}, Green}, {{0, 0}, Blue}, {{0, 1}, Clear}}},
        {"off the edge", {-1, 3, 1, 0, 0, 1}, {{{0, 3}, Green}, {{0, 4}, Clear}}},
    };
    const Picture src = quad();
    for (const Case& c : cases) {
        Picture canvas(5, 5);
        EXPECT_TRUE(composeOver(canvas.view(), src.cview(), c.at, 255, 255, 255, 255)) << c.name;
        for (const auto& [xy, colour] : c.expect)
            EXPECT_EQ(canvas.at(xy.first, xy.second), colour) << c.name << " at " << xy.first << "," << xy.second;
    }
}

TEST(PixelCompose, ADegeneratePlacementDrawsNothing) {
    Picture canvas(4, 4);
    const Picture src = quad();
    EXPECT_FALSE(composeOver(canvas.view(), src.cview(), {0, 0, 1, 1, 2, 2}, 255, 255, 255, 255));
    EXPECT_FALSE(composeOver(canvas.view(), src.cview(), {0, 0, 1, 0, 0, 1}, 255, 255, 255, 0));
    for (uint32_t p : canvas.px) EXPECT_EQ(p, Clear);
}

// Two tinted, half transparent layers composed and made straight again give what blending them
// one after the other over the same colour would: the software renderer relies on it to draw a
// skeleton's parts as one picture.
TEST(PixelCompose, ComposedLayersBlendLikeLayersDrawnInTurn) {
    Picture canvas(1, 1);
    const Picture white(1, 1, 0xFFFFFFFF);
    const Picture halfBlue(1, 1, 0x800000FF);
    ASSERT_TRUE(composeOver(canvas.view(), white.cview(), {}, 255, 0, 0, 128));  // red at half
    ASSERT_TRUE(composeOver(canvas.view(), halfBlue.cview(), {}, 255, 255, 255, 255));
    unpremultiply(canvas.view());
    // In turn over black: red at 128/255, then blue at 128/255 over that.
    const double a1 = 128 / 255.0, a2 = 128 / 255.0;
    const double red = 255 * a1 * (1 - a2), blue = 255 * a2;
    const uint32_t p = canvas.at(0, 0);
    const double alpha = channel(p, 24) / 255.0;
    EXPECT_NEAR(alpha, a1 + a2 * (1 - a1), 0.01);
    // The straight colour blended over black.
    EXPECT_NEAR(channel(p, 16) * alpha, red, 2.5);
    EXPECT_NEAR(channel(p, 0) * alpha, blue, 2.5);
    EXPECT_NEAR(channel(p, 8), 0, 1);
}

TEST(PixelCompose, ModulateScalesEachChannelAsSdlDoes) {
    Picture p(2, 1);
    p.px = {0xFFFFFFFF, 0x80402010};
    modulate(p.view(), 255, 128, 0, 128);
    EXPECT_EQ(p.at(0, 0), 0x80FF8000u);
    // 0x80 * 128 / 255 = 64, 0x40 stays, 0x20 * 128 / 255 = 16, 0x10 * 0 = 0; truncated.
    EXPECT_EQ(p.at(1, 0), 0x40401000u);
}

// Laying a premultiplied picture: opaque pixels replace, clear ones keep, the rest blend; the same
// whether a row goes four pixels at a time or one by one, and whether its flat rows are known.
TEST(PixelCompose, OverBlendsEveryKindOfPixelAlike) {
    const std::vector<uint32_t> row = {0xFF102030, 0x00000000, 0x80402000, 0x40000040, 0xFFFFFFFF, 0x80800000, 0x10101010};
    const int n = static_cast<int>(row.size());
    Picture src(n, 3), dst(n, 3, 0xFF204080);
    for (int y = 0; y < 2; ++y) std::copy(row.begin(), row.end(), src.px.begin() + y * n);
    std::fill(src.px.begin() + 2 * n, src.px.end(), 0x80402000);  // a flat row
    Picture plain = dst;
    over(plain.view(), src.cview());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < n; ++x) {
            const uint32_t s = src.at(x, y), d = dst.at(x, y), inv = 255 - (s >> 24);
            for (int shift : {0, 8, 16, 24}) {
                const int expect = std::min(255, channel(s, shift) + static_cast<int>(std::lround(channel(d, shift) * inv / 255.0)));
                EXPECT_NEAR(channel(plain.at(x, y), shift), expect, 1) << x << "," << y << " shift " << shift;
            }
        }
    std::vector<uint8_t> flat;
    std::vector<uint32_t> colours;
    flatRows(src.cview(), flat, colours);
    EXPECT_EQ(flat, (std::vector<uint8_t>{0, 0, 1}));
    Picture byRows = dst;
    over(byRows.view(), src.cview(), 0, flat, colours);
    EXPECT_EQ(byRows.px, plain.px);
    uint32_t one = 0;
    EXPECT_FALSE(uniform(src.cview(), one));
    Picture flatOnly = dst;
    overColour(flatOnly.view(), 0x80402000);
    for (int x = 0; x < n; ++x) EXPECT_EQ(flatOnly.at(x, 0), plain.at(0, 2));
}
