#include <gtest/gtest.h>

#include <chrono>

#include "KolvaneRun.h"

TEST(StartupE2E, HeadlessRunShowsSplashThenHomeOnTheGameClock) {
    std::string dir = KolvaneRun::tempDir("startup");
    auto begin = std::chrono::steady_clock::now();
    auto run = KolvaneRun::run("--headless --seconds 9 --data-dir '" + dir + "/data'", dir);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NEAR(run.timeOf("splash shown"), 4.0, 1e-6) << run.log;
    EXPECT_NEAR(run.timeOf("============== scene 1 : home"), 8.0, 1e-6) << run.log;
    // nothing waited for the wall clock (generous: this is a sanitizer build)
    EXPECT_LT(wall, 20.0);
}

TEST(StartupE2E, UnknownFlagIsRefused) {
    std::string dir = KolvaneRun::tempDir("flags");
    auto run = KolvaneRun::run("--headless --no-such-flag", dir);
    EXPECT_EQ(run.exitCode, 2);
}
