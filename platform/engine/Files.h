#pragma once
// Files in the data directory: fixed names only, atomic writes that keep the previous copy as NAME.bak.
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    static void setDataDir(const std::string& dir);  // creates it when missing
    static const std::string& dataDir();
    // Default data directory: $XDG_DATA_HOME/kolvane, else ~/.local/share/kolvane.
    static std::string defaultDataDir();

    // A plain file name: no separators, no "..", not empty. Anything else is refused.
    static bool isSafeName(const std::string& name);
    static std::string pathOf(const std::string& name);

    static bool exists(const std::string& name);
    static std::optional<std::string> read(const std::string& name, size_t maxBytes = 16u << 20);
    // Temporary file, flush, fsync, then rename over the old one after copying it to NAME.bak.
    static bool writeAtomic(const std::string& name, const std::string& contents);
    static bool remove(const std::string& name);
    // Moves a damaged file (or whatever stands under the name) aside as NAME.corrupt-N and returns
    // the new name ("" on failure).
    static std::string moveAside(const std::string& name);

    // Writes any path atomically (used for files outside the data directory in tools and tests).
    static bool writeFileAtomic(const std::string& path, const std::string& contents, bool keepBackup);
    static std::optional<std::string> readFile(const std::string& path, size_t maxBytes = 16u << 20);

private:
    static std::string dataDir_;
};

}  // namespace engine
