/*
 * Resets the engine before and after each test, so objects made in one do not reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

// A clean headless engine per test; frames step the fixed clock.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
    }
    void TearDown() override { engine::Engine::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }
    // Adding 0.5 rounds to the nearest frame, so a division landing just under 50 still gives 50.
    static void seconds(double s) { frames(static_cast<int>(s / engine::Time::FixedStep + 0.5)); }
};
