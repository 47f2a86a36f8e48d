// The SDL event pump on the offscreen video driver: window events as the app sees them.
#include <SDL.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "platform/input/SdlInput.h"

namespace {
class SdlWindowEvents : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        engine::SdlInput::install();
        focusId_ = engine::Engine::appFocused().add([this](bool f) { seen.push_back(f ? "focus" : "blur"); });
        pauseId_ = engine::Engine::appPaused().add([this](bool p) { seen.push_back(p ? "pause" : "resume"); });
    }
    void TearDown() override {
        engine::Engine::appFocused().remove(focusId_);
        engine::Engine::appPaused().remove(pauseId_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        InputFixture::TearDown();
    }
    static void push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    std::vector<std::string> seen;
    int focusId_ = 0, pauseId_ = 0;
};
}  // namespace

// Clicking a second game window must not end the first one's search: only minimising pauses.
TEST_F(SdlWindowEvents, SwitchingWindowsIsNoFocusLossMinimisingPauses) {
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(2);
    EXPECT_TRUE(seen.empty());
    push(SDL_WINDOWEVENT_MINIMIZED);
    frames(2);
    push(SDL_WINDOWEVENT_RESTORED);
    frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume"}));
}

// A wheel turn reaches the frame's input once, signed the same on flipped devices.
TEST_F(SdlWindowEvents, AWheelTurnIsThisFramesScrollOnly) {
    for (Uint32 direction : {static_cast<Uint32>(SDL_MOUSEWHEEL_NORMAL), static_cast<Uint32>(SDL_MOUSEWHEEL_FLIPPED)}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = direction == SDL_MOUSEWHEEL_FLIPPED ? 2 : -2;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
        frames(1);
        EXPECT_FLOAT_EQ(engine::Input::scrollDelta().y, -2) << direction;
        frames(1);
        EXPECT_FLOAT_EQ(engine::Input::scrollDelta().y, 0);
    }
}
