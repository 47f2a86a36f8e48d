#pragma once
// The rect of a UI object inside its parent's rect: anchors (fractions of the parent), pivot
// (fraction of its own size), sizeDelta (size beyond the anchors' span) and anchoredPosition (pivot
// offset from the anchors' reference point), in canvas units. The object's Transform local scale
// scales the rect about its pivot, and its children with it. A turn about the x or y axis narrows
// the rect by the angle's cosine (a card turning edge-on); a turn in the plane is not drawn.
#include "platform/engine/Component.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    void fields(Fields& f) override;

    // Where an object's local space lies on the screen: its lower-left corner, pixels per local unit
    // on each axis, and its size in local units. Objects without a RectTransform share their
    // parent's; a root canvas covers the screen.
    struct Frame {
        Vec2 origin;
        float sx = 1, sy = 1;
        Vec2 size;
        Rect screenRect() const;
        Vec2 toScreen(Vec2 local) const { return {origin.x + local.x * sx, origin.y + local.y * sy}; }
        Vec2 toLocal(Vec2 screen) const;
    };
    static Frame frameOf(const GameObject* g);

    // Size in canvas units, and the rect on the screen in pixels.
    Vec2 size() const;
    Rect screenRect() const;
    Frame frame() const { return frameOf(gameObject()); }
    // Screen point to local units measured from this rect's lower-left corner.
    Vec2 screenToLocal(Vec2 screen) const { return frame().toLocal(screen); }
    bool containsScreenPoint(Vec2 screen) const { return screenRect().contains(screen); }

    // Sets sizeDelta so the rect has this size with its current anchors.
    void setSize(Vec2 size);
    Vec2 parentSize() const;

    Canvas* canvas() const;
};

}  // namespace engine
