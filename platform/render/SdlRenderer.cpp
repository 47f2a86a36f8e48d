#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/anim/Skeleton.h"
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

// A stable colour per name for boxes without art.
Color nameColor(const std::string& n) {
    uint32_t h = 2166136261u;
    for (unsigned char c : n) h = (h ^ c) * 16777619u;
    return {0.35f + (h & 0xFF) / 600.0f, 0.35f + ((h >> 8) & 0xFF) / 600.0f, 0.35f + ((h >> 16) & 0xFF) / 600.0f, 1};
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string fontPath;
    std::map<std::string, SDL_Texture*> sprites;  // nullptr: no such file
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    struct Cached {
        SDL_Texture* tex;
        int w, h;
        int64_t lastUsed;
    };
    std::map<std::string, Cached> texts;
    std::string screenshotPath;
    int64_t frame = 0;
    int w = 0, h = 0;
    bool vsync = false;
    int refreshHz = 0;  // 0: the display did not say

    bool minimised() const { return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

    ~Impl() {
        for (auto& [k, t] : sprites)
            if (t) SDL_DestroyTexture(t);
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
        // Screen rects have y up from the bottom; SDL's run down from the top.
        int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
        int top = static_cast<int>(std::floor(static_cast<float>(h) - (r.y + r.h)));
        int bottom = static_cast<int>(std::ceil(static_cast<float>(h) - r.y));
        return {x0, top, x1 - x0, bottom - top};
    }

    SDL_Texture* sprite(const std::string& name) {
        auto it = sprites.find(name);
        if (it != sprites.end()) return it->second;
        SDL_Texture* tex = nullptr;
        if (safeAssetName(name)) {
            std::string rel = "sprites/" + name + ".png";
            if (Assets::exists(rel)) {
                tex = IMG_LoadTexture(renderer, Assets::path(rel).c_str());
                if (!tex) log::warning("could not load sprite " + rel + ": " + IMG_GetError());
            }
        } else {
            log::warning("sprite name refused: " + name);
        }
        sprites[name] = tex;
        return tex;
    }

    TTF_Font* font(const std::string& name, int px) {
        px = std::clamp(px, 4, 400);
        auto key = std::make_pair(name, px);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        std::string path = fontPath;
        if (!name.empty() && safeAssetName(name) && Assets::exists("fonts/" + name + ".ttf")) path = Assets::path("fonts/" + name + ".ttf");
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f && path != fontPath) f = TTF_OpenFont(fontPath.c_str(), px);
        if (!f) log::warning("could not open font " + path + ": " + TTF_GetError());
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

    // Draws text in a rect: word-wrapped (when asked), aligned, clipped by the caller's clip rect.
    void drawText(const std::string& text, const std::string& fontName, int px, Color c, Rect r, TextAnchor align, bool wrap) {
        TTF_Font* f = font(fontName, px);
        if (!f || text.empty()) return;
        std::vector<std::string> lines;
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!wrap) {
                lines.push_back(para);
            } else {
                std::string cur;
                size_t p = 0;
                while (p <= para.size()) {
                    size_t sp = para.find(' ', p);
                    std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                    std::string trial = cur.empty() ? word : cur + " " + word;
                    int tw = 0, th = 0;
                    TTF_SizeUTF8(f, trial.c_str(), &tw, &th);
                    if (tw > r.w && !cur.empty()) {
                        lines.push_back(cur);
                        cur = word;
                    } else {
                        cur = trial;
                    }
                    if (sp == std::string::npos) break;
                    p = sp + 1;
                }
                lines.push_back(cur);
            }
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        int skip = TTF_FontLineSkip(f);
        float total = static_cast<float>(skip * static_cast<int>(lines.size()));
        float ax = anchorX(align), ay = anchorY(align);
        // Top of the block, in y-up screen coordinates.
        float top = r.y + r.h - (r.h - total) * (1 - ay);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Cached* t = line(f, fontName, px, lines[i]);
            if (!t) continue;
            float x = r.x + (r.w - static_cast<float>(t->w)) * ax;
            float yTop = top - static_cast<float>(skip) * static_cast<float>(i);
            SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(static_cast<float>(h) - yTop)), t->w, t->h};
            SDL_SetTextureColorMod(t->tex, byte(c.r), byte(c.g), byte(c.b));
            SDL_SetTextureAlphaMod(t->tex, byte(c.a));
            SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer, t->tex, nullptr, &dst);
        }
    }

    // A box standing in for missing art: its colour, an outline and its name.
    void labelledBox(Rect r, Color c, const std::string& name) {
        fill(r, c);
        outline(r, Color{c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, std::max(c.a, 0.6f)});
        float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        Color ink = lum > 0.5f ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a};
        // The name sits small in the top-left corner, clear of what the box holds.
        int px = std::clamp(static_cast<int>(r.h * 0.25f), 8, 14);
        drawText(name, "", px, ink, {r.x + 3, r.y, std::max(0.0f, r.w - 6), r.h - 2}, TextAnchor::UpperLeft, true);
    }

    void drawImage(const Image& img, Rect r) {
        Color c = img.drawColor();
        if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
        SDL_Texture* tex = img.sprite.empty() ? nullptr : sprite(img.sprite);
        bool filled = img.type == Image::Type::Filled;
        float amount = filled ? math::clamp01(img.fillAmount) : 1;
        if (amount <= 0) return;
        if (filled && img.fillMethod == Image::FillMethod::Radial360 && amount < 1) {
            drawRadial(r, c, amount, tex);
            return;
        }
        int tw = 1, th = 1;
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (tex && img.preserveAspect) {
            float s = std::min(r.w / static_cast<float>(tw), r.h / static_cast<float>(th));
            float nw = static_cast<float>(tw) * s, nh = static_cast<float>(th) * s;
            r = {r.x + (r.w - nw) * 0.5f, r.y + (r.h - nh) * 0.5f, nw, nh};
        }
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
                labelledBox(dst, c, img.sprite);
            return;
        }
        SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(tex, byte(c.a));
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_Rect d = toSdl(dst);
        SDL_RenderCopy(renderer, tex, &src, &d);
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
            if (k->enabled()) items.push_back({0, k});
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
        for (const Item& it : items) {
            if (auto* s = dynamic_cast<const SpriteRenderer*>(it.c))
                drawSprite(*cam, *s);
            else if (auto* k = dynamic_cast<const Skeleton*>(it.c))
                drawSkeleton(*cam, *k);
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
        SDL_Texture* tex = s.sprite.empty() ? nullptr : sprite(s.sprite);
        if (!tex) {
            if (s.sprite.empty())
                fill(r, s.color);
            else
                labelledBox(r, s.color * nameColor(s.sprite), s.sprite);
            return;
        }
        SDL_SetTextureColorMod(tex, byte(s.color.r), byte(s.color.g), byte(s.color.b));
        SDL_SetTextureAlphaMod(tex, byte(s.color.a));
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_Rect d = toSdl(r);
        int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer, tex, nullptr, &d, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

    // No skeletal art ships yet: a skeleton is a box in its skin's colour, tinted, at its alpha.
    void drawSkeleton(const Camera& cam, const Skeleton& k) {
        Skeleton::DrawInfo info = k.drawInfo();
        if (info.color.a <= 0) return;
        Vec2 a = cam.worldToScreenPoint({info.worldRect.x, info.worldRect.y, 0});
        Vec2 b = cam.worldToScreenPoint({info.worldRect.x + info.worldRect.w, info.worldRect.y + info.worldRect.h, 0});
        Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (r.w < 0.5f || r.h < 0.5f) return;
        labelledBox(r, info.color, info.label);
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
                drawImage(*img, r);
            } else if (auto* txt = dynamic_cast<Text*>(g)) {
                Color c = txt->drawColor();
                int px = static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * std::fabs(frame.sy)));
                if (c.a > 0) drawText(txt->text, txt->font, px, c, r, txt->alignment, txt->wrap);
            } else {
                fill(r, g->drawColor());
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    void saveScreenshot() {
        std::string path = std::move(screenshotPath);
        screenshotPath.clear();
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

double SdlRenderer::frameBudget() const {
    if (impl_->minimised()) return MinimisedFrameSeconds;
    if (impl_->vsync) return 0;  // presenting waits for the display already
    return 1.0 / (impl_->refreshHz > 0 ? impl_->refreshHz : FallbackRefreshHz);
}

void SdlRenderer::render() {
    Impl& m = *impl_;
    ++m.frame;
    if (m.minimised() && m.screenshotPath.empty()) return;  // nothing to see: draw nothing
    SDL_GetRendererOutputSize(m.renderer, &m.w, &m.h);
    if (m.w != Input::screenWidth() || m.h != Input::screenHeight()) Input::setScreenSize(m.w, m.h);
    LayoutGroup::layoutAll();
    m.drawWorld();
    m.drawUi();
    if (!m.screenshotPath.empty()) m.saveScreenshot();
    SDL_RenderPresent(m.renderer);
    if (m.frame % 60 == 0) m.dropOldTexts();
}

}  // namespace engine
