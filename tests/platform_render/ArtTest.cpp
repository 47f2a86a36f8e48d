#include "RenderFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/Art.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

class ArtTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Art::clearCache();
        SkeletonData::clearCache();
        listener_ = log::addListener([this](LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        log::removeListener(listener_);
        Art::setMissingIsError(true);
        RenderTest::TearDown();
    }

    int logged(const std::string& text) const {
        int n = 0;
        for (auto& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }

    // Draws two frames and returns the screenshot taken of them (null when it could not be read).
    SDL_Surface* shoot(Renderer& r, const std::string& name) {
        std::string dir = testing::TempDir() + "kolvane-art";
        std::filesystem::create_directories(dir);
        return shotRgba(r, dir, name);
    }

    static GameObject* canvas() {
        auto* c = GameObject::create("Canvas");
        c->addComponent<Canvas>();
        return c;
    }
    // A UI image at a centre and size in reference pixels (1920 x 1080).
    static Image* image(GameObject* parent, const std::string& sprite, Vec2 centre, Vec2 size, Image::Type type = Image::Type::Simple) {
        auto* g = GameObject::create(sprite, parent);
        auto* rt = g->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        auto* img = g->addComponent<Image>();
        img->sprite = sprite;
        img->type = type;
        return img;
    }

    static std::string readTestFile(const std::string& name) {
        std::ifstream in(std::string(KR_TEST_DIR) + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    int listener_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(ArtTest, RootElementGivesSizeAndSliceBorders) {
    auto info = Art::parseInfo(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="72" viewBox="0 0 120 72" data-slice="26 24 22 30">)");
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->width, 120);
    EXPECT_FLOAT_EQ(info->height, 72);
    EXPECT_TRUE(info->sliced());
    EXPECT_FLOAT_EQ(info->left, 26);
    EXPECT_FLOAT_EQ(info->bottom, 30);
    auto boxOnly = Art::parseInfo(R"(<svg viewBox="0 0 64 32">)");
    ASSERT_TRUE(boxOnly);
    EXPECT_FLOAT_EQ(boxOnly->width, 64);
    EXPECT_FALSE(boxOnly->sliced());
    EXPECT_FALSE(Art::parseInfo("<svg>"));  // no size: not art the renderer can place
    EXPECT_FALSE(Art::exists("../scenes/01-Home"));
    EXPECT_FALSE(Art::exists("icon coin"));
    EXPECT_TRUE(Art::exists("icon_coin"));
}

TEST_F(ArtTest, MissingArtIsALoadErrorNamingTheSprite) {
    Art::setMissingIsError(true);
    const char* json = R"({"name": "Hud", "components": [{"component": "RectTransform"}], "children": [
        {"name": "Badge", "components": [{"component": "RectTransform"}, {"component": "Image", "sprite": "no_such_badge"}]}]})";
    EXPECT_EQ(Assets::instantiateJson(json, "hud.json"), nullptr);
    EXPECT_NE(Assets::lastError().find("no art for sprite no_such_badge"), std::string::npos) << Assets::lastError();
    EXPECT_NE(Assets::lastError().find("Hud/Badge"), std::string::npos) << Assets::lastError();
    // A skeleton whose skin names missing parts does not load either.
    std::string error;
    auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}],
        "skins": [{"name": "Blue", "sprites": {"body": "no_such_part"}}]})", "x", error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->spriteNames(), std::vector<std::string>{"no_such_part"});
}

TEST_F(ArtTest, MissingArtAtRunTimeIsLoggedOnceAndDrawnAsAPlainPlate) {
    auto r = offscreenWindow(320, 180);
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    Art::setMissingIsError(false);
    const char* json = R"({"name": "Hud", "components": [{"component": "RectTransform"}, {"component": "Canvas"}], "children": [
        {"name": "Badge", "components": [{"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                          "anchoredPosition": [960, 540], "sizeDelta": [960, 540]},
                                         {"component": "Image", "sprite": "no_such_badge"}]}]})";
    ASSERT_NE(Assets::instantiateJson(json, "hud.json"), nullptr) << Assets::lastError();
    ASSERT_NE(Assets::instantiateJson(json, "hud.json"), nullptr);
    SDL_Surface* s = shoot(*r, "missing");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(logged("no art for sprite no_such_badge"), 1);
    // The plate is two flat greys: its edge and its face; no letters anywhere on it.
    std::array<int, 3> face = rgb(s, 160, 90);
    EXPECT_NEAR(face[0], 140, 3);
    EXPECT_NEAR(face[2], 163, 3);
    for (int y = 50; y < 130; ++y)
        for (int x = 84; x < 236; ++x) ASSERT_EQ(rgb(s, x, y), face) << x << "," << y;
    SDL_FreeSurface(s);
}

