#include <cmath>

#include "UiFixture.h"

using namespace engine;

using RectLayout = UiFixture;

TEST_F(RectLayout, AnchorsPivotAndOffsetsPlaceTheRect) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, pos;
        Rect want;
    };
    const Case cases[] = {
        // centred 200x100
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490, 200, 100}},
        // bottom-left corner, pivot at its own corner, moved in
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        // top-right corner, pivot top-right
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {1810, 1010, 100, 50}},
        // full stretch with a 20-unit margin all round
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 1880, 1040}},
        // a strip along the top, 100 high
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {0, 980, 1920, 100}},
    };
    for (const Case& c : cases) {
        auto* g = GameObject::create("R", canvas);
        auto* rt = g->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.pos;
        expectRect(rt->screenRect(), c.want);
    }
}

TEST_F(RectLayout, ChildRectsFollowTheParentChainAndItsScale) {
    auto* panel = box("Panel", canvas, {0, 0}, {800, 400});  // 560..1360 x 340..740
    auto* child = box("Child", panel, {0, 0}, {100, 100}, {0, 0});
    expectRect(child->getComponent<RectTransform>()->screenRect(), {510, 290, 100, 100});
    // Scaling the panel scales the child about the panel's pivot.
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    expectRect(panel->getComponent<RectTransform>()->screenRect(), {760, 440, 400, 200});
    expectRect(child->getComponent<RectTransform>()->screenRect(), {735, 415, 50, 50});
}

// A turn about the vertical axis narrows the rect about its pivot (a card turning edge-on), one
// about the horizontal axis flattens it; a turn in the plane leaves it as it is.
TEST_F(RectLayout, TurnsOutOfThePlaneForeshortenTheRect) {
    auto* card = box("Card", canvas, {0, 0}, {200, 100});  // 860..1060 x 490..590
    struct Case {
        Vec3 euler;
        Rect want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {860, 490, 200, 100}},
        {{0, 60, 0}, {910, 490, 100, 100}},
        {{60, 0, 0}, {860, 515, 200, 50}},
        {{0, 0, 45}, {860, 490, 200, 100}},
    };
    for (const Case& c : cases) {
        card->transform().setLocalEulerAngles(c.euler);
        expectRect(card->getComponent<RectTransform>()->screenRect(), c.want);
    }
    // Edge-on it has no width, yet a point on it still maps to a finite local point.
    card->transform().setLocalEulerAngles({0, 90, 0});
    auto* rt = card->getComponent<RectTransform>();
    EXPECT_LT(rt->screenRect().w, 1.0f);
    EXPECT_TRUE(std::isfinite(rt->screenToLocal({960, 540}).x));
}

TEST_F(RectLayout, CanvasScalesReferencePixelsToTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
        bool keepWidth = false;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {960, 540, 0.5f, 0.5f},
        {2400, 1080, 1.0f, 1.0f},                       // match height: wider screen, same height
        {2400, 1080, 0.0f, 1.25f},                      // match width
        {2400, 1080, 0.5f, std::sqrt(1.25f)},           // halfway on a log scale
        {1440, 1080, 0.5f, 0.75f, true},                // 4:3 keeping the reference width across
        {2400, 1080, 0.5f, std::sqrt(1.25f), true},     // wider: nothing to keep
    };
    for (const Case& c : cases) {
        Input::setScreenSize(c.w, c.h);
        auto* cv = canvas->getComponent<Canvas>();
        cv->matchWidthOrHeight = c.match;
        cv->keepReferenceWidth = c.keepWidth;
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // A full-screen rect always covers the screen; a corner box keeps its reference size times the scale.
        auto* full = GameObject::create("Full", canvas);
        auto* rt = full->addComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        expectRect(rt->screenRect(), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
        auto* corner = box("Corner", canvas, {0, 0}, {100, 100}, {1, 1});
        corner->getComponent<RectTransform>()->pivot = {1, 1};
        expectRect(corner->getComponent<RectTransform>()->screenRect(),
                   {c.w - 100 * c.scale, c.h - 100 * c.scale, 100 * c.scale, 100 * c.scale});
        destroy(full);
        destroy(corner);
        frames(1);
    }
}

TEST_F(RectLayout, SetSizeKeepsStretchedAnchors) {
    auto* g = GameObject::create("S", canvas);
    auto* rt = g->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};
    rt->setSize({500, 300});
    EXPECT_NEAR(rt->size().x, 500, 1e-3f);
    EXPECT_NEAR(rt->size().y, 300, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta.x, 500 - 960, 1e-3f);
}
