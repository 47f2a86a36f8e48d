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

// With no display SDL falls back to its offscreen driver: an invisible game that never ends. Unless a
// driver was asked for, the game says so and stops.
TEST(StartupE2E, WithoutADisplayAWindowedRunRefusesUnlessAsked) {
    std::string dir = KolvaneRun::tempDir("nodisplay");
    const std::string noDisplay = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY";
    auto run = KolvaneRun::run("--seconds 1 --data-dir '" + dir + "/data'", dir, noDisplay);
    if (run.exitCode == 0 && run.log.find("shows no window") == std::string::npos)
        GTEST_SKIP() << "a video driver with a real screen was found";
    EXPECT_EQ(run.exitCode, 1) << run.log;
    EXPECT_NE(run.log.find("video driver \"offscreen\" shows no window"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("no window could be opened; run with --headless where there is no display"),
              std::string::npos)
        << run.log;
    // Asked for by the flag, the invisible window serves (screenshots without a display).
    auto asked = KolvaneRun::run("--offscreen --seconds 1 --data-dir '" + dir + "/data'", dir, noDisplay);
    EXPECT_EQ(asked.exitCode, 0) << asked.log;
}

TEST(StartupE2E, ScriptTakesScreenshotsOfLogoSplashAndHome) {
    std::string dir = KolvaneRun::tempDir("shots");
    {
        std::ofstream script(dir + "/shots.txt");
        script << "# logo, splash with its bar, home\n"
                  "at 1 screenshot logo\nat 6 screenshot splash\nat 9 screenshot home\nat 9.5 quit\n";
    }
    // A window on the offscreen video driver: the fixed clock, and only the screenshots drawn.
    auto run = KolvaneRun::run("--script '" + dir + "/shots.txt' --screenshot-dir '" + dir + "/shots' --data-dir '" +
                                   dir + "/data'",
                               dir);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"logo", "splash", "home"}) {
        auto png = std::filesystem::path(dir) / "shots" / (std::string(name) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
        EXPECT_GT(std::filesystem::file_size(png), 1000u) << name;
    }
    // Every sprite the three screens name is real art, drawn from its SVG.
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("could not rasterise"), std::string::npos) << run.log;
}
