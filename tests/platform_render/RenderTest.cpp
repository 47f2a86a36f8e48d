#include "RenderFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SkeletonGraphic.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack) {
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->addComponent<Camera>();
    c->orthographicSize = 5;  // 10 units high: 108 px a unit
    cam->transform().setPosition({2, 1, -10});
    EXPECT_EQ(Camera::main(), c);
    Vec2 s = c->worldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(s.x, 960, 1e-3f);
    EXPECT_NEAR(s.y, 540, 1e-3f);
    s = c->worldToScreenPoint({3, 6, 0});
    EXPECT_NEAR(s.x, 1068, 1e-2f);
    EXPECT_NEAR(s.y, 1080, 1e-2f);
    Vec3 w = c->screenToWorldPoint({0, 0});
    EXPECT_NEAR(w.x, 2 - 5 * 16.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(w.y, -4, 1e-3f);
    EXPECT_NEAR(Camera::screenToViewportPoint({480, 270}).x, 0.25f, 1e-6f);
    // Turned about y, the view is mirrored: world right shows on the left.
    cam->transform().setLocalEulerAngles({0, 180, 0});
    EXPECT_NEAR(c->worldToScreenPoint({3, 1, 0}).x, 960 - 108, 1e-2f);
}

// A 4:3 screen sees the lane as wide as 16:9 does, with more above and below; a wider one is untouched.
TEST_F(RenderTest, ACameraWithAMinimumShapeKeepsItsWidthOnNarrowerScreens) {
    auto* c = GameObject::create("Main Camera")->addComponent<Camera>();
    c->orthographicSize = 5;
    c->minAspect = 16.0f / 9.0f;
    const float edge = 5 * 16.0f / 9.0f;
    Input::setScreenSize(1024, 768);
    EXPECT_NEAR(c->halfHeight(), 5 * (16.0f / 9.0f) / (4.0f / 3.0f), 1e-4f);
    EXPECT_NEAR(c->worldToScreenPoint({edge, 0, 0}).x, 1024, 1e-2f);
    EXPECT_NEAR(c->screenToWorldPoint({0, 768}).y, c->halfHeight(), 1e-3f);
    Input::setScreenSize(2400, 1080);
    EXPECT_NEAR(c->halfHeight(), 5, 1e-6f);
    EXPECT_NEAR(c->pixelsPerUnit(), 108, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheTaggedLiveOneElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = GameObject::create("plain")->addComponent<Camera>();
    auto* tagged = GameObject::create("tagged");
    tagged->tag = "MainCamera";
    auto* main = tagged->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    tagged->setActive(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->setActive(true);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    main->setEnabled(true);
    destroy(tagged);
    EXPECT_EQ(Camera::main(), plain);  // on its way out
    frame();
    EXPECT_EQ(Camera::main(), plain);
    destroy(plain->gameObject());
    frame();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, ParticleEffectPlaysForItsDurationInGameTime) {
    auto* p = GameObject::create("Burst")->addComponent<ParticleEffect>();
    EXPECT_TRUE(p->isPlaying());  // plays when enabled
    p->duration = 0.1f;
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_TRUE(p->isPlaying());
    frame();
    EXPECT_FALSE(p->isPlaying());
    p->loop = true;
    p->play();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(p->isPlaying());
    p->stop();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(RenderTest, NullRendererTakesNoScreenshots) {
    NullRenderer r;
    EXPECT_FALSE(r.windowed());
    EXPECT_FALSE(Renderer::screenshotHook(r, testing::TempDir() + "/null-shots")("x"));
}

// A graphic that only takes touches, as a touch shield is.
struct TouchOnly : Graphic {
    void describe(Description&) const override {}
};

TEST_F(RenderTest, OffscreenWindowWritesAScreenshotOfTheFrame) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    EXPECT_EQ(Input::screenWidth(), 320);
    r->install();

    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    // A red sprite box (no such art) in the world's middle, under a green UI bar at the bottom.
    auto* sprite = GameObject::create("Unit")->addComponent<SpriteRenderer>();
    sprite->size = {2, 2};
    sprite->color = {1, 0, 0, 1};
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    auto* bar = GameObject::create("Bar", canvas);
    auto* rt = bar->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 216};  // a fifth of the canvas
    bar->addComponent<Image>()->color = {0, 1, 0, 1};
    auto* label = GameObject::create("Label", canvas);
    label->addComponent<RectTransform>()->sizeDelta = {800, 200};
    auto* t = label->addComponent<Text>();
    t->text = "Загрузка 42%";
    t->fontSize = 60;
    // A graphic with no picture of its own (a touch shield over the whole canvas) draws nothing.
    auto* shield = GameObject::create("Shield", canvas);
    auto* shieldRect = shield->addComponent<RectTransform>();
    shieldRect->anchorMin = {0, 0};
    shieldRect->anchorMax = {1, 1};
    shieldRect->sizeDelta = {0, 0};
    shield->addComponent<TouchOnly>();

    std::string dir = testing::TempDir() + "/kolvane-shots";
    std::filesystem::remove_all(dir);
    ScriptRunner runner;
    runner.hooks().screenshot = Renderer::screenshotHook(*r, dir);
    runner.install();
    runner.parse("at 0.02 screenshot frame\n");
    frame();
    frame();
    std::string path = dir + "/frame.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* s = loadRgba(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 180);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 255}));      // background
    EXPECT_EQ(pixel(160, 175), (std::array<int, 3>{0, 255, 0}));  // the bar, drawn over everything
    EXPECT_EQ(pixel(170, 100), (std::array<int, 3>{255, 0, 0}));  // inside the sprite box, below the text
    // Some text was drawn in white around the middle.
    int white = 0;
    for (int x = 93; x < 170; ++x)
        for (int y = 72; y < 88; ++y) white += pixel(x, y) == std::array<int, 3>{255, 255, 255};
    EXPECT_GT(white, 10);
    SDL_FreeSurface(s);
    runner.uninstall();
    r.reset();
}

// A text shot: the frame, the same frame without texts, and the texts that show with the box their
// letters cover; a text wholly off the window is not listed.
TEST_F(RenderTest, ATextShotListsItsTextsAndDrawsTheFrameAgainWithoutThem) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    auto label = [&](const char* name, Vec2 pos, const char* s) {
        auto* o = GameObject::create(name, canvas);
        auto* rt = o->addComponent<RectTransform>();
        rt->sizeDelta = {800, 200};
        rt->anchoredPosition = pos;
        auto* t = o->addComponent<Text>();
        t->text = s;
        t->fontSize = 120;
        t->color = {1, 1, 0, 1};
        return t;
    };
    label("Title", {0, 0}, "Hello");
    label("Gone", {5000, 0}, "far away");

    std::string dir = testing::TempDir() + "/kolvane-text-shots";
    std::filesystem::remove_all(dir);
    ScriptRunner runner;
    runner.hooks().textShot = Renderer::textShotHook(*r, dir);
    runner.install();
    runner.parse("at 0.02 screenshot menu texts\n");
    frame();
    frame();
    std::ifstream in(dir + "/menu.texts.json");
    std::stringstream list;
    list << in.rdbuf();
    auto texts = nlohmann::json::parse(list.str(), nullptr, false);
    ASSERT_TRUE(texts.is_array()) << list.str();
    ASSERT_EQ(texts.size(), 1u) << list.str();
    EXPECT_EQ(texts[0]["path"], "Canvas/Title");
    EXPECT_EQ(texts[0]["text"], "Hello");
    EXPECT_EQ(texts[0]["fill"], nlohmann::json({255, 255, 0, 255}));
    const int x = texts[0]["rect"][0], y = texts[0]["rect"][1], w = texts[0]["rect"][2], h = texts[0]["rect"][3];
    EXPECT_GT(w, 20);
    EXPECT_GT(h, 10);
    EXPECT_TRUE(x > 80 && x + w < 240 && y > 40 && y + h < 140) << x << "," << y << " " << w << "x" << h;
    // Inside the letters' box: yellow in the frame, only the blue background without texts.
    SDL_Surface* shot = loadRgba(dir + "/menu.png");
    SDL_Surface* bare = loadRgba(dir + "/menu.notext.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(bare, nullptr);
    auto rgb = [](SDL_Surface* s, int px, int py) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    int yellow = 0, blue = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            yellow += rgb(shot, px, py) == std::array<int, 3>{255, 255, 0};
            blue += rgb(bare, px, py) == std::array<int, 3>{0, 0, 255};
        }
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(blue, w * h);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(bare);
    runner.uninstall();
    r.reset();
}

