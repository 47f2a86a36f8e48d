#pragma once
// A data folder of the test program's own: a fresh temporary folder that the game's files go to
// instead of the player's, removed again when the holder goes. XDG_DATA_HOME points at it too, so a
// game process a test starts without its own --data-dir lands there as well.
#include <sys/types.h>

#include <optional>
#include <string>

class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    // The temporary folder (XDG_DATA_HOME) and the game's data folder inside it.
    const std::string& root() const { return root_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string root_, dataDir_;
    // What it replaced, put back when it goes (the data folder only when it was another holder's or a test's).
    std::optional<std::string> xdgBefore_;
    std::string dataDirBefore_;
    // A child forked by a test inherits the holder; only the process that made the folder removes it.
    pid_t owner_;
};
