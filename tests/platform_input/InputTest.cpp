/*
 * Drives Input with pointer and key events and checks, frame by frame, the touches, mouse state
 * and keys it then reports. Events wait until frames() runs, so a test queues some, steps the
 * engine and reads the state of that frame. The mouse is derived from the touches, which is why
 * the pointer tests look at both.
 */
#include "InputFixture.h"

using namespace engine;

using InputTest = InputFixture;

TEST_F(InputTest, AQuickTapStillShowsBeganThenEnded) {
    Input::pointerDown(0, {100, 200});
    Input::pointerUp(0, {100, 200});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    // The lift was queued in the same frame as the press but is held back to this one, so code
    // that polls once per frame sees both.
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
}

TEST_F(InputTest, MovesAddUpAndRestingFingersAreStationary) {
    Input::pointerDown(3, {10, 10});
    frames(1);
    Input::pointerMove(3, {20, 10});
    Input::pointerMove(3, {30, 15});
    frames(1);
    // getTouch takes a position in the list, not a finger id: finger 3 is the only touch, so it
    // sits at 0. Its two moves from (10, 10) end at (30, 15), a delta of (20, 5).
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vec2{20, 5}));
    frames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{0, 0}));
}

TEST_F(InputTest, PrimaryPointerIsTheOldestFinger) {
    Input::pointerDown(0, {1, 1});
    frames(1);
    Input::pointerDown(1, {500, 500});
    frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), (Vec2{1, 1}));
    EXPECT_FALSE(Input::getMouseButtonDown(0));  // the second finger is not the mouse
    Input::pointerUp(0, {1, 1});
    frames(1);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    frames(1);
    // The remaining finger takes over, already held: no new "down".
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{500, 500}));
}

TEST_F(InputTest, BackKeyDownAndUpOnSeparateFrames) {
    Input::keyDown(KeyCode::Escape);
    Input::keyUp(KeyCode::Escape);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    frames(1);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    frames(1);
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, HeadlessScreenIs1920x1080) {
    EXPECT_EQ(Input::screenWidth(), 1920);
    EXPECT_EQ(Input::screenHeight(), 1080);
}
