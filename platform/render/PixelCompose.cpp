/*
 * Tints, places and blends 32-bit ARGB pictures row by row with integer sums per channel.
 * composeOver takes a straight-alpha source and writes premultiplied pixels, while over and
 * overColour need premultiplied input; premultiply and unpremultiply convert between the two
 * forms. Both of the latter blends go through overRow, which handles four pixels at a time where
 * SSE2 exists. flatRows scans a picture beforehand so that one form of over can lay its
 * single-coloured rows without reading them.
 */
#include "platform/render/PixelCompose.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

namespace {

// x * y / 255, rounded.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    // Replaces the division by 255 with shifts, the 128 doing the rounding. For 200 and 128, t is
    // 25728; adding t >> 8 = 100 gives 25828, and the last shift gives 100, as 25600 / 255 = 100.4
    // does.
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The x range [from, to) of a row where lo <= f0 + k * x < hi.
void narrow(float f0, float k, float lo, float hi, float& from, float& to) {
    // With almost no change along the row, f0 decides for all of it, and dividing by k would blow
    // up. Setting to to from makes the range empty.
    if (std::fabs(k) < 1e-12f) {
        if (f0 < lo || f0 >= hi) to = from;
        return;
    }
    float a = (lo - f0) / k, b = (hi - f0) / k;
    // A negative k, as in a mirrored picture, reaches hi first: f0 = 10, k = -2 and the range 0 to
    // 8 give a = 5 and b = 1, which swap into 1 to 5.
    if (a > b) std::swap(a, b);
    // from may end up beyond to when nothing overlaps; the caller's pixel loop then does not run.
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
            // These divisions truncate where mul255 rounds: 200 by 200 gives 156 here and 157
            // there.
            uint32_t pa = (p >> 24) * a / 255, pr = ((p >> 16) & 0xFF) * r / 255;
            uint32_t pg = ((p >> 8) & 0xFF) * g / 255, pb = (p & 0xFF) * b / 255;
            row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
}

bool composeOver(Argb canvas, ConstArgb src, const Placement& at, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The signed area one texel covers on the canvas. Near zero the picture collapses to a line
    // and the mapping cannot be inverted. An empty source or a zero tint alpha also returns false,
    // with the canvas untouched.
    const float det = at.dux * at.dvy - at.duy * at.dvx;
    if (std::fabs(det) < 1e-9f || src.w <= 0 || src.h <= 0 || a == 0) return false;
    // Canvas offset from the origin to texel coordinates.
    const float iu_x = at.dvy / det, iu_y = -at.dvx / det, iv_x = -at.duy / det, iv_y = at.dux / det;
    const float W = static_cast<float>(src.w), H = static_cast<float>(src.h);
    // The four placed corners give a bounding box for any rotation or mirroring; cut to the
    // canvas, it limits the rows and columns visited.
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
        // With dux = 2, dvy = 1, no skew and ox = 10, iu_x is 0.5 and u0 is -9.5 * 0.5 = -4.75.
        // Pixel 12 then has u = -4.75 + 6 = 1.25 and takes texel 1.
        const float u0 = iu_x * dx0 + iu_y * dy, v0 = iv_x * dx0 + iv_y * dy;
        float from = static_cast<float>(xMin), to = static_cast<float>(xMax);
        narrow(u0, iu_x, 0, W, from, to);
        narrow(v0, iv_x, 0, H, from, to);
        // Rounding both ends up turns the half-open range into whole pixels: 2.3 to 5.7 visits 3,
        // 4 and 5. The small tolerance absorbs float error just above a whole number.
        const int xs = std::max(xMin, static_cast<int>(std::ceil(from - 1e-4f)));
        const int xe = std::min(xMax, static_cast<int>(std::ceil(to - 1e-4f)));
        uint32_t* out = canvas.px + static_cast<std::ptrdiff_t>(y) * canvas.pitch;
        // Texel coordinates in 16.16 fixed point from here on.
        int64_t fu = static_cast<int64_t>(std::llround((u0 + iu_x * static_cast<float>(xs)) * 65536.0f));
        int64_t fv = static_cast<int64_t>(std::llround((v0 + iv_x * static_cast<float>(xs)) * 65536.0f));
        // 65536 stands for 1.0, so a step of 0.5 is 32768 and a shift right by 16 gives the texel
        // index.
        const int64_t stepU = std::llround(iu_x * 65536.0f), stepV = std::llround(iv_x * 65536.0f);
        const int64_t maxU = static_cast<int64_t>(src.w - 1), maxV = static_cast<int64_t>(src.h - 1);
        for (int x = xs; x < xe; ++x, fu += stepU, fv += stepV) {
            // Rounded steps add up along a row and the range ends have a tolerance, so an index
            // can slip past the edge; the clamp keeps the read inside the source.
            const int tu = static_cast<int>(std::clamp<int64_t>(fu >> 16, 0, maxU));
            const int tv = static_cast<int>(std::clamp<int64_t>(fv >> 16, 0, maxV));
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
            // Tinting can round a faint texel down to nothing: alpha 1 with a = 100 gives 0.
            if (sa == 0) continue;
            const uint32_t d = out[x], inv = 255 - sa;
            const uint32_t oa = sa + mul255(d >> 24, inv);
            // The source colour is still straight and is multiplied by sa here, while the
            // premultiplied canvas only fades by inv. Red 255 at sa 128 over red 100 gives 128 +
            // 50 = 178.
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
            // Opaque pixels are the same in both forms, and clear ones would divide by zero.
            if (a == 255 || a == 0) continue;
            // Adding a / 2 rounds to the nearest: 50 at alpha 100 gives (12750 + 50) / 100 = 128.
            // The cap holds a channel that exceeds its alpha.
            auto un = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
            row[x] = a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
        }
    }
}

