// Builds the libFuzzer target with clang in a build tree of its own and runs it for a bounded time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(RoomFuzz, DecoderRunsCleanForABoundedTime) {
    if (std::system("command -v clang++ > /dev/null 2>&1") != 0) GTEST_SKIP() << "clang++ is not installed";
    std::string script = std::string(KR_TEST_DIR) + "/fuzz-decoder.sh";
    std::string cmd = "timeout 280 sh " + script + " " + KR_SOURCE_DIR + " " + KR_BIN_DIR + "/../fuzz-clang 20";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}
