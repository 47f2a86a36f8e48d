#pragma once
// Pointer events the EventSystem sends to the components under a finger. A component takes part by
// deriving from the interfaces it needs; the event goes to the nearest object, from the one hit up
// through its parents, that has an active and enabled component with that interface. Enter and
// exit go to every object of the hovered chain (the hit and its parents) as the finger moves across
// them, during a drag too; a lifted finger leaves them all.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, y up
    Vec2 delta;          // since the last event
    Vec2 pressPosition;  // where the finger went down
    Ref<GameObject> pointerEnter;  // the object hit now
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    std::vector<Ref<GameObject>> hovered;  // the hit and its parents, innermost first
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 scrollDelta;  // wheel notches this frame, y up
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};

// The mouse wheel, turned over this object or one of its children.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};

// Where a dragged object is let go: the nearest handler from the object under the finger up,
// before the dragged object hears its end of drag.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void onDrop(PointerEventData& e) = 0;
};

// The selected object (a focused input field) hears when another press takes the selection away.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect() = 0;
};

}  // namespace engine
