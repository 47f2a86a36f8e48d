/*
 * Scrolls by changing the content's anchoredPosition, the one place the scroll offset is kept; the
 * normalised position is worked out from the screen rects of content and view. Drag, wheel and
 * glide all go through moveContent, which clamps, while setNormalizedPosition places the content
 * directly. onBeginDrag must come before onDrag, and a drag holds off both the wheel and
 * lateUpdate. Offsets measured in pixels are divided by the scale of the content's parent before
 * they are applied.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

namespace engine {

KR_COMPONENT(ScrollRect);

void ScrollRect::fields(Fields& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
    f("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::describe(Description& d) const { d.vec("position", normalizedPosition()); }

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return {};
    Rect cr = c->screenRect(), vr = v->screenRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no travel to divide by, so the answer is just 0 or 1.
        if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
        // Content 1000 wide at x -200 in a view 600 wide at 0 gives 200 / 400 = 0.5.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(cr.x, cr.w, vr.x, vr.w), axis(cr.y, cr.h, vr.y, vr.h)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return;
    Rect cr = c->screenRect(), vr = v->screenRect();
    Vec2 off;
    // The inverse of normalizedPosition: 0.5 with those same sizes puts the content at x -200. An
    // axis whose content fits stays where it is.
    if (cr.w > vr.w) off.x = (vr.x - math::clamp01(n.x) * (cr.w - vr.w)) - cr.x;
    if (cr.h > vr.h) off.y = (vr.y - math::clamp01(n.y) * (cr.h - vr.h)) - cr.y;
    auto pf = RectTransform::frameOf(c->gameObject()->parent());
    Vec2 before = normalizedPosition();
    c->anchoredPosition += Vec2{pf.sx != 0 ? off.x / pf.sx : 0, pf.sy != 0 ? off.y / pf.sy : 0};
    // Drops any glide, which would otherwise carry the content away from the requested place.
    velocity_ = {};
    if (!(normalizedPosition() == before)) onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollRect::clampOffset() const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v || movementType == MovementType::Unrestricted) return {};
    Rect cr = c->screenRect(), vr = v->screenRect();
    Vec2 off;
    // A gap at either edge is closed exactly: content starting 30 pixels right of the view's left
    // edge gets -30. A switched-off axis gets no correction.
    if (horizontal) {
        if (cr.w <= vr.w) off.x = vr.x - cr.x;  // short content sits at the left edge
        else if (cr.x > vr.x) off.x = vr.x - cr.x;
        else if (cr.x + cr.w < vr.x + vr.w) off.x = (vr.x + vr.w) - (cr.x + cr.w);
    }
    if (vertical) {
        if (cr.h <= vr.h) off.y = (vr.y + vr.h) - (cr.y + cr.h);  // and at the top
        else if (cr.y > vr.y) off.y = vr.y - cr.y;
        else if (cr.y + cr.h < vr.y + vr.h) off.y = (vr.y + vr.h) - (cr.y + cr.h);
    }
    auto pf = RectTransform::frameOf(c->gameObject()->parent());
    return {pf.sx != 0 ? off.x / pf.sx : 0, pf.sy != 0 ? off.y / pf.sy : 0};
}

// The clamp must follow the move, since it measures the content where it now stands. A zero delta
// is useful too: it pulls content back inside after a change of size.
Vec2 ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return {};
    Vec2 before = c->anchoredPosition;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->anchoredPosition += delta;
    c->anchoredPosition += clampOffset();
    return c->anchoredPosition - before;
}

void ScrollRect::onPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    velocity_ = {};
    // Each drag event is measured from this start rather than added to the last, so a finger that
    // overshot an edge must come back by the overshoot before the content moves again.
    dragStartContent = c->anchoredPosition;
    dragStartPointer = e.pressPosition;  // the content follows the finger from where it went down
    lastPos_ = c->anchoredPosition;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    auto pf = RectTransform::frameOf(c->gameObject()->parent());
    Vec2 d = e.position - dragStartPointer;
    Vec2 target = dragStartContent + Vec2{pf.sx != 0 ? d.x / pf.sx : 0, pf.sy != 0 ? d.y / pf.sy : 0};
    Vec2 before = normalizedPosition();
    moveContent(target - c->anchoredPosition);
    float dt = Time::unscaledDeltaTime();
    // Units per second: 10 units in 0.02 s give 500. At a zero time step the previous velocity
    // stands, avoiding a division by zero.
    if (dt > 0) velocity_ = (c->anchoredPosition - lastPos_) / dt;
    lastPos_ = c->anchoredPosition;
    if (!(normalizedPosition() == before)) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
    // With inertia on, the last drag velocity is left for lateUpdate to glide with.
    if (!inertia) velocity_ = {};
}

void ScrollRect::onScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || dragging_) return;
    Vec2 w = e.scrollDelta;
    // Wheel y of 1 at sensitivity 60 moves the content 60 pixels down, or 60 to the right when
    // vertical scrolling is off.
    Vec2 px = vertical ? Vec2{-w.x, -w.y} : Vec2{w.y - w.x, 0};
    px = px * scrollSensitivity;
    auto pf = RectTransform::frameOf(c->gameObject()->parent());
    Vec2 before = normalizedPosition();
    velocity_ = {};
    moveContent({pf.sx != 0 ? px.x / pf.sx : 0, pf.sy != 0 ? px.y / pf.sy : 0});
    if (!(normalizedPosition() == before)) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::onDisable() {
    // Later drag events are ignored until a new onBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c || dragging_) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 before = normalizedPosition();
    // At 1 unit per second or less on both axes the glide is over, and the other branch only
    // clamps.
    if (inertia && (std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1)) {
        Vec2 want = velocity_ * dt;
        Vec2 got = moveContent(want);
        // Hitting an edge ends the glide on that axis.
        if (std::fabs(got.x - want.x) > 1e-3f) velocity_.x = 0;
        if (std::fabs(got.y - want.y) > 1e-3f) velocity_.y = 0;
        // The power makes the slowdown independent of frame rate: at 0.135, half a second keeps
        // about 0.367, and two such steps keep 0.135.
        float keep = std::pow(decelerationRate, dt);
        velocity_ = velocity_ * keep;
    } else {
        velocity_ = {};
        moveContent({});
    }
    if (!(normalizedPosition() == before)) onValueChanged.invoke(normalizedPosition());
}

}  // namespace engine
