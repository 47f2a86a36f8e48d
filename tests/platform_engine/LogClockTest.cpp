/*
 * Checks that stamps in the log file never decrease: a scripted clock supplies the readings, one
 * line is logged for each, and the stamps are read back from the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/Log.h"

namespace {

// Inside a fixed step the game clock reads a little behind the frame that logged before it.
TEST(LogClock, StampsNeverGoBackWhenTheClockDoes) {
    auto path = std::filesystem::temp_directory_path() / ("kr-logclock-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    std::vector<double> readings{7.99, 7.98, 8.00, 8.01};
    size_t next = 0;
    engine::log::setStderr(false);
    // The clock reads through next, so the loop below moves it on by one reading per line.
    engine::log::setClock([&] { return readings[next]; });
    ASSERT_TRUE(engine::log::openFile(path.string()));
    for (next = 0; next < readings.size(); ++next) engine::log::info("line");
    engine::log::closeFile();
    engine::log::setClock(nullptr);

    std::ifstream in(path);
    std::vector<double> stamps;
    // Skips the one character before the stamp; atof stops where the number ends.
    for (std::string line; std::getline(in, line);) stamps.push_back(std::atof(line.c_str() + 1));
    // 7.98 lies behind 7.99, so the second line repeats 7.99.
    EXPECT_EQ(stamps, (std::vector<double>{7.99, 7.99, 8.00, 8.01}));
    std::filesystem::remove(path);
}

}  // namespace
