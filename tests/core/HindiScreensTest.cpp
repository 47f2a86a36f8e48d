// Hindi on screen: the splash and a page of the game's texts drawn in Hindi by the real renderer,
// written as screenshots (under the test temp folder, kolvane-hindi-shots) to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TextsFixture.h"
#include "core/Localise.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Draws real scenes without a visible window, saves them as PNG files and counts light pixels
// where text should be. This shows that something was drawn in each place, not that the letters
// are right, which is why the pictures are kept to look at.
class HindiScreensTest : public TextsTest {
protected:
    std::unique_ptr<SdlRenderer> window;
    std::string shots = testing::TempDir() + "/kolvane-hindi-shots";

    void SetUp() override {
        TextsTest::SetUp();
        // Must be set before the renderer is created, because SDL chooses its video driver when
        // video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = SdlRenderer::create({});
        // Skipping here still runs TearDown, which then meets an empty window pointer; resetting
        // that does nothing.
        if (!window) GTEST_SKIP() << "no video device";
        window->install();
        // The language has to be chosen before Localise wakes, so that it starts with Hindi
        // selected.
        GloalConstants::LANGUAGE_TYPE = 2;
        Localise::Instance()->CustomAwake();
    }
    void TearDown() override {
        // The engine is cleared while the renderer still exists, and the window goes afterwards.
        Engine::reset();
        window.reset();
        TextsTest::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(Time::FixedStep);
    }
    std::string shoot(const std::string& name) {
        // One more frame runs after the request before the path is returned, so callers read the
        // file only after that.
        EXPECT_TRUE(Renderer::screenshotHook(*window, shots)(name));
        frames(1);
        return shots + "/" + name + ".png";
    }
    // How many pixels of the rect (screen pixels, y down) are near white: drawn text.
    static int inkIn(const std::string& png, SDL_Rect r) {
        // An unreadable picture gives -1, which fails the callers' "greater than" checks instead
        // of passing as an empty area.
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return -1;
        // Converting to RGBA32 fixes four bytes per pixel in the order red, green, blue, alpha,
        // which the reads below rely on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        int ink = 0;
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, s->h); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, s->w); ++x) {
                // Rows are stepped by pitch, since a row may take more bytes than its pixels need.
                const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                ink += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        SDL_FreeSurface(s);
        return ink;
    }
    static const std::string& text(const std::string& key) {
        for (const auto& e : StringConstants::entries())
            if (key == e.key) return *e.field;
        // Records a failure but lets the test go on. The static empty string gives the returned
        // reference something that outlives the call.
        ADD_FAILURE() << "no text " << key;
        static const std::string none;
        return none;
    }
};

TEST_F(HindiScreensTest, SplashSaysPleaseWaitInHindi) {
    SceneManager::loadScene(0);
    // Loading is only requested by the line above; this carries it out, so the frames that follow
    // run in the new scene.
    SceneManager::processPendingLoad();
    frames(300);  // the splash shows from 4 s
    auto* wait = GameObject::find("Canvas/Splash/txtPleaseWait");
    ASSERT_NE(wait, nullptr);
    auto* label = wait->getComponent<Text>();
    EXPECT_EQ(label->font, "HindiLegacy");
    // The text has to end in three dashes: their last occurrence must start three characters
    // before the end.
    EXPECT_EQ(label->text.rfind("---"), label->text.size() - 3) << label->text;
    std::string png = shoot("splash");
    // The label's strip, a fifth of the way up the 1280 x 720 window.
    EXPECT_GT(inkIn(png, {256, 720 - 144 - 30, 768, 60}), 200) << png;
}

TEST_F(HindiScreensTest, PageOfTextsInHindi) {
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    // The background is about 31, 59 and 94 out of 255, far below the 200 that inkIn asks for, so
    // it never counts as text.
    cam->addComponent<Camera>()->backgroundColor = {0.12f, 0.23f, 0.37f, 1};
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    const std::vector<std::string> keys = {"Battle",      "Cards",          "Settings",         "Offline_mode",
                                           "Feedback",    "Please_wait",    "Tap_to_Unlock",    "Spawn_Speed",
                                           "Dwarf_pit",   "Upgrade",        "XX_coins_rewarded", "The_Online_Areana_will"};
    // Two columns of six on the 1920 x 1080 canvas.
    std::vector<SDL_Rect> rects;
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* g = GameObject::create(keys[i], canvas);
        auto* rt = g->addComponent<RectTransform>();
        // Anchored to the bottom edge, so y counts upwards. The six rows of a column run from 960
        // down to 160.
        rt->anchorMin = rt->anchorMax = {i < 6 ? 0.25f : 0.75f, 0.0f};
        float y = 960 - 160.0f * static_cast<float>(i % 6);
        rt->anchoredPosition = {0, y};
        rt->sizeDelta = {900, 110};
        auto* t = g->addComponent<Text>();
        t->setText(text(keys[i]));
        StringConstants::SetFont(t);
        t->fontSize = 40;
        t->alignment = TextAnchor::MiddleCenter;
        // Without wrapping, a long text stays on one line and inside the strip that is measured.
        t->wrap = false;
        // The same rect in window pixels (2/3 of the canvas), y down.
        float cx = (i < 6 ? 0.25f : 0.75f) * 1280, cy = 720 - y * 2 / 3;
        rects.push_back({static_cast<int>(cx - 300), static_cast<int>(cy - 36), 600, 72});
    }
    frames(1);
    std::string png = shoot("texts");
    // Each label is measured in its own rect, so a text that isn't drawn is named and can't be
    // hidden by the others.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_GT(inkIn(png, rects[i]), 100) << keys[i] << " in " << png;
}

}  // namespace
