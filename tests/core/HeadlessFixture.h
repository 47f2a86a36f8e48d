#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

// A clean headless engine per test, with the log lines it wrote.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        logId_ = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        engine::log::removeListener(logId_);
        engine::Engine::reset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }
    bool logged(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int countStartingWith(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> lines;

private:
    int logId_ = 0;
};
