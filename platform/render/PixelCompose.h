#pragma once
// Pixel work the software renderer does itself on 32-bit ARGB pictures (alpha in the top byte).
// SDL's own software paths make and convert a whole temporary picture for every rotated, scaled or
// tinted copy, which costs far more than the pixels drawn; these do the same sums in one pass.
#include <cstdint>
#include <vector>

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

// Straight alpha to premultiplied, in place.
void premultiply(Argb img);

// Lays a premultiplied picture over another of the same size (dst's alpha is kept as SDL's blend
// keeps it); runs of opaque or clear pixels are copied or skipped whole.
void over(Argb dst, ConstArgb src);

// The same with one premultiplied colour for every source pixel (a flat panel, a shade).
void overColour(Argb dst, uint32_t colour);

// True when every pixel of the picture is the same, which is then in `colour`.
bool uniform(ConstArgb img, uint32_t& colour);

// Which rows of a picture are one colour (a sky's gradient, a panel's middle): `flat` gets one
// flag a row, `colours` that row's colour. Such rows are laid without reading the picture.
void flatRows(ConstArgb img, std::vector<uint8_t>& flat, std::vector<uint32_t>& colours);

// One flag a row: the row has no see-through pixel.
void opaqueRows(ConstArgb img, std::vector<uint8_t>& opaque);

// `over` for a picture whose flat rows are known.
void over(Argb dst, ConstArgb src, int firstRow, const std::vector<uint8_t>& flat, const std::vector<uint32_t>& colours);

}  // namespace engine::pixels