void premultiply(Argb img) {
    for (int y = 0; y < img.h; ++y) {
        uint32_t* row = img.px + static_cast<std::ptrdiff_t>(y) * img.pitch;
        for (int x = 0; x < img.w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            // Alpha 0 is not skipped: the sum clears any leftover colour, so see-through pixels
            // compare equal in uniform and flatRows.
            if (a == 255) continue;
            row[x] = a << 24 | mul255((p >> 16) & 0xFF, a) << 16 | mul255((p >> 8) & 0xFF, a) << 8 | mul255(p & 0xFF, a);
        }
    }
}

namespace {

inline uint32_t overOne(uint32_t s, uint32_t d) {
    const uint32_t inv = 255 - (s >> 24);
    // The source is added as it stands and the target fades by inv. Without the cap, a source
    // channel larger than its alpha could carry into the neighbouring channel.
    auto ch = [&](int shift) { return std::min(255u, ((s >> shift) & 0xFF) + mul255((d >> shift) & 0xFF, inv)); };
    return ch(24) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
}

// Blends n premultiplied pixels of s onto d. For such pixels the SSE2 blocks and the single-pixel
// loop give equal results, so it does not matter where a row is split.
void overRow(uint32_t* d, const uint32_t* s, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), round = _mm_set1_epi16(128);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= n; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alpha = _mm_and_si128(sv, alphaMask);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
        // Each matching pixel sets four mask bits, so 0xFFFF means all four are opaque and can be
        // copied without reading the target.
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        // 255 - alpha in every 16-bit lane of its pixel.
        __m128i inv = _mm_sub_epi32(full, _mm_srli_epi32(sv, 24));
        // Alpha 55 gives 200 in the low half of its lane; copying it to the upper half and then
        // doubling each lane puts 200 beside all four channels of that pixel.
        inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
        const __m128i invLo = _mm_unpacklo_epi32(inv, inv), invHi = _mm_unpackhi_epi32(inv, inv);
        auto scale = [&](__m128i v, __m128i k) {
            // The same sum as mul255. Its largest value, 65025 + 128 + 254 = 65407, still fits an
            // unsigned 16-bit lane.
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, k), round);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        const __m128i lo = scale(_mm_unpacklo_epi8(dv, zero), invLo), hi = scale(_mm_unpackhi_epi8(dv, zero), invHi);
        // The saturating add does the work of the cap in overOne.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_adds_epu8(sv, _mm_packus_epi16(lo, hi)));
    }
