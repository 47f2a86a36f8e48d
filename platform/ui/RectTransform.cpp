/*
 * Works out where a UI object lies on the screen by climbing its parents and building each frame
 * from the one above. Nothing is cached: size, screenRect and the point conversions all call
 * frameOf again, so a changed anchor, scale or parent counts at the next query. setSize runs the
 * size formula backwards and stores only sizeDelta.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace engine {

KR_COMPONENT(RectTransform);

void RectTransform::fields(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("sizeDelta", sizeDelta);
    f("anchoredPosition", anchoredPosition);
}

// A negative scale puts the far corner before the origin, so the corners are sorted: origin 100,
// size 50 and scale -1 give x 50, width 50.
Rect RectTransform::Frame::screenRect() const {
    float x0 = origin.x, x1 = origin.x + size.x * sx;
    float y0 = origin.y, y1 = origin.y + size.y * sy;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Vec2 RectTransform::Frame::toLocal(Vec2 screen) const {
    return {sx != 0 ? (screen.x - origin.x) / sx : 0, sy != 0 ? (screen.y - origin.y) / sy : 0};
}

RectTransform::Frame RectTransform::frameOf(const GameObject* g) {
    Frame screen;
    screen.size = {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    // Null stands for "above the topmost object", so callers may pass parent() unchecked.
    if (!g) return screen;
    if (const Canvas* c = g->getComponent<Canvas>(); c && c->isRootCanvas()) {
        Frame f;
        f.sx = f.sy = c->scaleFactor();
        f.size = c->size();
        return f;
    }
    Frame p = g->parent() ? frameOf(g->parent()) : screen;
    const RectTransform* rt = g->getComponent<RectTransform>();
    if (!rt) return p;
    // Anchor span inside the parent, in the parent's local units.
    float ax0 = rt->anchorMin.x * p.size.x, ax1 = rt->anchorMax.x * p.size.x;
    float ay0 = rt->anchorMin.y * p.size.y, ay1 = rt->anchorMax.y * p.size.y;
    // Anchors 0 and 1 in a parent 800 wide with sizeDelta -20 give 780; equal anchors have no
    // span, leaving sizeDelta alone as the size.
    Vec2 size{ax1 - ax0 + rt->sizeDelta.x, ay1 - ay0 + rt->sizeDelta.y};
    Vec2 pivotLocal{ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x,
                    ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition.y};
    Vec3 s = g->transform().localScale();
    // A turn about the vertical (y) or horizontal (x) axis shows as the rect narrowing: its cosine,
    // kept just above 0 so an edge-on rect still maps points.
    const Vec3 turn = g->transform().localEulerAngles();
    // 60 degrees gives 0.5 and 90 gives 0.001. The absolute value keeps a turn past 90 from
    // mirroring the rect.
    auto squash = [](float deg) { return std::max(1e-3f, std::fabs(std::cos(deg * 3.14159265f / 180.0f))); };
    Frame f;
    f.sx = p.sx * s.x * squash(turn.y);
    f.sy = p.sy * s.y * squash(turn.x);
    f.size = size;
    Vec2 pivotScreen = p.toScreen(pivotLocal);
    // Stepping back from the pivot by the scaled size keeps the pivot still under scaling: pivot
    // 0.5 at pixel 400, size 100 and scale 2 give origin 300.
    f.origin = {pivotScreen.x - rt->pivot.x * size.x * f.sx, pivotScreen.y - rt->pivot.y * size.y * f.sy};
    return f;
}

Vec2 RectTransform::size() const { return frame().size; }

Rect RectTransform::screenRect() const { return frame().screenRect(); }

Vec2 RectTransform::parentSize() const {
    GameObject* p = gameObject()->parent();
    if (!p) return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    return frameOf(p).size;
}

// With the anchors apart, the result holds for the parent's present size only; the rect still
// stretches when the parent does.
void RectTransform::setSize(Vec2 s) {
    Vec2 ps = parentSize();
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * ps.x, s.y - (anchorMax.y - anchorMin.y) * ps.y};
}

Canvas* RectTransform::canvas() const { return gameObject()->getComponentInParent<Canvas>(); }

}  // namespace engine
