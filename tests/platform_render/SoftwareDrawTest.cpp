// The offscreen window draws with SDL's software renderer, which draws scaled, tinted and turned
// pictures itself: these check that it draws what SDL would have.
#include "RenderFixture.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

void blackCamera() {
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
}

std::string shotDir(const std::string& name) {
    std::string dir = testing::TempDir() + "/kolvane-" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

// The first frame draws a picture through SDL's own scaled, tinted copy; from the second frame at
// the same size and tint on, the renderer copies a picture it keeps. Both frames look the same.
TEST_F(RenderTest, AKeptScaledTintedPictureLooksLikeSdlsOwnCopy) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    blackCamera();
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    auto* coin = GameObject::create("Coin", canvas);
    coin->addComponent<RectTransform>()->sizeDelta = {410, 290};  // scaled, and not by a raster step
    auto* img = coin->addComponent<Image>();
    img->setSprite("icon_coin");
    img->color = {0.6f, 0.9f, 1, 0.7f};
    const std::string dir = shotDir("kept-picture");
    ASSERT_TRUE(Renderer::screenshotHook(*r, dir)("first"));
    frame();
    frame();
    SDL_Surface* later = shotRgba(*r, dir, "later");
    SDL_Surface* first = loadRgba(dir + "/first.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    int lit = 0, worst = 0;
    for (int y = 0; y < first->h; ++y)
        for (int x = 0; x < first->w; ++x) {
            auto a = rgb(first, x, y), b = rgb(later, x, y);
            lit += a[0] + a[1] + a[2] > 60;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
        }
    EXPECT_GT(lit, 1000) << "the coin was drawn";
    EXPECT_LE(worst, 3);
    SDL_FreeSurface(first);
    SDL_FreeSurface(later);
    r.reset();
}

// A sword turned by its transform: its gold cross-guard and pommel, three quarters of the way from
// the tip in the art, lie along the turned blade on the side the turn takes them.
TEST_F(RenderTest, ATurnedWorldSpriteIsDrawnTurned) {
    struct Case {
        float degrees;
        bool lying;          // the blade across the screen
        double guardAlong;   // where the guard sits, 0..1 from the left (lying) or the top (upright)
    };
    const Case cases[] = {{0, false, 0.78}, {90, true, 0.78}, {-90, true, 0.22}, {180, false, 0.22}};
    for (const Case& c : cases) {
        auto r = offscreenWindow();
        if (!r) GTEST_SKIP() << "no video device";
        r->install();
        blackCamera();
        auto* sword = GameObject::create("Sword");
        sword->transform().setEulerAngles({0, 0, c.degrees});
        auto* s = sword->addComponent<SpriteRenderer>();
        s->sprite = "part_hero_sword";
        s->size = {1.6f, 7};
        SDL_Surface* shot = shotRgba(*r, shotDir("turned-sprite"), "frame");
        ASSERT_NE(shot, nullptr);
        int x0 = shot->w, x1 = -1, y0 = shot->h, y1 = -1;
        double guard = 0, guards = 0;
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) {
                auto p = rgb(shot, x, y);
                if (p[0] + p[1] + p[2] <= 60) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                if (p[0] > 200 && p[1] > 150 && p[2] < 110) guard += c.lying ? x : y, ++guards;
            }
        SDL_FreeSurface(shot);
        ASSERT_GT(guards, 0) << c.degrees;
        const int wide = x1 - x0, tall = y1 - y0;
        EXPECT_EQ(wide > tall * 2, c.lying) << c.degrees;
        EXPECT_EQ(tall > wide * 2, !c.lying) << c.degrees;
        const double along = c.lying ? (guard / guards - x0) / wide : (guard / guards - y0) / tall;
        EXPECT_NEAR(along, c.guardAlong, 0.05) << c.degrees;
        r.reset();
        Engine::reset();
    }
}

// Rows of the world that a later, wider picture covers with opaque pixels are not drawn at all once
// the pictures are kept; the frame still looks like the first one, drawn by SDL in full.
TEST_F(RenderTest, AWorldFrameWithCoveredRowsSkippedLooksLikeAFullOne) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    blackCamera();
    struct Layer {
        const char* sprite;
        Vec2 size;
        float y;
        int order;
    };
    // A coin under the sky's lower edge, the ground over both.
    const Layer layers[] = {{"icon_coin", {6, 6}, 0, 0}, {"lane_sky", {30, 5}, 3, 1}, {"lane_ground", {30, 4}, -3.5f, 2}};
    for (const Layer& l : layers) {
        auto* o = GameObject::create(l.sprite);
        o->transform().setPosition({0, l.y, 0});
        auto* s = o->addComponent<SpriteRenderer>();
        s->sprite = l.sprite;
        s->size = l.size;
        s->sortingOrder = l.order;
    }
    const std::string dir = shotDir("covered-rows");
    ASSERT_TRUE(Renderer::screenshotHook(*r, dir)("first"));
    for (int i = 0; i < 3; ++i) frame();
    SDL_Surface* later = shotRgba(*r, dir, "later");
    SDL_Surface* first = loadRgba(dir + "/first.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    int worst = 0;
    for (int y = 0; y < first->h; ++y)
        for (int x = 0; x < first->w; ++x) {
            auto a = rgb(first, x, y), b = rgb(later, x, y);
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
        }
    EXPECT_LE(worst, 3);
    SDL_FreeSurface(first);
    SDL_FreeSurface(later);
    r.reset();
}
