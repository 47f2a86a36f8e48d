#pragma once
// Pixel work the software renderer does itself on 32-bit ARGB pictures (alpha in the top byte).
// SDL's own software paths make and convert a whole temporary picture for every rotated, scaled or
// tinted copy, which costs far more than the pixels drawn; these do the same sums in one pass.
#include <cstdint>

namespace engine::pixels {

// A picture's rows; pitch counts pixels, not bytes.
struct Argb {
    uint32_t* px = nullptr;
    int w = 0, h = 0, pitch = 0;
};
struct ConstArgb {
    const uint32_t* px = nullptr;
    int w = 0, h = 0, pitch = 0;
};

// Each channel of a straight-alpha picture times mod / 255, as SDL's colour and alpha modulation.
void modulate(Argb img, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Where a source picture lands: its texel corner (0, 0) at `origin` and one texel along u or v
// moving by `du` or `dv`, in the canvas's pixels (y down).
struct Placement {
    float ox = 0, oy = 0;
    float dux = 1, duy = 0, dvx = 0, dvy = 1;
};

// Lays a straight-alpha picture, tinted, over a premultiplied canvas: each canvas pixel whose centre
// falls inside the placed picture takes its nearest texel. False when the placement is degenerate.
bool composeOver(Argb canvas, ConstArgb src, const Placement& at, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Turns a premultiplied canvas into straight alpha, ready to be blended.
void unpremultiply(Argb canvas);

}  // namespace engine::pixels
