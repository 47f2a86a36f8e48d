#pragma once
// Reads the #include lines of the source folders and reports every include the house rules forbid:
// platform reaching game code or a folder above its own, game code reaching SDL, Box2D, ENet,
// libcurl or an internal platform header, and a game folder reaching a higher folder's header that
// is not a face. docs/ARCHITECTURE.md holds the same table in words.
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

struct Violation {
    std::string file;     // relative to the tree root
    int line = 0;
    std::string include;  // the included path as written
    std::string rule;     // which rule it breaks, in a few words
};

// Every violation under root (only platform/ and the ten game folders are read).
std::vector<Violation> checkTree(const std::filesystem::path& root);

std::string describe(const Violation& v);

// A header is a face when a line of its opening comment starts with this.
inline constexpr const char* FaceMarker = "// Face:";

}  // namespace layering