TEST_F(RenderTest, SkeletonWithoutPartsIsAPlainShapeInItsSkinColourTintedAtItsAlpha) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    auto* unit = GameObject::create("Unit");
    unit->transform().setPosition({-3, -1, 0});
    auto* k = unit->addComponent<Skeleton>();
    ASSERT_TRUE(k->setSkeleton("sample_unit"));
    ASSERT_TRUE(k->setSkin("Red"));
    k->setColor({1, 1, 1, 0.5f});  // half transparent over black
    std::string dir = testing::TempDir() + "/kolvane-skeleton";
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(Renderer::screenshotHook(*r, dir)("frame"));
    frame();
    frame();
    SDL_Surface* s = loadRgba(dir + "/frame.png");
    ASSERT_NE(s, nullptr);
    // 18 px a unit; the box spans x -3.5..-2.5 and y -1..0.6 in the world.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + 104 * s->pitch + 106 * 4;
    // The neutral grey times the red skin, at half alpha over black.
    EXPECT_NEAR(p[0], 70, 4);
    EXPECT_LT(p[1], 30);
    const Uint8* outside = static_cast<const Uint8*>(s->pixels) + 104 * s->pitch + 140 * 4;
    EXPECT_EQ(outside[0], 0);
    SDL_FreeSurface(s);
    r.reset();
}

