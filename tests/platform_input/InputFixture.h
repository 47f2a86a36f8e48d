#pragma once
// A headless engine with Input reading its queue each frame.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::Input::reset();
        engine::Input::install();
    }
    void TearDown() override { engine::Engine::reset(); }
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }
};
