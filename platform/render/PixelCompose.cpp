#include "platform/render/PixelCompose.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::pixels {

namespace {

// x * y / 255, rounded.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The x range [from, to) of a row where lo <= f0 + k * x < hi.
void narrow(float f0, float k, float lo, float hi, float& from, float& to) {
    if (std::fabs(k) < 1e-12f) {
        if (f0 < lo || f0 >= hi) to = from;
        return;
    }
    float a = (lo - f0) / k, b = (hi - f0) / k;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

void modulate(Argb img, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (r == 255 && g == 255 && b == 255 && a == 255) return;
    for (int y = 0; y < img.h; ++y) {
        uint32_t* row = img.px + static_cast<std::ptrdiff_t>(y) * img.pitch;
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = row[x];
            uint32_t pa = (p >> 24) * a / 255, pr = ((p >> 16) & 0xFF) * r / 255;
            uint32_t pg = ((p >> 8) & 0xFF) * g / 255, pb = (p & 0xFF) * b / 255;
            row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
}

bool composeOver(Argb canvas, ConstArgb src, const Placement& at, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const float det = at.dux * at.dvy - at.duy * at.dvx;
    if (std::fabs(det) < 1e-9f || src.w <= 0 || src.h <= 0 || a == 0) return false;
    // Canvas offset from the origin to texel coordinates.
    const float iu_x = at.dvy / det, iu_y = -at.dvx / det, iv_x = -at.duy / det, iv_y = at.dux / det;
    const float W = static_cast<float>(src.w), H = static_cast<float>(src.h);
    const float cx[4] = {at.ox, at.ox + at.dux * W, at.ox + at.dvx * H, at.ox + at.dux * W + at.dvx * H};
    const float cy[4] = {at.oy, at.oy + at.duy * W, at.oy + at.dvy * H, at.oy + at.duy * W + at.dvy * H};
    const int y0 = std::max(0, static_cast<int>(std::floor(*std::min_element(cy, cy + 4))));
    const int y1 = std::min(canvas.h, static_cast<int>(std::ceil(*std::max_element(cy, cy + 4))));
    const int xMin = std::max(0, static_cast<int>(std::floor(*std::min_element(cx, cx + 4))));
    const int xMax = std::min(canvas.w, static_cast<int>(std::ceil(*std::max_element(cx, cx + 4))));
    const bool plain = r == 255 && g == 255 && b == 255 && a == 255;
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - at.oy;
        // Texel coordinates at the centre of pixel 0 of this row; each pixel right adds (iu_x, iv_x).
        const float dx0 = 0.5f - at.ox;
        const float u0 = iu_x * dx0 + iu_y * dy, v0 = iv_x * dx0 + iv_y * dy;
        float from = static_cast<float>(xMin), to = static_cast<float>(xMax);
        narrow(u0, iu_x, 0, W, from, to);
        narrow(v0, iv_x, 0, H, from, to);
        const int xs = std::max(xMin, static_cast<int>(std::ceil(from - 1e-4f)));
        const int xe = std::min(xMax, static_cast<int>(std::ceil(to - 1e-4f)));
        uint32_t* out = canvas.px + static_cast<std::ptrdiff_t>(y) * canvas.pitch;
        for (int x = xs; x < xe; ++x) {
            const float fx = static_cast<float>(x);
            const int tu = std::clamp(static_cast<int>(u0 + iu_x * fx), 0, src.w - 1);
            const int tv = std::clamp(static_cast<int>(v0 + iv_x * fx), 0, src.h - 1);
            const uint32_t s = src.px[static_cast<std::ptrdiff_t>(tv) * src.pitch + tu];
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
            if (!plain) {
                sa = mul255(sa, a);
                sr = mul255(sr, r), sg = mul255(sg, g), sb = mul255(sb, b);
            }
            if (sa == 255) {
                out[x] = 0xFF000000u | sr << 16 | sg << 8 | sb;
                continue;
            }
            if (sa == 0) continue;
            const uint32_t d = out[x], inv = 255 - sa;
            const uint32_t oa = sa + mul255(d >> 24, inv);
            const uint32_t orr = mul255(sr, sa) + mul255((d >> 16) & 0xFF, inv);
            const uint32_t og = mul255(sg, sa) + mul255((d >> 8) & 0xFF, inv);
            const uint32_t ob = mul255(sb, sa) + mul255(d & 0xFF, inv);
            out[x] = std::min(oa, 255u) << 24 | std::min(orr, 255u) << 16 | std::min(og, 255u) << 8 | std::min(ob, 255u);
        }
    }
    return true;
}

void unpremultiply(Argb canvas) {
    for (int y = 0; y < canvas.h; ++y) {
        uint32_t* row = canvas.px + static_cast<std::ptrdiff_t>(y) * canvas.pitch;
        for (int x = 0; x < canvas.w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            if (a == 255 || a == 0) continue;
            auto un = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
            row[x] = a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
        }
    }
}

}  // namespace engine::pixels
