#pragma once
// Pictures from outside the game's art (a downloaded account photo): decoded as a PNG image of a
// sensible size before any screen may draw them, then drawn like any other sprite.
#include <string>

namespace engine {

class PictureImport {
public:
    static constexpr int MaxSide = 1024;
    // True when png decodes to a whole image of at most MaxSide pixels a side: it is then the
    // sprite named `sprite`. Otherwise nothing changes and why says what was wrong.
    static bool add(const std::string& sprite, const std::string& png, std::string* why = nullptr);
};

}  // namespace engine
