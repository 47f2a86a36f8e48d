#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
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
        int w = 0, h = 0;
        float scale = 1;  // pixels per natural unit
        int64_t lastUsed = 0;
    };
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
    int refreshHz = 0;  // 0: the display did not say

    bool minimised() const { return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

    ~Impl() {
        for (auto& [k, r] : rasters)
            if (r.tex) SDL_DestroyTexture(r.tex);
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
        if (surf) {
            r.tex = SDL_CreateTextureFromSurface(renderer, surf);
            r.w = surf->w;
            r.h = surf->h;
            SDL_FreeSurface(surf);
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
        tinted(ras.tex, c);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect src{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                Rect d{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
                if (src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) continue;
                SDL_Rect ds = toSdl(d);
                SDL_RenderCopy(renderer, ras.tex, &src, &ds);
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
        tinted(tex, c);
        SDL_Rect d = toSdl(dst);
        SDL_RenderCopy(renderer, tex, &src, &d);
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
        for (const Item& it : items) {
            if (auto* s = dynamic_cast<const SpriteRenderer*>(it.c))
                drawSprite(*cam, *s);
            else if (auto* k = dynamic_cast<const Skeleton*>(it.c))
                drawSkeletonInWorld(*cam, *k);
            else
                drawParticles(*cam, *static_cast<const ParticleEffect*>(it.c));
        }
    }

    void drawSprite(const Camera& cam, const SpriteRenderer& s) {
        const Transform& t = s.transform();
        Vec2 c = cam.worldToScreenPoint(t.position());
        Vec2 rx = cam.worldToScreenPoint(t.transformPoint({s.size.x * 0.5f, 0, 0})) - c;
        Vec2 uy = cam.worldToScreenPoint(t.transformPoint({0, s.size.y * 0.5f, 0})) - c;
        float w = 2 * rx.length(), hgt = 2 * uy.length();
        if (w < 0.5f || hgt < 0.5f || s.color.a <= 0) return;
        bool mirrored = rx.x * uy.y - rx.y * uy.x < 0;
        Vec2 right = mirrored ? -rx : rx;
        double angle = -std::atan2(right.y, right.x) * math::Rad2Deg;  // SDL turns clockwise
        bool fx = s.flipX != mirrored, fy = s.flipY;
        Rect r{c.x - w * 0.5f, c.y - hgt * 0.5f, w, hgt};
        std::optional<Art::Info> info = s.sprite.empty() ? std::nullopt : Art::info(s.sprite);
        const Raster* ras = s.sprite.empty() ? nullptr : raster(s.sprite, info ? std::max(w / info->width, hgt / info->height) : 1);
        if (!ras) {
            if (s.sprite.empty())
                fill(r, s.color);
            else
                neutralPlate(r, s.color);
            return;
        }
        SDL_Texture* tex = ras->tex;
        tinted(tex, s.color);
        SDL_Rect d = toSdl(r);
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
            SDL_Color col{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
            float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            SDL_Vertex v[4];
            for (int j = 0; j < 4; ++j) v[j] = SDL_Vertex{{q[j].x, static_cast<float>(h) - q[j].y}, col, {uv[j][0], uv[j][1]}};
            const int idx[6] = {0, 1, 2, 2, 1, 3};
            SDL_RenderGeometry(renderer, ras->tex, v, 4, idx, 6);
        }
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
            } else {
                fill(r, g->drawColor());
                if (listing) listCover(r, item, g->drawColor().a);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    // What of a drawn text shows: its letters' box within the clip and the window.
    void listText(const Text& txt, Color c, SDL_Rect ink, const EventSystem::DrawItem& item) {
        SDL_Rect view{0, 0, w, h};
        if (item.clipped) {
            SDL_Rect clip = toSdl(item.clip);
            if (!SDL_IntersectRect(&view, &clip, &view)) return;
        }
        SDL_Rect shown;
        if (!SDL_IntersectRect(&ink, &view, &shown)) return;
        listing->add({txt.gameObject()->path(), txt.text, c, txt.outline, shown.x, shown.y, shown.w, shown.h});
    }

    // A picture that hides or dims (a fifth of its alpha or more) the texts listed under it.
    void listCover(Rect r, const EventSystem::DrawItem& item, float alpha) {
        if (alpha < 0.2f) return;
        SDL_Rect a = toSdl(r);
        if (item.clipped) {
            SDL_Rect clip = toSdl(item.clip);
            if (!SDL_IntersectRect(&a, &clip, &a)) return;
        }
        listing->cover(a.x, a.y, a.w, a.h);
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
    // Without a display (offscreen) the software renderer is the one that works everywhere.
    if (!offscreen) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        log::error(std::string("could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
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

double SdlRenderer::frameBudget() const {
    if (impl_->minimised()) return MinimisedFrameSeconds;
    if (impl_->vsync) return 0;  // presenting waits for the display already
    return 1.0 / (impl_->refreshHz > 0 ? impl_->refreshHz : FallbackRefreshHz);
}

void SdlRenderer::render() {
    Impl& m = *impl_;
    ++m.frame;
    if (Device::neverSleeps() && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
    if (m.minimised() && m.screenshotPath.empty() && m.textShotBase.empty()) return;  // nothing to see: draw nothing
    SDL_GetRendererOutputSize(m.renderer, &m.w, &m.h);
    if (m.w != Input::screenWidth() || m.h != Input::screenHeight()) Input::setScreenSize(m.w, m.h);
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
    if (m.frame % 60 == 0) {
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
