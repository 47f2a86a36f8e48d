#pragma once
// The colours a label takes on the face behind it when code changes that face: white with the ink
// rim on the dark button faces (blue, green, red, navy), the ink itself without a rim on gold,
// cream and grey, where a white label would not read.
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

namespace LabelInk {

inline constexpr engine::Color Ink{0x1D / 255.0f, 0x22 / 255.0f, 0x30 / 255.0f, 1};
inline constexpr engine::Color Gold{1.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1};

// A label of this colour on a dark face.
inline void onDark(engine::Text* t, engine::Color c = engine::Color::white()) {
    if (!t) return;
    t->color = c;
    t->outline = Ink;
}

inline void onLight(engine::Text* t) {
    if (!t) return;
    t->color = Ink;
    t->outline = {0, 0, 0, 0};
}

}  // namespace LabelInk
