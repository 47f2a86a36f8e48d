#pragma once
// A scroll view: dragging moves content inside the viewport (this object's rect unless set),
// clamped to its edges, with optional inertia after the finger lifts. Normalised position runs
// 0..1: horizontal 0 shows the left edge, vertical 1 shows the top. The wheel turned away from the
// user shows what lies above (or, in a view that scrolls only sideways, to the left).
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Describable.h"

namespace engine {

class ScrollRect : public Component, public IPointerDownHandler, public IBeginDragHandler, public IDragHandler,
                   public IEndDragHandler, public IScrollHandler, public Describable {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    float scrollSensitivity = 60;     // screen pixels per wheel notch
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }

    void fields(Fields& f) override;
    void describe(Description& d) const override;
    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

private:
    RectTransform* view() const;
    // Moves content by a local offset, clamped; returns the offset actually applied.
    Vec2 moveContent(Vec2 delta);
    Vec2 clampOffset() const;  // what brings the content back inside, in content-parent units
    bool dragging_ = false;
    Vec2 dragStartContent;
    Vec2 dragStartPointer;
    Vec2 velocity_;
    Vec2 lastPos_;
};

}  // namespace engine
