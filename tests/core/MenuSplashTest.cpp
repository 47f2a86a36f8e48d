/*
 * Steps the splash bar in frames of 0.02 s and checks how it fills and stops.
 */
#include <gtest/gtest.h>

#include "core/MenuSplash.h"

TEST(MenuSplashTest, BarFillsInAboutFourSecondsAndStaysFull) {
    float s = 0;
    int frames = 0;
    while (s < 100 && frames < 1000) {
        s = MenuSplash::advance(s, 26, 100, 0.02f);
        ++frames;
    }
    // 100 / 26 is about 3.85 s; in whole frames of 0.52 that is 193, or 3.86 s.
    EXPECT_NEAR(frames * 0.02, 3.85, 0.03);
    EXPECT_FLOAT_EQ(MenuSplash::advance(s, 26, 100, 0.02f), 100);
}

TEST(MenuSplashTest, LowMaximumIsPassedOnceThenHeld) {
    float s = 49.9f;
    // One step is 26 * 0.02 = 0.52, giving 50.42.
    s = MenuSplash::advance(s, 26, 50, 0.02f);
    EXPECT_GT(s, 50);  // briefly past the maximum
    s = MenuSplash::advance(s, 26, 50, 0.02f);
    EXPECT_FLOAT_EQ(s, 50);
    EXPECT_FLOAT_EQ(MenuSplash::advance(s, 26, 50, 0.02f), 50.52f);
}
