#pragma once
// A whole-program run from a data folder written by the home harness: a work folder of its own per
// test, the script written there, and the arguments that point the game at both.
#include <chrono>
#include <fstream>
#include <string>

#include "KolvaneRun.h"
#include "tests/menus/HomeFixture.h"

class HomeRunTest : public HomeTest {
protected:
    std::string work;
    void SetUp() override {
        HomeTest::SetUp();
        work = KolvaneRun::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        SharedGameServer::instance().clockMs = FakeGameServer::DefaultClockMs;
    }
    // A save dated by the real clock is met by a server that tells the real time, so its chest
    // timers read as a player's would.
    void prepare(const HomeSave& save) {
        HomeTest::prepare(save);
        if (save.realClock)
            SharedGameServer::instance().clockMs =
                std::chrono::time_point_cast<std::chrono::milliseconds>(DateTimeText::Clock::now()).time_since_epoch().count();
    }
    void script(const std::string& text) { std::ofstream(work + "/script.txt") << text; }
    std::string args() const {
        return "--data-dir '" + engine::Files::dataDir() + "' --script '" + work + "/script.txt' --screenshot-dir '" + work +
               "/shots'";
    }
};
