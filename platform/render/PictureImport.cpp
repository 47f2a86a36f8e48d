/*
 * Checks PNG bytes in rising order of cost and registers them as a sprite only once every check
 * has passed. The decoded surface serves just to prove the picture whole and to measure it; Art is
 * handed the PNG bytes themselves with that size.
 */
#include "platform/render/PictureImport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "platform/assets/Art.h"

namespace engine {

bool PictureImport::add(const std::string& sprite, const std::string& png, std::string* why) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    if (png.empty()) return fail("no bytes");
    // The size in the header first: a small file may declare a huge picture, which is never decoded.
    auto be32 = [&png](size_t at) {
        uint32_t v = 0;
        // PNG numbers are big-endian: bytes 0, 0, 2, 88 become 2 * 256 + 88 = 600. Without the
        // unsigned cast, bytes above 127 could turn negative and spoil the upper bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    // The length test keeps the reads of width at 16 and height at 20 inside the string.
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return fail("not a PNG image");
    if (be32(16) == 0 || be32(20) == 0 || be32(16) > MaxSide || be32(20) > MaxSide)
        return fail("picture of " + std::to_string(be32(16)) + "x" + std::to_string(be32(20)) + " pixels");
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) return fail("no memory stream");
    bool isPng = IMG_isPNG(rw) != 0;
    SDL_Surface* surf = isPng ? IMG_LoadPNG_RW(rw) : nullptr;
    SDL_RWclose(rw);
    if (!isPng) return fail("not a PNG image");
    if (!surf) return fail(std::string("PNG does not decode: ") + IMG_GetError());
    const int w = surf->w, h = surf->h;
    SDL_FreeSurface(surf);
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide)
        return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
    Art::setRuntimeImage(sprite, png, static_cast<float>(w), static_cast<float>(h));
    return true;
}

}  // namespace engine
