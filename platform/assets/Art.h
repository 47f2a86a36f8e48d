#pragma once
// The game's art: one SVG per sprite, assets/art/NAME.svg. A sprite name is a plain file name, never
// shown to the player. The root <svg> element carries the sprite's natural size (width, height, in
// canvas reference pixels for UI art) and, for nine-slice panels, data-slice="left top right bottom"
// (the borders that keep their size when the panel stretches).
//
// A scene, template or skeleton that names a sprite the art lacks is a load error while
// missingIsError() holds (developer and test builds); otherwise the name is logged once and the
// renderer draws a neutral shape in its place.
#include <optional>
#include <string>

namespace engine {

class Art {
public:
    struct Info {
        float width = 0, height = 0;               // natural size
        float left = 0, top = 0, right = 0, bottom = 0;  // nine-slice borders, in natural units
        bool sliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    };

    static bool exists(const std::string& sprite);
    // The file under the asset root ("art/NAME.svg"); empty for a name that is not a plain file name.
    static std::string file(const std::string& sprite);
    // Size and slice borders read from the root element, cached; nullopt when there is no such art
    // or its root element gives no size.
    static std::optional<Info> info(const std::string& sprite);
    // Reads the root element of an SVG text; nullopt without a usable size.
    static std::optional<Info> parseInfo(const std::string& svg);

    static bool missingIsError();
    static void setMissingIsError(bool on);

    // Logs "no art for sprite NAME" the first time a name is reported; true that first time.
    static bool reportMissing(const std::string& sprite, const std::string& where);
    static void clearCache();

    // A picture that arrived while the game runs (a downloaded account photo): its PNG bytes under a
    // sprite name, drawn like any other sprite. The bytes must have been checked as an image first.
    static void setRuntimeImage(const std::string& sprite, std::string png, float width, float height);
    // The PNG bytes of a run-time picture; null for every other sprite.
    static const std::string* runtimeImage(const std::string& sprite);
};

}  // namespace engine
