#pragma once
// Something drawn on a canvas: a colour, and whether a finger can hit it.
#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public Describable {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by a Selectable that uses this graphic (pressed and disabled tints).
    Color tint = Color::white();

    void fields(Fields& f) override;

    RectTransform* rectTransform() const;
    // Colour as drawn: colour times tint, alpha also times the canvas groups above.
    Color drawColor() const;
    float effectiveAlpha() const { return drawColor().a; }
    // True when a finger at this screen point would hit it (rect only; masks are the EventSystem's).
    virtual bool raycast(Vec2 screen) const;
};

}  // namespace engine
