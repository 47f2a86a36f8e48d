// The sprite blinker, the spinner and the camera shake.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/BlinkObject.h"
#include "combat/RotateZ.h"
#include "combat/ScreenShake.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

class SmallEffects : public EngineTest {};

TEST_F(SmallEffects, BlinkTintsTheSpritesBelowAndRestoresThem) {
    // Three levels, each with its own sprite: the root's must be left alone, while those of the
    // child and the grandchild blink.
    auto* root = GameObject::create("Tower");
    auto* own = root->addComponent<engine::SpriteRenderer>();
    own->color = Color{0.5f, 0.5f, 0.5f, 1};
    auto* child = GameObject::create("Body", root);
    auto* grandChild = GameObject::create("Flag", child);
    auto* body = child->addComponent<engine::SpriteRenderer>();
    auto* flag = grandChild->addComponent<engine::SpriteRenderer>();
    body->color = Color{0.2f, 0.3f, 0.4f, 1};
    // Switched off beforehand, to show that blink activates the objects it tints.
    grandChild->setActive(false);
    auto* blinker = GameObject::create("Blinker")->addComponent<BlinkObject>();
    blinker->TintColor = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    blinker->blink(root, 0.1f, 1);
    EXPECT_TRUE(grandChild->activeSelf());  // each blinking sprite is switched on
    std::vector<Color> seen;
    // Covers 0.8 s of the 1 s blink and records a colour only when it changes. At one flip per six
    // frames, 40 frames hold six full intervals.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        if (seen.empty() || !(seen.back() == body->color)) seen.push_back(body->color);
    }
    EXPECT_GE(seen.size(), 6u);  // flips once more than 0.1 s has gathered: every sixth frame
    // The two tints together account for every colour seen, so the sprite's own colour never shows
    // between flips.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Color{1, 0, 0, 1}) + std::count(seen.begin(), seen.end(), Color{0, 0, 1, 1}),
              static_cast<long>(seen.size()));
    // Brings the total to 55 frames, or 1.1 s, just past the blink's end, so the original colours
    // must be back.
    frames(15);
    EXPECT_EQ(body->color, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(flag->color, Color::white());
    EXPECT_EQ(own->color, (Color{0.5f, 0.5f, 0.5f, 1}));  // the object's own sprite never blinks

    // Sprites only on the object itself: nothing blinks.
    auto* lone = GameObject::create("Lone");
    auto* loneSprite = lone->addComponent<engine::SpriteRenderer>();
    blinker->blink(lone, 0.1f, 1);
    frames(10);
    EXPECT_EQ(loneSprite->color, Color::white());
}

// From 30 degrees, one second at 100 degrees per second ends at 130. A step turns 2 degrees, so
// the tolerance of 2.1 allows one step more or less. The x angle has to survive, as the spin may
// only change z.
TEST_F(SmallEffects, RotateZSpinsAHundredDegreesASecondFromItsStartAngles) {
    auto* go = GameObject::create("Wheel");
    go->transform().setEulerAngles({10, 0, 30});
    go->addComponent<RotateZ>();
    seconds(1);
    EXPECT_NEAR(go->transform().eulerAngles().z, 130, 2.1);
    EXPECT_NEAR(go->transform().eulerAngles().x, 10, 1e-4);
}

// With both strengths zero the shake falls back to its defaults, which move the camera vertically
// for 0.5 s and disregard the 2 s set here. A non-zero strength on either axis makes the
// component's own duration count.
TEST_F(SmallEffects, ShakeUsesItsOwnStrengthOrTheDefault) {
    auto* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>();
    cam->transform().setPosition({2, 3, -10});
    struct Case {
        float x, y, duration;
        float expectLast;  // seconds the camera keeps moving
        bool movesX;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 2, 0.5f, false}, {0, 0.3f, 1, 1, false}, {0.3f, 0, 0.8f, 0.8f, true}}) {
        auto* go = GameObject::create("Shaker");
        // Deactivated while the component is added and filled in, so that the shake begins on
        // activation with the case's values and not with its defaults.
        go->setActive(false);
        auto* shake = go->addComponent<ScreenShake>();
        shake->xShake = c.x;
        shake->yShake = c.y;
        shake->duration = c.duration;
        go->setActive(true);
        float maxDx = 0, maxDy = 0;
        double lastMove = 0, t = 0;
        engine::Vec3 prev = cam->transform().position();
        // Watches for 2 s, longer than any expected shake, and notes the time of the last frame in
        // which the camera moved. That time is the measured duration.
        for (int i = 0; i < 100; ++i) {
            frames(1);
            t += engine::Time::StepSeconds;
            engine::Vec3 p = cam->transform().position();
            maxDx = std::max(maxDx, std::fabs(p.x - 2));
            maxDy = std::max(maxDy, std::fabs(p.y - 3));
            if (!(p == prev)) lastMove = t;
            prev = p;
        }
        EXPECT_NEAR(lastMove, c.expectLast, 0.05) << c.x << " " << c.y;
        EXPECT_GT(c.movesX ? maxDx : maxDy, 0.01f);
        // Compared exactly: the axis without strength must not move at all, not even by rounding.
        EXPECT_EQ(c.movesX ? maxDy : maxDx, 0);
        EXPECT_NEAR(cam->transform().position().y, 3, 1e-4);
        // Removes the shaker and lets a frame complete the removal, so that two shakes never drive
        // the same camera.
        engine::destroy(go);
        frames(1);
    }
}

}  // namespace
