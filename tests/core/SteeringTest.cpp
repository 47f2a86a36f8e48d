/*
 * Pins down how InputManager::steer turns a touch into -1, 0 or 1. The result depends on the
 * arguments and also on static flags for the flipped camera, the tutorial and offline play, so the
 * fixture resets those before each test and the tests then set what they need.
 */
#include <gtest/gtest.h>

#include "battle/HudCrown.h"
#include "battle/MenuFTUEIngame.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/InputManager.h"
#include "core/LoadingScene.h"

namespace {

class SteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadingScene::IS_OFFLINE_MODE = true;
        HeroMovement::isCameraFliped = false;
        GloalConstants::IS_FTUE_ON = false;
        MenuFTUEIngame::STEP_COUNTER = 0;
    }
};

struct Case {
    const char* what;
    int previous;
    bool held;
    float x, y;
    bool mirrored;
    int expected;
};

TEST_F(SteeringTest, Table) {
    // Steering works for y from 0.2 to 0.85, both bounds included, and x must exceed 0.5 to go
    // right. Outside that band a held touch returns the previous value as it is: in the mirrored
    // strip row -1 stays -1 and is not negated a second time.
    const Case cases[] = {
        {"right half steers right", 0, true, 0.8f, 0.5f, false, 1},
        {"left half steers left", 0, true, 0.2f, 0.5f, false, -1},
        {"the exact middle steers left", 0, true, 0.5f, 0.5f, false, -1},
        {"release stops at once", 1, false, 0.8f, 0.9f, false, 0},
        {"top strip keeps the previous value", -1, true, 0.8f, 0.9f, false, -1},
        {"bottom strip keeps the previous value", 1, true, 0.2f, 0.1f, false, 1},
        {"y at the lower bound steers", 0, true, 0.9f, 0.2f, false, 1},
        {"y at the upper bound steers", 0, true, 0.1f, 0.85f, false, -1},
        {"mirrored view turns right into left", 0, true, 0.8f, 0.5f, true, -1},
        {"mirrored view keeps a mirrored previous in the strip", -1, true, 0.8f, 0.95f, true, -1},
    };
    for (const Case& c : cases) {
        HeroMovement::isCameraFliped = c.mirrored;
        EXPECT_EQ(InputManager::steer(c.previous, c.held, {c.x, c.y}, false), c.expected) << c.what;
    }
}

TEST_F(SteeringTest, TutorialStepsLimitDirections) {
    GloalConstants::IS_FTUE_ON = true;
    struct Step {
        int step;
        int right, left;
    };
    // Step 3 lets only right through, step 5 only left, and from 10 on both work. A blocked
    // direction gives 0.
    const Step steps[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 0, -1}, {6, 0, 0}, {9, 0, 0}, {10, 1, -1}, {12, 1, -1}};
    for (const Step& s : steps) {
        MenuFTUEIngame::STEP_COUNTER = s.step;
        EXPECT_EQ(InputManager::steer(0, true, {0.9f, 0.5f}, false), s.right) << "step " << s.step;
        EXPECT_EQ(InputManager::steer(0, true, {0.1f, 0.5f}, false), s.left) << "step " << s.step;
    }
}

TEST_F(SteeringTest, ReconnectPanelFreezesOnlyOnline) {
    LoadingScene::IS_OFFLINE_MODE = false;
    // Online, the panel holds the previous 1 although the touch is on the left; offline the same
    // touch gives -1.
    EXPECT_EQ(InputManager::steer(1, true, {0.1f, 0.5f}, true), 1);
    LoadingScene::IS_OFFLINE_MODE = true;
    EXPECT_EQ(InputManager::steer(1, true, {0.1f, 0.5f}, true), -1);
}

}  // namespace
