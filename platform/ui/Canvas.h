#pragma once
// The root of a UI tree: 1920x1080 reference pixels scaled to the screen. Canvases draw in
// sortingOrder (then creation order), later ones on top. A canvas inside another canvas is just
// part of its parent's tree (no sorting of its own).
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    // 0 scales by width, 1 by height, between blends the two on a log scale.
    float matchWidthOrHeight = 0.5f;
    // Shrinks the scale where the screen is narrower than the reference's shape, so a layout
    // made for the reference width (a bar of panels across the top) still fits across.
    bool keepReferenceWidth = false;

    void fields(Fields& f) override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Canvas size in its own units (the screen divided by the scale factor).
    Vec2 size() const;
    bool isRootCanvas() const;

    // Active, enabled root canvases in drawing order.
    static std::vector<Canvas*> sorted();
};

}  // namespace engine
