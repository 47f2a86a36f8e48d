/*
 * Checks a source tree in two passes. The first reads the source files under platform and the game
 * folders into a map from path to include lines and face mark; the second places both ends of each
 * include in the level tables and applies the rules. The map has to be complete before the second
 * pass, because a header's own entry decides whether it counts as a face or a leaf. Include paths
 * are compared as text relative to the root, so a path that starts with no known folder is left
 * alone.
 */
#include "LayeringChecker.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace layering {
namespace fs = std::filesystem;

namespace {

// Platform folders by level: a folder may include only folders of a lower level.
const std::map<std::string, int> platformLevels = {
    {"engine", 0}, {"assets", 1}, {"input", 1}, {"physics", 1}, {"room/wire", 1}, {"http", 1}, {"services", 1},
    {"ui", 2},     {"room/server", 2},
    {"audio", 3},  {"anim", 3},   {"tween", 3}, {"room", 3},    {"render", 4},
};

// Game folders in subsystem order; the developer tools sit over all of them.
const std::map<std::string, int> gameLevels = {
    {"core", 1},  {"net", 2},   {"combat", 3}, {"units", 4},     {"ranged", 5},  {"battle", 6},
    {"cards", 7}, {"menus", 8}, {"services", 9}, {"shop", 10}, {"core/dev", 11},
};

// Group 1 is the opening mark, which tells angled from quoted, and group 2 is the path. Only
// blanks may stand before the #, so an include behind // does not match.
const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
const std::regex libraryHeader(R"(^(SDL[^/]*\.h|SDL2/.*|box2d/.*|enet/.*|curl/.*)$)");

enum class Side { None, Platform, Game };

struct Place {
    Side side = Side::None;
    std::string folder;  // key of the level tables
    bool internal = false;
};

// Where a path relative to the root lives: the longest folder key that prefixes it.
Place placeOf(const std::string& path) {
    Place p;
    auto longest = [&](const std::map<std::string, int>& table, const std::string& rest) {
        std::string best;
        // Keys can nest: "core/dev/Tools.h" fits both "core" and "core/dev", and the longer one
        // gives it level 11 instead of 1. The added slash stops a folder such as "corelib" from
        // passing as "core".
        for (const auto& [key, level] : table)
            if (rest.compare(0, key.size() + 1, key + "/") == 0 && key.size() > best.size()) best = key;
        return best;
    };
    if (path.rfind("platform/", 0) == 0) {
        // 9 is the length of "platform/". "platform/physics/internal/World.h" leaves
        // "physics/internal/World.h", so the folder is physics and internal becomes true.
        p.folder = longest(platformLevels, path.substr(9));
        if (!p.folder.empty()) p.side = Side::Platform;
    } else {
        p.folder = longest(gameLevels, path);
        if (!p.folder.empty()) p.side = Side::Game;
    }
    p.internal = path.find("/internal/") != std::string::npos;
    return p;
}

struct Include {
    int line;
    bool angled;
    std::string path;
};

struct SourceFile {
    std::vector<Include> includes;
    bool face = false;
};

SourceFile readFile(const fs::path& file) {
    SourceFile out;
    std::ifstream in(file);
    std::string text;
    bool opening = true;  // still in the comment block at the top of the file
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (std::regex_search(text, m, includeLine)) out.includes.push_back({n, m[1] == "<", m[2]});
        bool comment = text.rfind("//", 0) == 0;
        if (opening && comment && text.rfind(FaceMarker, 0) == 0) out.face = true;
        if (!comment && text.rfind("#pragma once", 0) != 0 && !text.empty()) opening = false;
    }
    return out;
}

bool isSource(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

}  // namespace

std::vector<Violation> checkTree(const fs::path& root) {
    std::map<std::string, SourceFile> files;
    std::vector<std::string> tops = {"platform"};
    // Nested keys such as core/dev are left out because the recursive walk of core reaches them.
    for (const auto& [folder, level] : gameLevels)
        if (folder.find('/') == std::string::npos) tops.push_back(folder);
    for (const auto& top : tops) {
        // A tree need not have every folder; the directory iterator would throw on a missing one.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file() && isSource(e.path()))
                files[fs::relative(e.path(), root).generic_string()] = readFile(e.path());
    }

    auto isGameHeader = [](const std::string& path) { return placeOf(path).side == Side::Game; };
    // A game header that pulls in no other game header can sit under anything.
    auto isLeaf = [&](const std::string& path) {
        // A header that was not read counts as a leaf here but never as a face in isFace, so
        // reaching a higher folder through it is still reported.
        auto it = files.find(path);
        if (it == files.end()) return true;
        for (const auto& inc : it->second.includes)
            if (!inc.angled && isGameHeader(inc.path)) return false;
        return true;
    };
    auto isFace = [&](const std::string& path) {
        auto it = files.find(path);
        return it != files.end() && it->second.face;
    };

    std::vector<Violation> out;
    // The map is sorted, so violations come out by path and then by line.
    for (const auto& [path, file] : files) {
        const Place from = placeOf(path);
        auto report = [&](const Include& inc, const std::string& rule) {
            out.push_back({path, inc.line, inc.path, rule});
        };
        for (const auto& inc : file.includes) {
            // Stands before the angled skip, since library headers are mostly included in angle
            // brackets.
            if (from.side == Side::Game && std::regex_match(inc.path, libraryHeader)) {
                report(inc, "game code includes a library header");
                continue;
            }
            if (inc.angled) continue;
            const Place to = placeOf(inc.path);
            if (to.side == Side::None) continue;
            if (from.side == Side::Platform) {
                // The chain gives at most one report per platform include. Equal levels break the
                // rule too: input and physics are both 1, so neither may include the other.
                if (to.side == Side::Game) report(inc, "platform includes game code");
                else if (to.folder != from.folder && platformLevels.at(to.folder) >= platformLevels.at(from.folder))
                    report(inc, "platform folder includes one that is not below it");
                else if (to.internal && to.folder != from.folder)
                    report(inc, "internal header of another platform folder");
                continue;
            }
            if (to.side == Side::Platform) {
                if (to.internal) report(inc, "game code includes an internal platform header");
                continue;
            }
            // This check and the next are independent, so one include can give two reports: a face
            // in core that includes a non-face battle header with game includes of its own breaks
            // both.
            if (to.folder != from.folder && gameLevels.at(to.folder) > gameLevels.at(from.folder) && !isFace(inc.path))
                report(inc, "higher game folder reached through a header that is not a face");
            if (file.face && !isFace(inc.path) && !isLeaf(inc.path))
                report(inc, "face includes a game header that is neither a face nor free of game includes");
        }
    }
    return out;
}

// Gives for example "core/Loading.cpp:3: #include battle/Battle.h: " and then the rule.
std::string describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": #include " + v.include + ": " + v.rule;
}

}  // namespace layering
