#pragma once
// A headless engine with input and the UI pass, and small builders for UI trees.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform_engine/EngineFixture.h"

// Rect equality within a hundredth of a pixel.
inline void expectRect(engine::Rect r, engine::Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.w, want.w, 0.01f);
    EXPECT_NEAR(r.h, want.h, 0.01f);
}

class UiFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::reset();
        engine::Input::install();
        engine::EventSystem::install();
        engine::EventSystem::reset();
        canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
    }

    // A rect with both anchors at one point of the parent.
    static engine::GameObject* box(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                                   engine::Vec2 anchor = {0.5f, 0.5f}) {
        auto* g = engine::GameObject::create(name, parent);
        auto* rt = g->addComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return g;
    }

    static engine::Image* image(engine::GameObject* g) { return g->addComponent<engine::Image>(); }

    // An image with a button that counts its clicks.
    engine::Button* button(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size, int* clicks) {
        auto* g = box(name, parent, pos, size);
        image(g);
        auto* b = g->addComponent<engine::Button>();
        b->onClick.add([clicks] { ++*clicks; });
        return b;
    }

    // A finger down on one frame and up on the next.
    static void tap(engine::Vec2 p) {
        engine::Input::pointerDown(0, p);
        engine::Input::pointerUp(0, p);
        frames(1);
        frames(1);
    }

    engine::GameObject* canvas = nullptr;
};
