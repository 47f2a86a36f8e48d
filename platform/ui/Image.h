#pragma once
// A sprite of the art (assets/art/NAME.svg) or, with no sprite, a plain rectangle of its colour.
// A Sliced image with nine-slice art keeps its borders and stretches its middle.
// A Filled image shows fillAmount of itself (bars, timers).
#include <map>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
    float fillAmount = 1;
    bool preserveAspect = false;

    void setSprite(const std::string& name) { sprite = name; }

    // Named floats of the image's material. The renderer knows "_BrightnessAmount" (1 normal):
    // above 1 the picture is drawn once more, added on top, as much more as the amount exceeds 1.
    void SetFloat(const std::string& name, float value) { material[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = material.find(name);
        return it == material.end() ? fallback : it->second;
    }
    std::map<std::string, float> material;

    void fields(Fields& f) override;
    void describe(Description& d) const override;
};

}  // namespace engine
