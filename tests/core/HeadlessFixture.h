/*
 * Adds log capture to the headless engine fixture: the listener starts after the base is set up
 * and is removed before the base is torn down.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform_engine/EngineFixture.h"

// The clean headless engine of every engine test, plus the log lines the test wrote.
class HeadlessTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        logId_ = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        engine::log::removeListener(logId_);
        EngineTest::TearDown();
    }
    // Needs the whole line to be equal, not just a part of it.
    bool logged(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int countStartingWith(const std::string& prefix) const {
        // Searching backwards from position 0 can match only at the start of the line.
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> lines;

private:
    int logId_ = 0;
};
