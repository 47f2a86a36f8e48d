#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/assets/Art.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawnTexts.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PixelCompose.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextWrap.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/SkeletonGraphic.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Sprite names come from data; keep them inside the sprites folder.
bool safeAssetName(const std::string& n) {
    return !n.empty() && n[0] != '/' && n.find("..") == std::string::npos && n.find('\\') == std::string::npos;
}

// Raster scales come in steps of a quarter octave, so a tween that grows a sprite re-rasterises it a
// few times, not every frame.
int scaleStep(float scale) { return static_cast<int>(std::ceil(std::log2(std::max(scale, 1e-4f)) * 4 - 1e-3f)); }
float stepScale(int step) { return std::exp2(static_cast<float>(step) / 4); }

// Missing art: a flat grey plate, never the sprite's name.
const Color NeutralFill{0.55f, 0.58f, 0.64f, 1};
const Color NeutralEdge{0.30f, 0.33f, 0.38f, 1};

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string fontPath;
    // One raster of a sprite's art at one scale step; tex is null when it could not be made.
    struct Raster {
        SDL_Texture* tex = nullptr;
        SDL_Surface* pixels = nullptr;  // ARGB8888, kept by the software renderer to draw from
        int w = 0, h = 0;
        float scale = 1;  // pixels per natural unit
        int64_t lastUsed = 0;
        int64_t id = 0;
    };
    int64_t nextRasterId = 0;
    // The software renderer: SDL's copies of scaled or tinted pictures make a temporary picture per
    // call, and its rotated copies and geometry cost ten times the pixels drawn. Pictures drawn at
    // the same size and tint two frames running are kept at that size, tinted; skeletons are posed
    // into one picture of their own.
    bool software = false;
    struct Fitted {
        SDL_Texture* tex = nullptr;
        SDL_Surface* surf = nullptr;  // premultiplied, laid on the window's surface directly
        std::optional<uint32_t> flat;  // or, when every pixel is the same, that one (premultiplied)
        std::vector<uint8_t> flatRows;  // the rows of surf that are one colour, and those colours
        std::vector<uint32_t> rowColours;
        std::vector<uint8_t> opaqueRows;  // the rows with no see-through pixel
        int64_t lastUsed = 0;
        int64_t pixels = 0;
    };
    using FitKey = std::tuple<int64_t, int, int, int, int, int, int, Uint32>;
    std::map<FitKey, Fitted> fitted;
    std::map<FitKey, int64_t> fitWanted;  // asked for but not kept yet: the frame it was last asked
    int64_t fittedPixels = 0;
    static constexpr int64_t FittedPixelBudget = 24 << 20;
    struct Scratch {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = -1;
    };
    std::vector<Scratch> scratch;
    std::vector<uint32_t> canvas;
    // While the world is drawn: for each screen row the last world item that covers it wholly with
    // opaque pixels, and the item being drawn; rows a later item covers are not laid.
    std::vector<int> coveredBy;
    int drawing = -1;
    std::map<std::pair<std::string, int>, Raster> rasters;
    std::map<std::string, std::string> svgTexts;
    double rasterSeconds = 0;  // time spent rasterising art, for the load-time log
    int rasterCount = 0;
    std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> fonts;
    struct Cached {
        SDL_Texture* tex;
        int w, h;
        int64_t lastUsed;
    };
    std::map<std::string, Cached> texts;
    std::string screenshotPath;
    // A text shot under way: its file names without extension, and the texts of the drawn frame.
    std::string textShotBase;
    std::optional<DrawnTexts> listing;
    bool hideTexts = false;
    int64_t frame = 0;
    SdlRenderer::PassTimes passTimes;
    int w = 0, h = 0;
    bool vsync = false;
    bool invisible = false;  // the video driver shows nothing (offscreen, dummy)
    bool drawUnseen = true;
    int refreshHz = 0;  // 0: the display did not say
    // A display that reports vsync may still not wait (a virtual X server, some drivers): the first
    // frames tell, and when they come much faster than the refresh the loop is paced instead.
    static constexpr int VsyncProbeFrames = 120;
    int vsyncProbed = 0;
    double vsyncProbeSeconds = 0;
    std::chrono::steady_clock::time_point lastPresent{};

    double refreshPeriod() const { return 1.0 / (refreshHz > 0 ? refreshHz : FallbackRefreshHz); }

    void probeVsync(std::chrono::steady_clock::time_point presented) {
        if (!vsync || vsyncProbed >= VsyncProbeFrames) return;
        if (vsyncProbed++ > 0) vsyncProbeSeconds += std::chrono::duration<double>(presented - lastPresent).count();
        lastPresent = presented;
        if (vsyncProbed < VsyncProbeFrames) return;
        if (vsyncProbeSeconds / (VsyncProbeFrames - 1) < 0.75 * refreshPeriod()) {
            vsync = false;
            log::info("vsync does not wait for the display here: frames are paced to " +
                      std::to_string(refreshHz > 0 ? refreshHz : FallbackRefreshHz) + " a second");
        }
    }

    bool minimised() const { return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

    ~Impl() {
        for (auto& [k, r] : rasters) {
            if (r.tex) SDL_DestroyTexture(r.tex);
            if (r.pixels) SDL_FreeSurface(r.pixels);
        }
        for (auto& [k, f] : fitted) {
            if (f.tex) SDL_DestroyTexture(f.tex);
            if (f.surf) SDL_FreeSurface(f.surf);
        }
        for (Scratch& s : scratch) SDL_DestroyTexture(s.tex);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Rect toSdl(Rect r) const {
        // Screen rects have y up from the bottom; SDL's run down from the top. Edges round to the
        // nearest pixel, so rects that share an edge tile without a doubled or missing line.
        int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
        int top = static_cast<int>(std::lround(static_cast<float>(h) - (r.y + r.h)));
        int bottom = static_cast<int>(std::lround(static_cast<float>(h) - r.y));
        return {x0, top, x1 - x0, bottom - top};
    }

    // The art of a sprite rasterised at (at least) scale pixels per natural unit; null, with the name
    // logged once, when the art lacks it.
    const Raster* raster(const std::string& name, float scale) {
        std::optional<Art::Info> info = Art::info(name);
        if (!info) {
            Art::reportMissing(name, "");
            return nullptr;
        }
        // Keep rasters within what a texture may hold.
        float most = 4096.0f / std::max(info->width, info->height);
        int step = scaleStep(std::min(scale, most));
        auto key = std::make_pair(name, step);
        auto it = rasters.find(key);
        if (it != rasters.end()) {
            it->second.lastUsed = frame;
            return it->second.tex ? &it->second : nullptr;
        }
        Raster r;
        r.id = ++nextRasterId;
        r.scale = stepScale(step);
        r.lastUsed = frame;
        Uint64 t0 = SDL_GetPerformanceCounter();
        SDL_Surface* surf = nullptr;
        if (const std::string* png = Art::runtimeImage(name)) {
            // A picture from the network: one bitmap at its own size, whatever the scale asked.
            SDL_RWops* rw = SDL_RWFromConstMem(png->data(), static_cast<int>(png->size()));
            surf = rw ? IMG_LoadPNG_RW(rw) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (surf) r.scale = static_cast<float>(surf->w) / std::max(1.0f, info->width);
        } else {
            auto text = svgTexts.find(name);
            if (text == svgTexts.end())
                text = svgTexts.emplace(name, Assets::readText(Art::file(name), 1u << 20).value_or("")).first;
            int width = std::max(1, static_cast<int>(std::ceil(info->width * r.scale)));
            SDL_RWops* rw = SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
            surf = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
            if (rw) SDL_RWclose(rw);
        }
        if (surf && software) {
            r.pixels = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
            if (r.pixels) {
                SDL_FreeSurface(surf);
                surf = r.pixels;
            }
        }
        if (surf) {
            r.tex = SDL_CreateTextureFromSurface(renderer, surf);
            r.w = surf->w;
            r.h = surf->h;
            if (surf != r.pixels) SDL_FreeSurface(surf);
        }
        rasterSeconds += static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency());
        ++rasterCount;
        if (!r.tex) log::warning("could not rasterise " + Art::file(name) + ": " + IMG_GetError());
        else SDL_SetTextureBlendMode(r.tex, SDL_BLENDMODE_BLEND);
        auto& stored = rasters[key] = r;
        return stored.tex ? &stored : nullptr;
    }

    void dropOldRasters() {
        for (auto it = rasters.begin(); it != rasters.end();) {
            if (frame - it->second.lastUsed > 600) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
                it = rasters.erase(it);
            } else {
                ++it;
            }
        }
    }

    TTF_Font* font(const std::string& name, int px, bool bold = false, int outline = 0) {
        px = std::clamp(px, 4, 400);
        auto key = std::make_tuple(name, px, bold, outline);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        std::string path = fontPath;
        bool boldFile = false;
        if (!name.empty() && safeAssetName(name) && Assets::exists("fonts/" + name + ".ttf")) {
            path = Assets::path("fonts/" + name + ".ttf");
        } else if (bold && fontPath == DefaultFont) {
            path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
            boldFile = true;
        }
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f && path != fontPath) {
            f = TTF_OpenFont(fontPath.c_str(), px);
            boldFile = false;
        }
        if (!f) log::warning("could not open font " + path + ": " + TTF_GetError());
        if (f && bold && !boldFile) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (f && outline > 0) TTF_SetFontOutline(f, outline);
        fonts[key] = f;
        return f;
    }

    // One line of white text, cached; colour comes from texture modulation.
    const Cached* line(TTF_Font* f, const std::string& fontKey, int px, const std::string& s) {
        if (s.empty() || !f) return nullptr;
        std::string key = fontKey + "\x1f" + std::to_string(px) + "\x1f" + s;
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
        Cached c{tex, surf->w, surf->h, frame};
        SDL_FreeSurface(surf);
        if (!tex) return nullptr;
        return &(texts[key] = c);
    }

    void dropOldTexts() {
        std::erase_if(layouts, [this](const auto& l) { return frame - l.second.lastUsed > 120; });
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > 120) {
                SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void fill(Rect r, Color c) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_Rect s = toSdl(r);
        SDL_RenderFillRect(renderer, &s);
    }

    void outline(Rect r, Color c) {
        SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_Rect s = toSdl(r);
        SDL_RenderDrawRect(renderer, &s);
    }

    // A text's lines at a width, kept while the text is drawn: measuring every word every frame
    // would cost more than drawing it.
    struct Layout {
        std::vector<std::string> lines;
        int64_t lastUsed = 0;
    };
    std::map<std::string, Layout> layouts;

    const std::vector<std::string>& layout(TTF_Font* f, const std::string& fontName, bool bold, int px, const std::string& text,
                                           int width, bool wrap) {
        std::string key = fontName + (bold ? "\x1e" : "") + "\x1f" + std::to_string(px) + "\x1f" +
                          std::to_string(wrap ? width : -1) + "\x1f" + text;
        auto it = layouts.find(key);
        if (it == layouts.end()) {
            auto measure = [f](const std::string& s) {
                int tw = 0, th = 0;
                TTF_SizeUTF8(f, s.c_str(), &tw, &th);
                return tw;
            };
            it = layouts.emplace(key, Layout{wrapText(text, width, wrap, measure), frame}).first;
        }
        it->second.lastUsed = frame;
        return it->second.lines;
    }

    // Draws text in a rect: word-wrapped (when asked), aligned, clipped by the caller's clip rect.
    // Returns the box its fill letters cover (not clipped).
    SDL_Rect drawText(const std::string& text, const std::string& fontName, int px, Color c, Rect r, TextAnchor align, bool wrap,
                  bool bold = false, Color rim = {0, 0, 0, 0}) {
        TTF_Font* f = font(fontName, px, bold);
        int rimPx = rim.a > 0 ? std::max(1, px / 14) : 0;
        TTF_Font* rimFont = rimPx ? font(fontName, px, bold, rimPx) : nullptr;
        SDL_Rect ink{0, 0, 0, 0};
        if (!f || text.empty()) return ink;
        const std::vector<std::string>& lines = layout(f, fontName, bold, px, text, static_cast<int>(r.w), wrap);
        int skip = TTF_FontLineSkip(f);
        float total = static_cast<float>(skip * static_cast<int>(lines.size()));
        float ax = anchorX(align), ay = anchorY(align);
        // Top of the block, in y-up screen coordinates.
        float top = r.y + r.h - (r.h - total) * (1 - ay);
        std::string key = fontName + (bold ? "\x1e" : "");
        for (size_t i = 0; i < lines.size(); ++i) {
            const Cached* t = line(f, key, px, lines[i]);
            if (!t) continue;
            float x = r.x + (r.w - static_cast<float>(t->w)) * ax;
            float yTop = top - static_cast<float>(skip) * static_cast<float>(i);
            SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(static_cast<float>(h) - yTop)), t->w, t->h};
            // The rim is the same line drawn with an outlined font, behind and offset by its width.
            if (const Cached* o = rimFont ? line(rimFont, key + "\x1d" + std::to_string(rimPx), px, lines[i]) : nullptr) {
                SDL_Rect od{dst.x - rimPx, dst.y - rimPx, o->w, o->h};
                SDL_SetTextureColorMod(o->tex, byte(rim.r), byte(rim.g), byte(rim.b));
                SDL_SetTextureAlphaMod(o->tex, byte(rim.a * c.a));
                SDL_SetTextureBlendMode(o->tex, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer, o->tex, nullptr, &od);
            }
            SDL_SetTextureColorMod(t->tex, byte(c.r), byte(c.g), byte(c.b));
            SDL_SetTextureAlphaMod(t->tex, byte(c.a));
            SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer, t->tex, nullptr, &dst);
            if (ink.w == 0) ink = dst;
            else SDL_UnionRect(&ink, &dst, &ink);
        }
        return ink;
    }

    // Stands in for missing art: a flat plate in the neutral grey (times the tint), no text.
    void neutralPlate(Rect r, Color tint) {
        Color fillC{NeutralFill.r * tint.r, NeutralFill.g * tint.g, NeutralFill.b * tint.b, tint.a};
        Color edgeC{NeutralEdge.r * tint.r, NeutralEdge.g * tint.g, NeutralEdge.b * tint.b, tint.a};
        float inset = std::clamp(std::min(r.w, r.h) * 0.08f, 1.0f, 4.0f);
        if (r.w <= 2 * inset || r.h <= 2 * inset) {
            fill(r, edgeC);
            return;
        }
        // Edge strips around the face, so a translucent plate stays even.
        fill({r.x, r.y, r.w, inset}, edgeC);
        fill({r.x, r.y + r.h - inset, r.w, inset}, edgeC);
        fill({r.x, r.y + inset, inset, r.h - 2 * inset}, edgeC);
        fill({r.x + r.w - inset, r.y + inset, inset, r.h - 2 * inset}, edgeC);
        fill({r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, fillC);
    }

    void tinted(SDL_Texture* tex, Color c) {
        SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(tex, byte(c.a));
    }

    // Copies part of a raster into dst, tinted. The software renderer keeps a picture drawn at the
    // same size and tint two frames running at that size, tinted (scaled as SDL scales it), so later
    // frames copy it unscaled; a picture that changes size every frame (a tween) is copied as before.
    void copy(const Raster& ras, const SDL_Rect& src, const SDL_Rect& dst, Color c) {
        const Uint8 cr = byte(c.r), cg = byte(c.g), cb = byte(c.b), ca = byte(c.a);
        const bool plain = cr == 255 && cg == 255 && cb == 255 && ca == 255;
        const bool sameSize = src.w == dst.w && src.h == dst.h;
        const int64_t px = static_cast<int64_t>(dst.w) * dst.h;
        const bool direct = directTarget() != nullptr;
        // Off the screen (a parallax layer's far copies): nothing to keep or draw.
        if (const SDL_Rect screen{0, 0, w, h}; software && !SDL_HasIntersection(&dst, &screen)) return;
        if (!software || !ras.pixels || (plain && sameSize && !direct) || px <= 0 || px > (4 << 20)) {
            tinted(ras.tex, c);
            SDL_RenderCopy(renderer, ras.tex, &src, &dst);
            return;
        }
        const FitKey key = fitKey(ras, src, dst, c);
        auto it = fitted.find(key);
        if (it == fitted.end()) {
            auto wanted = fitWanted.find(key);
            const bool again = wanted != fitWanted.end() && wanted->second >= frame - 1;
            if (again && fittedPixels + px <= FittedPixelBudget) it = fit(ras, src, dst, key, c);
            if (it == fitted.end()) {
                fitWanted[key] = frame;
                tinted(ras.tex, c);
                SDL_RenderCopy(renderer, ras.tex, &src, &dst);
                return;
            }
            fitWanted.erase(key);
        }
        it->second.lastUsed = frame;
        if (it->second.flat && layFlat(*it->second.flat, dst)) return;
        const Fitted& f = it->second;
        if (f.surf && layDirect(static_cast<const uint32_t*>(f.surf->pixels), f.surf->w, f.surf->h, f.surf->pitch / 4, dst.x, dst.y, &f)) return;
        if (f.tex) {
            SDL_RenderCopy(renderer, f.tex, nullptr, &dst);
            return;
        }
        tinted(ras.tex, c);
        SDL_RenderCopy(renderer, ras.tex, &src, &dst);
    }

    // The window's surface, which the software renderer draws into, when this renderer can lay
    // pictures on it itself.
    SDL_Surface* directTarget() const {
        if (!software) return nullptr;
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s || s->w != w || s->h != h || SDL_MUSTLOCK(s)) return nullptr;
        const Uint32 f = s->format->format;
        return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
    }

    // One premultiplied colour over dst on the window's surface, within the clip rect.
    bool layFlat(uint32_t colour, const SDL_Rect& dst) {
        SDL_Surface* t = directTarget();
        SDL_Rect vis{};
        if (!t || !visible(dst, vis)) return t != nullptr;
        const int tp = t->pitch / 4;
        uncoveredRows(vis, [&](int y0, int y1) {
            pixels::overColour({static_cast<uint32_t*>(t->pixels) + static_cast<std::ptrdiff_t>(y0) * tp + vis.x, vis.w, y1 - y0, tp}, colour);
        });
        return true;
    }

    // The part of box inside the screen and the clip rect, once SDL has drawn what it was asked
    // before; false when none.
    bool visible(const SDL_Rect& box, SDL_Rect& vis) {
        SDL_RenderFlush(renderer);
        SDL_Rect area{0, 0, w, h};
        if (SDL_RenderIsClipEnabled(renderer)) {
            SDL_Rect clip{};
            SDL_RenderGetClipRect(renderer, &clip);
            if (!SDL_IntersectRect(&area, &clip, &area)) return false;
        }
        return SDL_IntersectRect(&box, &area, &vis);
    }

    // Lays a premultiplied picture with its top left at (x, y) on the window's surface, within the
    // clip rect, once SDL has drawn what it was asked before. False when there is no such surface.
    bool layDirect(const uint32_t* px, int pw, int ph, int pitch, int x, int y, const Fitted* rows = nullptr) {
        SDL_Surface* t = directTarget();
        if (!t) return false;
        SDL_Rect vis{};
        if (!visible({x, y, pw, ph}, vis)) return true;
        const int tp = t->pitch / 4;
        uncoveredRows(vis, [&](int y0, int y1) {
            const pixels::Argb to{static_cast<uint32_t*>(t->pixels) + static_cast<std::ptrdiff_t>(y0) * tp + vis.x, vis.w, y1 - y0, tp};
            const pixels::ConstArgb from{px + static_cast<std::ptrdiff_t>(y0 - y) * pitch + (vis.x - x), vis.w, y1 - y0, pitch};
            if (rows) pixels::over(to, from, y0 - y, rows->flatRows, rows->rowColours);
            else pixels::over(to, from);
        });
        return true;
    }

    FitKey fitKey(const Raster& ras, const SDL_Rect& src, const SDL_Rect& dst, Color c) const {
        const Uint32 tint = static_cast<Uint32>(byte(c.a)) << 24 | static_cast<Uint32>(byte(c.r)) << 16 |
                            static_cast<Uint32>(byte(c.g)) << 8 | byte(c.b);
        return {ras.id, src.x, src.y, src.w, src.h, dst.w, dst.h, tint};
    }

    std::map<FitKey, Fitted>::iterator fit(const Raster& ras, const SDL_Rect& src, const SDL_Rect& dst, const FitKey& key, Color c) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surf) return fitted.end();
        SDL_Rect from = src;
        bool ok = src.w == dst.w && src.h == dst.h;
        if (ok) {
            SDL_SetSurfaceBlendMode(ras.pixels, SDL_BLENDMODE_NONE);
            ok = SDL_BlitSurface(ras.pixels, &from, surf, nullptr) == 0;
        } else {
            ok = SDL_SoftStretchLinear(ras.pixels, &from, surf, nullptr) == 0;
        }
        Fitted f;
        if (ok) {
            const pixels::Argb view{static_cast<uint32_t*>(surf->pixels), surf->w, surf->h, surf->pitch / 4};
            pixels::modulate(view, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            if (directTarget()) {
                pixels::premultiply(view);
                pixels::opaqueRows({view.px, view.w, view.h, view.pitch}, f.opaqueRows);
                if (uint32_t one = 0; pixels::uniform({view.px, view.w, view.h, view.pitch}, one)) {
                    f.flat = one;
                } else {
                    pixels::flatRows({view.px, view.w, view.h, view.pitch}, f.flatRows, f.rowColours);
                    f.surf = surf;
                    surf = nullptr;
                }
            } else if ((f.tex = SDL_CreateTextureFromSurface(renderer, surf))) {
                SDL_SetTextureBlendMode(f.tex, SDL_BLENDMODE_BLEND);
            }
        }
        if (surf) SDL_FreeSurface(surf);
        if (!f.tex && !f.surf && !f.flat) return fitted.end();
        f.lastUsed = frame;
        f.pixels = static_cast<int64_t>(dst.w) * dst.h;
        fittedPixels += f.pixels;
        return fitted.emplace(key, f).first;
    }

    void dropOldFitted() {
        for (auto it = fitted.begin(); it != fitted.end();) {
            if (frame - it->second.lastUsed > 60) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                if (it->second.surf) SDL_FreeSurface(it->second.surf);
                fittedPixels -= it->second.pixels;
                it = fitted.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(fitWanted, [this](const auto& w) { return w.second < frame - 1; });
        std::erase_if(scratch, [this](const Scratch& s) {
            if (frame - s.lastUsed <= 600) return false;
            SDL_DestroyTexture(s.tex);
            return true;
        });
    }

    // A streaming texture of at least w x h not yet drawn from this frame.
    Scratch* scratchTexture(int w, int h) {
        Scratch* best = nullptr;
        for (Scratch& s : scratch)
            if (s.lastUsed != frame && s.w >= w && s.h >= h && (!best || s.w * s.h < best->w * best->h)) best = &s;
        if (!best) {
            Scratch s;
            s.w = (w + 63) / 64 * 64;
            s.h = (h + 63) / 64 * 64;
            s.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.w, s.h);
            if (!s.tex) return nullptr;
            SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
            scratch.push_back(s);
            best = &scratch.back();
        }
        best->lastUsed = frame;
        return best;
    }

    // One picture placed on the screen (y down), for composing several into one copy.
    struct Placed {
        const Raster* ras;
        pixels::Placement at;
    };

    // The screen area the placed pictures cover, within the clip rect; empty when none shows.
    SDL_Rect coverage(const std::vector<Placed>& parts) const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Placed& p : parts) {
            const float W = static_cast<float>(p.ras->w), H = static_cast<float>(p.ras->h);
            const float xs[4] = {p.at.ox, p.at.ox + p.at.dux * W, p.at.ox + p.at.dvx * H, p.at.ox + p.at.dux * W + p.at.dvx * H};
            const float ys[4] = {p.at.oy, p.at.oy + p.at.duy * W, p.at.oy + p.at.dvy * H, p.at.oy + p.at.duy * W + p.at.dvy * H};
            for (int i = 0; i < 4; ++i) {
                x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
                y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
            }
        }
        SDL_Rect area{0, 0, w, h};
        if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &area);
        SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        box.w = static_cast<int>(std::ceil(x1)) - box.x;
        box.h = static_cast<int>(std::ceil(y1)) - box.y;
        SDL_Rect out{0, 0, 0, 0};
        if (!SDL_IntersectRect(&box, &area, &out)) return {0, 0, 0, 0};
        return out;
    }

    // Composes the placed pictures, back to front and tinted, into one picture and copies it.
    void drawComposed(const std::vector<Placed>& parts, Color tint) {
        if (parts.empty()) return;
        const SDL_Rect box = coverage(parts);
        if (box.w <= 0 || box.h <= 0) return;
        canvas.assign(static_cast<size_t>(box.w) * static_cast<size_t>(box.h), 0);
        pixels::Argb into{canvas.data(), box.w, box.h, box.w};
        bool any = false;
        for (const Placed& p : parts) {
            pixels::Placement at = p.at;
            at.ox -= static_cast<float>(box.x);
            at.oy -= static_cast<float>(box.y);
            const SDL_Surface* s = p.ras->pixels;
            any |= pixels::composeOver(into, {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}, at, byte(tint.r),
                                       byte(tint.g), byte(tint.b), byte(tint.a));
        }
        if (!any) return;
        if (layDirect(canvas.data(), box.w, box.h, box.w, box.x, box.y)) return;
        pixels::unpremultiply(into);
        Scratch* sc = scratchTexture(box.w, box.h);
        if (!sc) return;
        SDL_Rect sub{0, 0, box.w, box.h};
        void* dst = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(sc->tex, &sub, &dst, &pitch) != 0) return;
        for (int y = 0; y < box.h; ++y)
            std::copy_n(canvas.data() + static_cast<size_t>(y) * box.w, box.w,
                        reinterpret_cast<uint32_t*>(static_cast<Uint8*>(dst) + static_cast<std::ptrdiff_t>(y) * pitch));
        SDL_UnlockTexture(sc->tex);
        SDL_RenderCopy(renderer, sc->tex, &sub, &box);
    }

    // A panel drawn in nine pieces: corners keep their size, edges stretch one way, the middle both.
    void drawSliced(const Raster& ras, const Art::Info& info, Rect r, float uiScale, Color c) {
        float sl = info.left * uiScale, st = info.top * uiScale, sr = info.right * uiScale, sb = info.bottom * uiScale;
        // A rect smaller than its borders shrinks them evenly.
        float fit = std::min({1.0f, r.w / std::max(1e-3f, sl + sr), r.h / std::max(1e-3f, st + sb)});
        sl *= fit, st *= fit, sr *= fit, sb *= fit;
        float k = ras.scale;
        int tl = static_cast<int>(std::lround(info.left * k)), tt = static_cast<int>(std::lround(info.top * k));
        int tr = static_cast<int>(std::lround(info.right * k)), tb = static_cast<int>(std::lround(info.bottom * k));
        int xs[4] = {0, tl, ras.w - tr, ras.w}, ys[4] = {0, tt, ras.h - tb, ras.h};
        // Art whose borders meet (a pill all corners) has no middle to stretch: the line where they
        // meet stretches instead, so a taller or wider panel stays closed.
        auto seam = [](int* e, int size) {
            e[1] = std::clamp(e[1], 0, size);
            e[2] = std::clamp(e[2], e[1], size);
            if (e[2] > e[1] || size == 0) return;
            if (e[1] == size) --e[1];
            else ++e[2];
        };
        seam(xs, ras.w);
        seam(ys, ras.h);
        // Destination edges in y-up screen space, left to right and top to bottom.
        float dx[4] = {r.x, r.x + sl, r.x + r.w - sr, r.x + r.w};
        float dy[4] = {r.y + r.h, r.y + r.h - st, r.y + sb, r.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect src{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                Rect d{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
                if (src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) continue;
                SDL_Rect ds = toSdl(d);
                copy(ras, src, ds, c);
            }
    }

    void drawImage(const Image& img, Rect r, float uiScale) {
        Color c = img.drawColor();
        if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
        std::optional<Art::Info> info;
        if (!img.sprite.empty()) info = Art::info(img.sprite);
        bool filled = img.type == Image::Type::Filled;
        float amount = filled ? math::clamp01(img.fillAmount) : 1;
        if (amount <= 0) return;
        if (info && img.preserveAspect) {
            float s = std::min(r.w / info->width, r.h / info->height);
            float nw = info->width * s, nh = info->height * s;
            r = {r.x + (r.w - nw) * 0.5f, r.y + (r.h - nh) * 0.5f, nw, nh};
        }
        const Raster* ras = nullptr;
        if (!img.sprite.empty()) {
            bool sliced = img.type == Image::Type::Sliced && info && info->sliced();
            float scale = !info ? 1 : sliced ? uiScale : std::max(r.w / info->width, r.h / info->height);
            ras = raster(img.sprite, scale);
            if (ras && sliced) {
                drawSliced(*ras, *info, r, uiScale, c);
                return;
            }
        }
        SDL_Texture* tex = ras ? ras->tex : nullptr;
        if (filled && img.fillMethod == Image::FillMethod::Radial360 && amount < 1) {
            drawRadial(r, c, amount, tex);
            return;
        }
        int tw = ras ? ras->w : 1, th = ras ? ras->h : 1;
        Rect dst = r;
        SDL_Rect src{0, 0, tw, th};
        if (filled && amount < 1) {
            if (img.fillMethod == Image::FillMethod::Horizontal) {
                dst.w = r.w * amount;
                src.w = static_cast<int>(std::lround(static_cast<float>(tw) * amount));
                if (img.fillOrigin == 1) {
                    dst.x = r.x + r.w - dst.w;
                    src.x = tw - src.w;
                }
            } else {
                dst.h = r.h * amount;
                src.h = static_cast<int>(std::lround(static_cast<float>(th) * amount));
                if (img.fillOrigin == 1) dst.y = r.y + r.h - dst.h;  // from the top
                else src.y = th - src.h;                              // from the bottom of the art
            }
        }
        if (!tex) {
            if (img.sprite.empty())
                fill(dst, c);
            else
                neutralPlate(dst, c);
            return;
        }
        SDL_Rect d = toSdl(dst);
        copy(*ras, src, d, c);
        // A material brighter than normal adds the picture on top of itself.
        if (float extra = img.GetFloat("_BrightnessAmount", 1) - 1; extra > 0) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
            tinted(tex, {c.r, c.g, c.b, c.a * math::clamp01(extra / 2)});
            SDL_RenderCopy(renderer, tex, &src, &d);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    }

    // A pie from 12 o'clock clockwise, as timers show.
    void drawRadial(Rect r, Color c, float amount, SDL_Texture* tex) {
        Vec2 centre = r.center();
        int steps = std::max(3, static_cast<int>(48 * amount));
        std::vector<SDL_Vertex> v;
        SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
        auto vert = [&](Vec2 p) {
            float u = (p.x - r.x) / r.w, t = 1 - (p.y - r.y) / r.h;
            return SDL_Vertex{{p.x, static_cast<float>(h) - p.y}, col, {u, t}};
        };
        for (int i = 0; i < steps; ++i) {
            float a0 = 2 * math::PI * amount * static_cast<float>(i) / static_cast<float>(steps);
            float a1 = 2 * math::PI * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
            v.push_back(vert(centre));
            v.push_back(vert({centre.x + std::sin(a0) * r.w * 0.5f, centre.y + std::cos(a0) * r.h * 0.5f}));
            v.push_back(vert({centre.x + std::sin(a1) * r.w * 0.5f, centre.y + std::cos(a1) * r.h * 0.5f}));
        }
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }

    void drawWorld() {
        Camera* cam = Camera::main();
        Color bg = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
        SDL_SetRenderDrawColor(renderer, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderClear(renderer);
        if (!cam) return;
        struct Item {
            int order;
            const Component* c;
        };
        std::vector<Item> items;
        for (SpriteRenderer* s : GameObject::findObjectsOfType<SpriteRenderer>())
            if (s->enabled()) items.push_back({s->sortingOrder, s});
        for (ParticleEffect* p : GameObject::findObjectsOfType<ParticleEffect>())
            if (p->enabled() && p->isPlaying()) items.push_back({p->sortingOrder, p});
        for (Skeleton* k : GameObject::findObjectsOfType<Skeleton>())
            if (k->enabled() && !k->getComponent<SkeletonGraphic>()) items.push_back({k->sortingOrder, k});
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
        coveredBy.assign(directTarget() ? static_cast<size_t>(h) : 0, -1);
        for (size_t i = 0; i < items.size() && !coveredBy.empty(); ++i) {
            auto* s = dynamic_cast<const SpriteRenderer*>(items[i].c);
            SDL_Rect d{};
            const Fitted* f = s ? keptSprite(*cam, *s, d) : nullptr;
            if (!f || d.x > 0 || d.x + d.w < w || f->opaqueRows.size() != static_cast<size_t>(d.h)) continue;
            for (int y = std::max(0, d.y); y < std::min(h, d.y + d.h); ++y)
                if (f->opaqueRows[y - d.y]) coveredBy[y] = static_cast<int>(i);
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            drawing = static_cast<int>(i);
            if (auto* s = dynamic_cast<const SpriteRenderer*>(it.c))
                drawSprite(*cam, *s);
            else if (auto* k = dynamic_cast<const Skeleton*>(it.c))
                drawSkeletonInWorld(*cam, *k);
            else
                drawParticles(*cam, *static_cast<const ParticleEffect*>(it.c));
        }
        coveredBy.clear();
        drawing = -1;
    }

    // Calls lay(y0, y1) for each run of rows of vis that no later world item covers.
    template <class Lay>
    void uncoveredRows(const SDL_Rect& vis, Lay lay) const {
        int start = vis.y;
        for (int y = vis.y; y < vis.y + vis.h; ++y) {
            const bool hidden = y < static_cast<int>(coveredBy.size()) && coveredBy[y] > drawing;
            if (hidden) {
                if (y > start) lay(start, y);
                start = y + 1;
            }
        }
        if (vis.y + vis.h > start) lay(start, vis.y + vis.h);
    }

    // Where a world sprite lands on the screen, and its raster (null without art).
    struct SpritePlace {
        Vec2 c, right;
        float w = 0, hgt = 0;
        double angle = 0;
        bool fx = false, fy = false;
        Rect r;
        const Raster* ras = nullptr;
        bool plain() const { return std::fabs(angle) < 1e-3 && !fx && !fy; }
    };

    // False when the sprite shows nothing.
    bool placeSprite(const Camera& cam, const SpriteRenderer& s, SpritePlace& p) {
        const Transform& t = s.transform();
        p.c = cam.worldToScreenPoint(t.position());
        Vec2 rx = cam.worldToScreenPoint(t.transformPoint({s.size.x * 0.5f, 0, 0})) - p.c;
        Vec2 uy = cam.worldToScreenPoint(t.transformPoint({0, s.size.y * 0.5f, 0})) - p.c;
        p.w = 2 * rx.length(), p.hgt = 2 * uy.length();
        if (p.w < 0.5f || p.hgt < 0.5f || s.color.a <= 0) return false;
        bool mirrored = rx.x * uy.y - rx.y * uy.x < 0;
        p.right = mirrored ? -rx : rx;
        p.angle = -std::atan2(p.right.y, p.right.x) * math::Rad2Deg;  // SDL turns clockwise
        p.fx = s.flipX != mirrored, p.fy = s.flipY;
        p.r = {p.c.x - p.w * 0.5f, p.c.y - p.hgt * 0.5f, p.w, p.hgt};
        std::optional<Art::Info> info = s.sprite.empty() ? std::nullopt : Art::info(s.sprite);
        p.ras = s.sprite.empty() ? nullptr : raster(s.sprite, info ? std::max(p.w / info->width, p.hgt / info->height) : 1);
        return true;
    }

    // The kept picture a plain world sprite is drawn from, if there is one yet.
    const Fitted* keptSprite(const Camera& cam, const SpriteRenderer& s, SDL_Rect& d) {
        SpritePlace p;
        if (!placeSprite(cam, s, p) || !p.ras || !p.ras->pixels || !p.plain()) return nullptr;
        d = toSdl(p.r);
        auto it = fitted.find(fitKey(*p.ras, {0, 0, p.ras->w, p.ras->h}, d, s.color));
        return it == fitted.end() ? nullptr : &it->second;
    }

    void drawSprite(const Camera& cam, const SpriteRenderer& s) {
        SpritePlace p;
        if (!placeSprite(cam, s, p)) return;
        const Vec2 c = p.c, right = p.right;
        const float hgt = p.hgt;
        const double angle = p.angle;
        const bool fx = p.fx, fy = p.fy;
        const Rect r = p.r;
        const Raster* ras = p.ras;
        if (!ras) {
            if (s.sprite.empty())
                fill(r, s.color);
            else
                neutralPlate(r, s.color);
            return;
        }
        SDL_Texture* tex = ras->tex;
        SDL_Rect d = toSdl(r);
        if (software && ras->pixels) {
            if (std::fabs(angle) < 1e-3 && !fx && !fy) {
                copy(*ras, {0, 0, ras->w, ras->h}, d, s.color);
                return;
            }
            // Turned or flipped: the picture's half axes on the screen (y down), texel u along
            // `across`, v along `down`.
            const float len = std::max(1e-6f, right.length());
            const Vec2 halfRight = right, halfUp = Vec2{-right.y, right.x} * (hgt * 0.5f / len);
            const Vec2 across = fx ? -halfRight : halfRight, down = fy ? halfUp : -halfUp;
            const Vec2 origin = c - across - down;
            pixels::Placement at;
            at.ox = origin.x, at.oy = static_cast<float>(h) - origin.y;
            at.dux = 2 * across.x / static_cast<float>(ras->w), at.duy = -2 * across.y / static_cast<float>(ras->w);
            at.dvx = 2 * down.x / static_cast<float>(ras->h), at.dvy = -2 * down.y / static_cast<float>(ras->h);
            drawComposed({{ras, at}}, s.color);
            return;
        }
        tinted(tex, s.color);
        int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer, tex, nullptr, &d, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

    // A skeleton without parts is a plain shape in its skin's colour, tinted, at its alpha.
    void drawSkeletonInWorld(const Camera& cam, const Skeleton& k) {
        const SkeletonData* data = k.data();
        if (!data || data->slots.empty() || !k.slotSprites()) {
            Skeleton::DrawInfo info = k.drawInfo();
            if (info.color.a <= 0) return;
            Vec2 a = cam.worldToScreenPoint({info.worldRect.x, info.worldRect.y, 0});
            Vec2 b = cam.worldToScreenPoint({info.worldRect.x + info.worldRect.w, info.worldRect.y + info.worldRect.h, 0});
            Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            if (r.w >= 0.5f && r.h >= 0.5f) neutralPlate(r, info.color);
            return;
        }
        Affine m = k.transform().localToWorld();
        drawSkeleton(k, k.color(), [&](Vec2 p) { return cam.worldToScreenPoint(m.apply({p.x, p.y, 0})); });
    }

    // A canvas figure: the skeleton's bounds fitted into the rect, centred, feet on its bottom edge;
    // a negative x scale on the way down mirrors it.
    void drawSkeletonInRect(const SkeletonGraphic& g, Rect r, bool mirrored) {
        const Skeleton* k = g.getComponent<Skeleton>();
        if (!k || !k->enabled()) return;
        Color tint = k->color();
        const Color c = g.drawColor();
        tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a};
        const SkeletonData* data = k->data();
        if (!data || data->slots.empty() || !k->slotSprites()) {
            if (tint.a > 0 && r.w >= 0.5f && r.h >= 0.5f) neutralPlate(r, tint);
            return;
        }
        const Rect b = data->bounds;
        if (b.w <= 0 || b.h <= 0) return;
        const float scale = std::min(r.w / b.w, r.h / b.h);
        const float left = r.x + (r.w - b.w * scale) * 0.5f;
        drawSkeleton(*k, tint, [&](Vec2 p) {
            const float x = mirrored ? b.x + b.w - p.x : p.x - b.x;
            return Vec2{left + x * scale, r.y + (p.y - b.y) * scale};
        });
    }

    // Each slot's sprite hangs on its bone as the clip poses it; place maps the skeleton's own
    // space to the screen.
    template <class Place>
    void drawSkeleton(const Skeleton& k, Color tint, Place place) {
        const SkeletonData* data = k.data();
        const std::vector<std::string>* sprites = k.slotSprites();
        if (tint.a <= 0 || !data || !sprites) return;
        std::vector<Skeleton::BonePose> pose = k.pose();
        float upp = data->unitsPerPixel;
        std::vector<Placed> parts;
        for (size_t i = 0; i < data->slots.size() && i < sprites->size(); ++i) {
            const std::string& name = (*sprites)[i];
            const SlotDef& slot = data->slots[i];
            if (name.empty() || slot.bone < 0 || slot.bone >= static_cast<int>(pose.size())) continue;
            std::optional<Art::Info> info = Art::info(name);
            if (!info) {
                Art::reportMissing(name, k.skeletonName());
                continue;
            }
            const Skeleton::BonePose& bp = pose[slot.bone];
            float a = bp.angle * math::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
            // The sprite's corners around its pivot, y up, in the skeleton's space.
            auto corner = [&](float u, float v) {
                Vec2 local{(u - slot.pivot.x) * upp, (slot.pivot.y - v) * upp};
                Vec2 p{bp.position.x + local.x * ca - local.y * sa, bp.position.y + local.x * sa + local.y * ca};
                return place(p);
            };
            Vec2 q[4] = {corner(0, 0), corner(info->width, 0), corner(0, info->height), corner(info->width, info->height)};
            float scale = std::max((q[1] - q[0]).length() / info->width, (q[2] - q[0]).length() / info->height);
            if (scale * std::max(info->width, info->height) < 1) continue;
            const Raster* ras = raster(name, scale);
            if (!ras) continue;
            if (software && ras->pixels) {
                pixels::Placement at;
                at.ox = q[0].x, at.oy = static_cast<float>(h) - q[0].y;
                at.dux = (q[1].x - q[0].x) / static_cast<float>(ras->w), at.duy = (q[0].y - q[1].y) / static_cast<float>(ras->w);
                at.dvx = (q[2].x - q[0].x) / static_cast<float>(ras->h), at.dvy = (q[0].y - q[2].y) / static_cast<float>(ras->h);
                parts.push_back({ras, at});
                continue;
            }
            SDL_Color col{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
            float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            SDL_Vertex v[4];
            for (int j = 0; j < 4; ++j) v[j] = SDL_Vertex{{q[j].x, static_cast<float>(h) - q[j].y}, col, {uv[j][0], uv[j][1]}};
            const int idx[6] = {0, 1, 2, 2, 1, 3};
            SDL_RenderGeometry(renderer, ras->tex, v, 4, idx, 6);
        }
        drawComposed(parts, tint);
    }

    void drawParticles(const Camera& cam, const ParticleEffect& p) {
        float life = p.duration > 0 ? std::min(1.0f, p.time() / p.duration) : 1;
        Vec3 origin = p.transform().position();
        float ppu = cam.pixelsPerUnit();
        float side = std::max(2.0f, p.startSize * ppu * (1 - 0.5f * life));
        Color c = p.color;
        c.a *= 1 - life;
        int n = std::clamp(p.count, 1, 256);
        for (int i = 0; i < n; ++i) {
            float a = 2 * math::PI * static_cast<float>(i) / static_cast<float>(n);
            float d = p.speed * p.time();
            Vec2 s = cam.worldToScreenPoint(origin + Vec3{std::cos(a) * d, std::sin(a) * d, 0});
            fill({s.x - side * 0.5f, s.y - side * 0.5f, side, side}, c);
        }
    }

    void drawUi() {
        for (const EventSystem::DrawItem& item : EventSystem::drawOrder()) {
            Graphic* g = item.graphic;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            if (item.clipped) {
                SDL_Rect clip = toSdl(item.clip);
                SDL_RenderSetClipRect(renderer, &clip);
            } else {
                SDL_RenderSetClipRect(renderer, nullptr);
            }
            auto frame = rt->frame();
            Rect r = frame.screenRect();
            if (auto* img = dynamic_cast<Image*>(g)) {
                drawImage(*img, r, std::fabs(frame.sy));
                if (listing) listCover(r, item, img->drawColor().a);
            } else if (auto* fig = dynamic_cast<SkeletonGraphic*>(g)) {
                drawSkeletonInRect(*fig, r, frame.sx < 0);
            } else if (auto* txt = dynamic_cast<Text*>(g)) {
                Color c = txt->drawColor();
                int px = static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * std::fabs(frame.sy)));
                if (c.a > 0 && !hideTexts) {
                    SDL_Rect ink = drawText(txt->text, txt->font, px, c, r, txt->alignment, txt->wrap, txt->bold, txt->outline);
                    if (listing) listText(*txt, c, ink, item);
                }
            }
            // Any other graphic has no picture of its own (a touch shield): it only takes touches.
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    // Cuts r to the item's clip rect; false when nothing of it is left.
    bool withinClip(SDL_Rect& r, const EventSystem::DrawItem& item) const {
        if (!item.clipped) return true;
        SDL_Rect clip = toSdl(item.clip);
        return SDL_IntersectRect(&r, &clip, &r);
    }

    // What of a drawn text shows: its letters' box within the clip and the window.
    void listText(const Text& txt, Color c, SDL_Rect ink, const EventSystem::DrawItem& item) {
        SDL_Rect view{0, 0, w, h};
        SDL_Rect shown;
        if (!withinClip(view, item) || !SDL_IntersectRect(&ink, &view, &shown)) return;
        listing->add({txt.gameObject()->path(), txt.text, c, txt.outline, shown.x, shown.y, shown.w, shown.h});
    }

    // A picture that hides or dims (a fifth of its alpha or more) the texts listed under it.
    void listCover(Rect r, const EventSystem::DrawItem& item, float alpha) {
        if (alpha < 0.2f) return;
        SDL_Rect a = toSdl(r);
        if (withinClip(a, item)) listing->cover(a.x, a.y, a.w, a.h);
    }

    // The first of a text shot's two drawings: the frame without its texts.
    void drawWithoutTexts() {
        hideTexts = true;
        drawWorld();
        drawUi();
        hideTexts = false;
        savePng(textShotBase + ".notext.png");
        listing.emplace();
        screenshotPath = textShotBase + ".png";
    }

    void saveScreenshot() {
        std::string path = std::move(screenshotPath);
        screenshotPath.clear();
        savePng(path);
        if (listing) {
            listing->write(textShotBase + ".texts.json");
            listing.reset();
            textShotBase.clear();
        }
    }

    void savePng(const std::string& path) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surf) {
            log::error("screenshot " + path + " failed: " + SDL_GetError());
            return;
        }
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels, surf->pitch) != 0) {
            log::error("screenshot " + path + " failed: " + SDL_GetError());
        } else if (IMG_SavePNG(surf, path.c_str()) != 0) {
            log::error("screenshot " + path + " could not be written: " + IMG_GetError());
        } else {
            log::info("screenshot written: " + path);
        }
        SDL_FreeSurface(surf);
    }
};

static bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// The GL_RENDERER string of an OpenGL renderer's context; empty for other renderers.
static std::string glRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

static bool cpuDrawnGl(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create(const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Without a display SDL falls back to a driver that shows nothing: a game nobody can see that
    // never ends. Only a caller who asked for one by name gets it.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (showsNothing(driver) && !(asked && *asked)) {
        log::error("video driver \"" + driver + "\" shows no window and none was asked for (--offscreen or SDL_VIDEODRIVER)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    bool offscreen = driver == "offscreen";
    // Offscreen windows are drawn in software; loading the system's EGL driver for them only
    // costs start-up time (and leaks inside the driver).
    if (offscreen) setenv("SDL_VIDEO_EGL_DRIVER", "kolvane-no-egl", 0);
    auto impl = std::make_unique<Impl>();
    impl->fontPath = o.fontPath;
    impl->invisible = showsNothing(driver);
    impl->drawUnseen = o.drawUnseenFrames;
    if (TTF_Init() != 0) log::warning(std::string("no text rendering: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    // Stretched art (backgrounds, nine-slice edges) is filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                                    std::max(1, o.height), SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        log::error(std::string("could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    // A software renderer's frame goes to the window as it is: SDL would otherwise show it through
    // an OpenGL texture, which under a virtual X server is drawn by the CPU once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without a display (offscreen) the software renderer is the one that works everywhere.
    if (!offscreen) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // OpenGL drawn by the CPU (Mesa's llvmpipe under a virtual X server) takes several cores for
    // what SDL's software renderer and ours draw on a part of one, unless a driver was asked for.
    const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (impl->renderer && !(askedRenderer && *askedRenderer)) {
        if (std::string gl = glRendererName(impl->renderer); !gl.empty() && cpuDrawnGl(gl)) {
            log::info("OpenGL is drawn in software here (" + gl + "): using the software renderer");
            SDL_DestroyRenderer(impl->renderer);
            impl->renderer = nullptr;
        }
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        log::error(std::string("could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl->window, &mode) == 0) impl->refreshHz = mode.refresh_rate;
    SDL_GetRendererOutputSize(impl->renderer, &impl->w, &impl->h);
    Input::setScreenSize(impl->w, impl->h);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::width() const { return impl_->w; }
int SdlRenderer::height() const { return impl_->h; }

bool SdlRenderer::requestScreenshot(const std::string& path) {
    impl_->screenshotPath = path;
    return true;
}

bool SdlRenderer::requestTextShot(const std::string& base) {
    impl_->textShotBase = base;
    return true;
}

bool SdlRenderer::watched() const { return !impl_->invisible; }

double SdlRenderer::frameBudget() const {
    if (impl_->minimised()) return MinimisedFrameSeconds;
    if (impl_->vsync) return 0;  // presenting waits for the display already
    return impl_->refreshPeriod();
}

void SdlRenderer::render() {
    Impl& m = *impl_;
    ++m.frame;
    if (Device::neverSleeps() && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
    const bool shot = !m.screenshotPath.empty() || !m.textShotBase.empty();
    if (m.minimised() && !shot) return;  // nothing to see: draw nothing
    SDL_GetRendererOutputSize(m.renderer, &m.w, &m.h);
    if (m.w != Input::screenWidth() || m.h != Input::screenHeight()) Input::setScreenSize(m.w, m.h);
    if (m.invisible && !m.drawUnseen && !shot) return;
    using clock = std::chrono::steady_clock;
    auto since = [](clock::time_point& t) {
        auto now = clock::now();
        double s = std::chrono::duration<double>(now - t).count();
        t = now;
        return s;
    };
    auto t = clock::now();
    LayoutGroup::layoutAll();
    m.passTimes.layout = since(t);
    if (!m.textShotBase.empty()) m.drawWithoutTexts();
    m.drawWorld();
    m.passTimes.world = since(t);
    m.drawUi();
    m.passTimes.ui = since(t);
    if (!m.screenshotPath.empty()) m.saveScreenshot();
    SDL_RenderPresent(m.renderer);
    m.passTimes.present = since(t);
    m.probeVsync(t);
    if (m.frame % 60 == 0) {
        m.dropOldFitted();
        m.dropOldTexts();
        m.dropOldRasters();
    }
    // How long the first screen's art took to rasterise, for judging whether build-time atlasing
    // would pay: said once, when that screen has settled.
    if (m.rasterCount > 0 && m.frame == 600) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "art: %d rasters in %.1f ms", m.rasterCount, m.rasterSeconds * 1000);
        log::info(buf);
    }
}

SdlRenderer::PassTimes SdlRenderer::lastPassTimes() const { return impl_->passTimes; }

}  // namespace engine