TEST_F(ArtTest, NineSliceCornersKeepTheirSizeWhileTheMiddleStretches) {
    auto r = offscreenWindow(960, 540);
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    GameObject* c = canvas();
    image(c, "ui_panel", {500, 800}, {900, 200}, Image::Type::Sliced);
    image(c, "ui_panel", {500, 400}, {300, 200}, Image::Type::Sliced);
    image(c, "icon_coin", {1500, 500}, {256, 256});
    SDL_Surface* s = shoot(*r, "sliced");
    ASSERT_NE(s, nullptr);
    // Distance from a panel's left edge to its dark face, along its middle row, in screen pixels.
    auto faceAt = [&](int left, int y) {
        for (int x = left; x < left + 60; ++x)
            if (rgb(s, x, y) == std::array<int, 3>{0x22, 0x32, 0x4F}) return x - left;
        return -1;
    };
    int wide = faceAt(25, 540 - 400), narrow = faceAt(175, 540 - 200);
    EXPECT_GT(wide, 2);
    EXPECT_NEAR(wide, narrow, 1);
    // The coin is rasterised at its drawn size: its gold face fills the middle.
    std::array<int, 3> gold = rgb(s, 705, 290);
    EXPECT_GT(gold[0], 200);
    EXPECT_GT(gold[1], 150);
    EXPECT_LT(gold[2], 120);
    SDL_FreeSurface(s);
    EXPECT_EQ(logged("no art for sprite"), 0);
}

// A pill whose borders meet in the middle (ui_counter) stretched taller than its art stays closed:
// its middle row is the seam's colour, not whatever lies behind.
TEST_F(ArtTest, ANineSliceWithoutAMiddleStretchesItsSeam) {
    auto r = offscreenWindow(960, 540);
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    GameObject* c = canvas();
    image(c, "", {960, 540}, {1920, 1080});  // white behind, so a hole would show
    image(c, "ui_counter", {960, 540}, {600, 300}, Image::Type::Sliced);
    SDL_Surface* s = shoot(*r, "sliced_seam");
    ASSERT_NE(s, nullptr);
    // Down the pill's centre line: the dark face from top to bottom, with no break.
    int breaks = 0;
    for (int y = 200; y <= 340; y += 4) {
        auto px = rgb(s, 480, y);
        if (px[0] + px[1] + px[2] > 3 * 0x30) ++breaks;
    }
    EXPECT_EQ(breaks, 0);
    SDL_FreeSurface(s);
}

