/*
 * Reads and writes whole files, mostly by plain name inside one data directory that is set up on
 * first use. The name-based calls screen the name, turn it into a path and hand the work to the
 * path-based reader and writer, which take a path as given. A write fills a sibling file, forces
 * it to disk, copies the old file to a backup and only then renames the new one into place, so a
 * failure before the rename leaves the old contents standing.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

std::string Files::dataDir_;

std::string Files::defaultDataDir() {
    // A variable that is set but empty counts as unset, so the choice falls through to the next
    // one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kolvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kolvane";
    return "./kolvane-data";
}

void Files::setDataDir(const std::string& dir) {
    dataDir_ = dir;
    std::error_code ec;
    // True only when this call made the directory, so one that already existed keeps its
    // permissions.
    bool created = fs::create_directories(dir, ec);
    if (ec) log::error("could not create data directory " + dir + ": " + ec.message());
    // The player's data is private to the player.
    if (created) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
}

const std::string& Files::dataDir() {
    if (dataDir_.empty()) setDataDir(defaultDataDir());
    return dataDir_;
}

bool Files::isSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A null byte is refused because the path would end there once passed on as a C string.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string Files::pathOf(const std::string& name) { return dataDir() + "/" + name; }

bool Files::exists(const std::string& name) {
    if (!isSafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> Files::readFile(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        data.append(buf, static_cast<size_t>(in.gcount()));
        // The limit is tested after each block, so a file of exactly maxBytes is accepted and an
        // oversized one is dropped after at most one block too many.
        if (data.size() > maxBytes) {
            log::error("file too large, not read: " + path);
            return std::nullopt;
        }
    }
    return data;
}

std::optional<std::string> Files::read(const std::string& name, size_t maxBytes) {
    if (!isSafeName(name)) {
        log::error("refused to read a file outside the data directory: " + name);
        return std::nullopt;
    }
    return readFile(pathOf(name), maxBytes);
}

bool Files::writeFileAtomic(const std::string& path, const std::string& contents, bool keepBackup) {
    // Sits in the same directory as the target, since a rename is atomic only within one
    // filesystem.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::error("could not write " + tmp);
        return false;
    }
    size_t off = 0;
    while (off < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + off, contents.size() - off);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            log::error("short write to " + tmp);
            return false;
        }
        // A write may take only part of the data; the loop goes on from the first byte not yet
        // written.
        off += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        log::error("could not flush " + tmp);
        return false;
    }
    std::error_code ec;
    if (keepBackup && fs::exists(path, ec)) {
        // The backup is a copy, so the live file is whole at every moment.
        fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, ec);
        // A failed backup is only logged; the new contents still go in.
        if (ec) log::warning("could not keep backup of " + path + ": " + ec.message());
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        log::error("could not replace " + path);
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so the current directory is synced instead. Failure
    // here does not change the result, as the new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::writeAtomic(const std::string& name, const std::string& contents) {
    if (!isSafeName(name)) {
        log::error("refused to write a file outside the data directory: " + name);
        return false;
    }
    return writeFileAtomic(pathOf(name), contents, true);
}

bool Files::remove(const std::string& name) {
    if (!isSafeName(name)) return false;
    std::error_code ec;
    return fs::remove(pathOf(name), ec);
}

std::string Files::moveAside(const std::string& name) {
    // Whatever stands under the name (a directory too) goes aside, and nothing is moved over.
    auto present = [](const std::string& n) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(pathOf(n), ec));
    };
    if (!isSafeName(name) || !present(name)) return "";
    for (int i = 1; i < 1000; ++i) {
        std::string target = name + ".corrupt-" + std::to_string(i);
        // A rename would replace an existing file, so the first free number is taken: with
        // NAME.corrupt-1 present, NAME goes to NAME.corrupt-2. After 999 taken numbers it gives
        // up.
        if (!present(target)) {
            std::error_code ec;
            fs::rename(pathOf(name), pathOf(target), ec);
            if (ec) return "";
            return target;
        }
    }
    return "";
}

}  // namespace engine
