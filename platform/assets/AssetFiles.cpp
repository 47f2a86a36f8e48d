// The asset files: the root, safe relative paths, reading and listing.
#include "platform/assets/Assets.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/Art.h"
#include "platform/assets/internal/Loading.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

#ifndef KR_ASSET_DIR
// Used when the build does not define the folder; a relative path like this is taken from the
// working directory.
#define KR_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace engine {
namespace loader {

// The environment variable is looked at once, on the first call, and counts as unset when empty.
// The result is a reference, which is how setRoot replaces the value.
std::string& rootDir() {
    static std::string r = [] {
        if (const char* env = std::getenv("KOLVANE_ASSETS"); env && *env) return std::string(env);
        return std::string(KR_ASSET_DIR);
    }();
    return r;
}

std::string& lastErrorText() {
    static std::string e;
    return e;
}

}  // namespace loader

using loader::rootDir;

void Assets::setRoot(const std::string& dir) {
    rootDir() = dir;
    // These hold answers found under the old root, so lookups must start over under the new one.
    loader::templateCache().clear();
    loader::templateFilesSeen().clear();
    Art::clearCache();
}

const std::string& Assets::root() { return rootDir(); }

std::string Assets::path(const std::string& relative) { return rootDir() + "/" + relative; }

static bool safeRelative(const std::string& rel) {
    if (rel.empty() || rel[0] == '/') return false;
    // Compares whole path components: art/../x is refused while a file called a..b passes.
    for (auto& part : fs::path(rel))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> Assets::readText(const std::string& relative, size_t maxBytes) {
    if (!safeRelative(relative)) {
        log::error("refused asset path " + relative);
        return std::nullopt;
    }
    return Files::readFile(path(relative), maxBytes);
}

bool Assets::exists(const std::string& relative) {
    // With an error code the check gives false on a file system error instead of throwing.
    std::error_code ec;
    return safeRelative(relative) && fs::is_regular_file(path(relative), ec);
}

std::vector<std::string> Assets::list(const std::string& relativeDir, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!safeRelative(relativeDir)) return out;
    // A folder that cannot be opened sets ec and yields an end iterator, so the list comes back
    // empty.
    for (auto& e : fs::directory_iterator(path(relativeDir), ec))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

const std::string& Assets::lastError() { return loader::lastErrorText(); }

}  // namespace engine
