#include "tests/support/TestDataFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/engine/Files.h"

namespace fs = std::filesystem;

TestDataFolder::TestDataFolder() : owner_(::getpid()) {
    std::string pattern = (fs::temp_directory_path() / "kolvane-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        // Without a folder of its own a test would write into the player's: stop here.
        std::perror("kolvane tests: cannot make a temporary data folder");
        std::abort();
    }
    root_ = buf.data();
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) xdgBefore_ = xdg;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    dataDir_ = engine::Files::defaultDataDir();
    // Read after the switch: a data folder nobody had asked for yet becomes this one, never the player's.
    dataDirBefore_ = engine::Files::dataDir();
    engine::Files::setDataDir(dataDir_);
}

TestDataFolder::~TestDataFolder() {
    if (::getpid() != owner_) return;
    if (xdgBefore_) ::setenv("XDG_DATA_HOME", xdgBefore_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(root_, ec);
    // A folder of an outer holder comes back; this one's own is gone and stays gone.
    if (dataDirBefore_ != dataDir_) engine::Files::setDataDir(dataDirBefore_);
}
