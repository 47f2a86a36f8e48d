#pragma once
// A headless engine with Input reading its queue each frame.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "tests/platform_engine/EngineFixture.h"

class InputFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::reset();
        engine::Input::install();
    }
};
