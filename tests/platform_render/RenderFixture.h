#pragma once
// The offscreen window and PNG reading the render tests share.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SdlRenderer.h"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::Input::reset();
    }
    void TearDown() override { engine::Engine::reset(); }
    static void frame() { engine::Engine::frame(engine::Time::FixedStep); }
    // A small window on the offscreen driver; null when no video device can be had.
    static std::unique_ptr<engine::SdlRenderer> offscreenWindow(int width = 320, int height = 180) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlRenderer::Options o;
        o.width = width;
        o.height = height;
        return engine::SdlRenderer::create(o);
    }
    static SDL_Surface* loadRgba(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // A screenshot through the script hook, read back as RGBA once the frames that write it ran.
    static SDL_Surface* shotRgba(engine::Renderer& r, const std::string& dir, const std::string& name) {
        EXPECT_TRUE(engine::Renderer::screenshotHook(r, dir)(name));
        frame();
        frame();
        return loadRgba(dir + "/" + name + ".png");
    }
    // RGB of a pixel of an RGBA32 surface, y down from the top.
    static std::array<int, 3> rgb(const SDL_Surface* s, int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};