#endif
    // Takes up to three pixels left over by the blocks, or the whole row without SSE2.
    for (; x < n; ++x) {
        const uint32_t a = s[x] >> 24;
        if (a == 255) d[x] = s[x];
        else if (a != 0) d[x] = overOne(s[x], d[x]);
    }
}

}  // namespace

void overColour(Argb dst, uint32_t colour) {
    const uint32_t a = colour >> 24;
    if (a == 0) return;
    std::vector<uint32_t> row;
    // One row of the colour serves as the source for every target row; an opaque colour is filled
    // in directly and needs none.
    if (a != 255) row.assign(static_cast<size_t>(std::max(0, dst.w)), colour);
    for (int y = 0; y < dst.h; ++y) {
        uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        if (a == 255) std::fill_n(d, dst.w, colour);
        else overRow(d, row.data(), dst.w);
    }
}

bool uniform(ConstArgb img, uint32_t& colour) {
    if (img.w <= 0 || img.h <= 0) return false;
    // colour is set before the scan, so after a mismatch it holds just the first pixel; use it
    // only when the result is true.
    colour = img.px[0];
    for (int y = 0; y < img.h; ++y) {
        const uint32_t* row = img.px + static_cast<std::ptrdiff_t>(y) * img.pitch;
        for (int x = 0; x < img.w; ++x)
            if (row[x] != colour) return false;
    }
    return true;
}

void flatRows(ConstArgb img, std::vector<uint8_t>& flat, std::vector<uint32_t>& colours) {
    // Both lists are reset to one entry a row, so the caller may reuse them between pictures.
    flat.assign(static_cast<size_t>(std::max(0, img.h)), 0);
    colours.assign(static_cast<size_t>(std::max(0, img.h)), 0);
    for (int y = 0; y < img.h; ++y) {
        const uint32_t* row = img.px + static_cast<std::ptrdiff_t>(y) * img.pitch;
        flat[y] = static_cast<uint8_t>(std::all_of(row, row + img.w, [c = row[0]](uint32_t p) { return p == c; }));
        colours[y] = img.w > 0 ? row[0] : 0;
    }
}

void opaqueRows(ConstArgb img, std::vector<uint8_t>& opaque) {
    opaque.assign(static_cast<size_t>(std::max(0, img.h)), 0);
    for (int y = 0; y < img.h; ++y) {
        const uint32_t* row = img.px + static_cast<std::ptrdiff_t>(y) * img.pitch;
        opaque[y] = static_cast<uint8_t>(std::all_of(row, row + img.w, [](uint32_t p) { return (p >> 24) == 255; }));
    }
}

void over(Argb dst, ConstArgb src, int firstRow, const std::vector<uint8_t>& flat, const std::vector<uint32_t>& colours) {
    const int w = std::min(dst.w, src.w), h = std::min(dst.h, src.h);
    std::vector<uint32_t> run;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        // firstRow is where src's top row stands in the two lists, so a strip of a picture can use
        // the whole picture's lists: with firstRow 10, row 3 looks up entry 13.
        const size_t row = static_cast<size_t>(firstRow + y);
        // Rows beyond the end of flat are blended from their pixels. colours needs an entry
        // wherever flat has one, as only flat's length is tested.
        if (row < flat.size() && flat[row]) {
            const uint32_t c = colours[row], a = c >> 24;
            if (a == 255) {
                std::fill_n(d, w, c);
            } else if (a != 0) {
                run.assign(static_cast<size_t>(w), c);
                overRow(d, run.data(), w);
            }
            continue;
        }
        overRow(d, src.px + static_cast<std::ptrdiff_t>(y) * src.pitch, w);
    }
}

void over(Argb dst, ConstArgb src) {
    // Only the area both pictures share is touched, lined up at their top left corners.
    const int w = std::min(dst.w, src.w), h = std::min(dst.h, src.h);
    for (int y = 0; y < h; ++y)
        overRow(dst.px + static_cast<std::ptrdiff_t>(y) * dst.pitch, src.px + static_cast<std::ptrdiff_t>(y) * src.pitch, w);
}

}  // namespace engine::pixels