// The lane as the battle will show it: sky and parallax layers, ground, both sides' tower and castle,
// the heroes and soldiers of both sides playing their clips.
TEST_F(ArtTest, LaneSceneShowsBothSidesAndSkeletonsMoveByTheirClips) {
    auto r = offscreenWindow(1280, 720);
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    ASSERT_TRUE(Assets::loadSceneJson(readTestFile("LaneArt.json"), "LaneArt.json")) << Assets::lastError();
    for (int i = 0; i < 12; ++i) frame();
    SDL_Surface* a = shoot(*r, "lane_a");
    for (int i = 0; i < 9; ++i) frame();
    SDL_Surface* b = shoot(*r, "lane_b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Blue flags and banners on the left, red on the right.
    auto count = [](SDL_Surface* s, int x0, int x1, bool blue) {
        int n = 0;
        for (int y = 0; y < s->h; y += 2)
            for (int x = x0; x < x1; x += 2) {
                auto p = rgb(s, x, y);
                n += blue ? (p[2] > 180 && p[0] < 90) : (p[0] > 180 && p[1] < 90 && p[2] < 90);
            }
        return n;
    };
    EXPECT_GT(count(a, 0, 400, true), 200);
    EXPECT_GT(count(a, 880, 1280, false), 200);
    EXPECT_LT(count(a, 880, 1280, true), 20);
    // The running hero's legs and the swinging soldiers are elsewhere a few frames later.
    int moved = 0;
    for (int y = 380; y < 600; ++y)
        for (int x = 440; x < 840; ++x) moved += rgb(a, x, y) != rgb(b, x, y);
    EXPECT_GT(moved, 500);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);

    // Every other clip of both kinds, for the eye.
    auto set = [](const char* object, int state) {
        GameObject::find(object)->getComponent<AnimController>()->setInteger("state", state);
    };
    set("HeroBlue", 6);
    set("HeroRed", 11);
    set("SoldierBlue", 11);
    set("ArmedSoldierBlue", 2);
    set("ArmedSoldierRed", 1);
    set("SoldierRed", 3);
    for (int i = 0; i < 20; ++i) frame();
    SDL_Surface* c = shoot(*r, "lane_c");
    ASSERT_NE(c, nullptr);
    SDL_FreeSurface(c);
    set("HeroBlue", 2);
    set("HeroRed", 10);
    for (int i = 0; i < 12; ++i) frame();
    SDL_Surface* d = shoot(*r, "lane_d");
    ASSERT_NE(d, nullptr);
    SDL_FreeSurface(d);
    EXPECT_EQ(logged("no art for sprite"), 0);
    EXPECT_EQ(logged("missing clip"), 0);
}

// The kit of shared art on one screen: dialog, ribbon, buttons, bars, icons, chests and portraits.
TEST_F(ArtTest, ArtSheetDrawsEveryFamilyWithoutMissingArt) {
    auto r = offscreenWindow(1280, 720);
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    ASSERT_TRUE(Assets::loadSceneJson(readTestFile("ArtSheet.json"), "ArtSheet.json")) << Assets::lastError();
    SDL_Surface* s = shoot(*r, "art_sheet");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    EXPECT_EQ(logged("no art for sprite"), 0);
    EXPECT_EQ(logged("could not rasterise"), 0);
}

// Every skeleton a battle template names is drawn from its parts, in both sides' skins: the whole
// set stands on one screen (units.png in the test temp folder) for the eye.
TEST_F(ArtTest, EveryBattleSkeletonIsDrawnFromItsParts) {
    std::set<std::string> names;
    for (const std::string& file : Assets::list("templates", ".json")) {
        auto text = Assets::readText("templates/" + file);
        ASSERT_TRUE(text) << file;
        for (size_t at = text->find("\"skeleton\": \""); at != std::string::npos; at = text->find("\"skeleton\": \"", at + 1)) {
            size_t from = at + 13, to = text->find('"', from);
            names.insert(text->substr(from, to - from));
        }
    }
    // The magic effect and the test stand-in are shapes of their own.
    for (const char* effect : {"magic_effect", "test_tower"}) names.erase(effect);
    ASSERT_GT(names.size(), 40u);
    auto r = offscreenWindow(1280, 720);
    if (!r) GTEST_SKIP() << "no video device";
    r->install();
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 2.5f, -10});
    cam->addComponent<Camera>()->orthographicSize = 7.5f;
    int i = 0;
    for (const std::string& n : names) {
        auto data = SkeletonData::load(n);
        ASSERT_TRUE(data) << n;
        EXPECT_FALSE(data->slots.empty()) << n << " is drawn as a plain shape";
        for (size_t k = 0; k < std::min<size_t>(2, data->skins.size()); ++k) {
            auto* go = GameObject::create(n);
            // Sixteen kinds a row, each blue over red (mirrored, as the game shows the other side).
            go->transform().setPosition({-12 + 1.6f * static_cast<float>(i % 16), 6.4f - 5.2f * static_cast<float>(i / 16) - 2.5f * static_cast<float>(k), 0});
            if (k) go->transform().setLocalScale({-1, 1, 1});
            auto* sk = go->addComponent<Skeleton>();
            EXPECT_TRUE(sk->setSkeleton(n));
            sk->setSkin(data->skins[k].name);
        }
        ++i;
    }
    for (int f = 0; f < 3; ++f) frame();
    SDL_Surface* s = shoot(*r, "units");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    EXPECT_EQ(logged("no art for sprite"), 0);
}

}  // namespace