namespace {
// An object on a canvas over a black camera, filling the part of the screen the anchors give.
GameObject* canvasFigure(Vec2 anchorMin, Vec2 anchorMax) {
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    auto* fig = GameObject::create("Figure", canvas);
    auto* rt = fig->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = {0, 0};
    return fig;
}
}  // namespace

TEST_F(RenderTest, ASkeletonOnACanvasIsDrawnInItsRectAndFadesWithItsGraphic) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    // The left quarter of the screen, full height; the world point of its transform is elsewhere.
    auto* fig = canvasFigure({0, 0}, {0.25f, 1});
    auto* k = fig->addComponent<Skeleton>();
    ASSERT_TRUE(k->setSkeleton("sample_unit"));
    ASSERT_TRUE(k->setSkin("Red"));
    auto* g = fig->addComponent<SkeletonGraphic>();
    EXPECT_FALSE(g->raycastTarget);
    std::string dir = testing::TempDir() + "/kolvane-skeleton-graphic";
    std::filesystem::remove_all(dir);
    auto shot = [&](const std::string& name) { return shotRgba(*r, dir, name); };
    auto red = [](SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4]; };
    SDL_Surface* s = shot("shown");
    ASSERT_NE(s, nullptr);
    EXPECT_GT(red(s, 40, 90), 100) << "inside the rect";
    EXPECT_EQ(red(s, 200, 90), 0) << "nothing in the world";
    SDL_FreeSurface(s);
    g->color.a = 0;
    s = shot("faded");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(red(s, 40, 90), 0);
    SDL_FreeSurface(s);
    r.reset();
}

// A figure under a negative x scale is the mirror image of the same figure unscaled: the lit
// pixels' middle moves to the other side of the rect's centre.
TEST_F(RenderTest, ANegativeXScaleMirrorsACanvasSkeleton) {
    auto r = offscreenWindow();
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    auto* fig = canvasFigure({0.25f, 0}, {0.75f, 1});
    ASSERT_TRUE(fig->addComponent<Skeleton>()->setSkeleton("result_hero"));
    fig->addComponent<SkeletonGraphic>();
    // Slumped, the sword hanging on one side.
    ASSERT_TRUE(fig->addComponent<AnimPlayer>()->play("loose", true));
    std::string dir = testing::TempDir() + "/kolvane-skeleton-mirror";
    std::filesystem::remove_all(dir);
    // The mean x of the lit pixels.
    auto middle = [&](const std::string& name) {
        SDL_Surface* s = shotRgba(*r, dir, name);
        double sum = 0, n = 0;
        if (!s) return -1.0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                if (p[0] + p[1] + p[2] > 60) sum += x, ++n;
            }
        SDL_FreeSurface(s);
        return n > 0 ? sum / n : -1.0;
    };
    const double plain = middle("plain");
    ASSERT_GT(plain, 0);
    fig->transform().setLocalScale({-1, 1, 1});
    const double mirrored = middle("mirrored");
    ASSERT_GT(mirrored, 0);
    const double centre = 159.5;  // of pixel columns 0..319
    EXPECT_GT(std::fabs(plain - centre), 3) << "the figure is not symmetric";
    EXPECT_NEAR(mirrored - centre, centre - plain, 1);
    r.reset();
}
