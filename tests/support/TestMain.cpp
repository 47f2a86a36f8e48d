// The main of every test program: the tests run in a temporary data folder of the program's own,
// never in the player's.
#include <gtest/gtest.h>

#include "tests/support/TestDataFolder.h"

int main(int argc, char** argv) {
    TestDataFolder folder;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
