/*
 * Places and animates UI objects by points in canvas units, whatever parent they hang under.
 * PointOf reads where an object is now, and AnchoredFor turns a target point into the anchored
 * position that reaches it; the move and jump calls build on these. An object without a
 * RectTransform is left alone, and the tweens then return an empty handle.
 */
#include "menus/UiPlace.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using engine::Vec2;

namespace {

engine::Canvas* rootCanvas(const engine::GameObject* g) {
    engine::Canvas* found = nullptr;
    // Does not stop at the first canvas: the last one found on the way up is the outermost.
    for (const engine::GameObject* p = g; p; p = p->parent())
        if (auto* c = p->getComponent<engine::Canvas>()) found = c;
    return found;
}

float canvasScale(const engine::GameObject* g) {
    engine::Canvas* c = rootCanvas(g);
    float s = c ? c->scaleFactor() : 1;
    // Callers divide by this, so a zero or negative scale counts as 1.
    return s > 0 ? s : 1;
}

}  // namespace

Vec2 UiPlace::PointOf(const engine::GameObject* g) {
    if (!g) return {};
    Vec2 c = engine::RectTransform::frameOf(g).screenRect().center();
    float s = canvasScale(g);
    return {c.x / s, c.y / s};
}

// Works from the difference, so anchors and pivot need no handling. With a canvas scale of 2, a
// target 50 units to the right is 100 screen pixels away; under a parent scaled to 4 on screen
// that adds 25 to the anchored x.
Vec2 UiPlace::AnchoredFor(const engine::GameObject* g, Vec2 point) {
    auto* rt = g ? g->getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return {};
    Vec2 now = PointOf(g);
    auto parent = engine::RectTransform::frameOf(g->parent());
    float s = canvasScale(g);
    float sx = parent.sx != 0 ? parent.sx : 1, sy = parent.sy != 0 ? parent.sy : 1;
    return {rt->anchoredPosition.x + (point.x - now.x) * s / sx, rt->anchoredPosition.y + (point.y - now.y) * s / sy};
}

void UiPlace::MoveTo(engine::GameObject* g, Vec2 point) {
    if (auto* rt = g ? g->getComponent<engine::RectTransform>() : nullptr) rt->anchoredPosition = AnchoredFor(g, point);
}

// A tenth of the reference height, so 108 when no canvas is found.
float UiPlace::Unit(const engine::GameObject* g) {
    engine::Canvas* c = rootCanvas(g);
    return (c ? c->referenceResolution.y : 1080.0f) / 10.0f;
}

engine::TweenHandle UiPlace::Move(engine::GameObject* g, Vec2 point, float duration) {
    auto* rt = g ? g->getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return {};
    // The target is worked out once, at the call; a parent that moves during the tween does not
    // shift it.
    return engine::Tweens::to(rt, std::function<Vec2()>([rt] { return rt->anchoredPosition; }),
                              std::function<void(Vec2)>([rt](Vec2 p) { rt->anchoredPosition = p; }), AnchoredFor(g, point),
                              duration);
}

engine::TweenHandle UiPlace::Jump(engine::GameObject* g, Vec2 point, float height, float duration) {
    auto* rt = g ? g->getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return {};
    const Vec2 from = rt->anchoredPosition;
    const Vec2 to = AnchoredFor(g, point);
    auto parent = engine::RectTransform::frameOf(g->parent());
    const float lift = height * Unit(g) * canvasScale(g) / (parent.sy != 0 ? parent.sy : 1);
    // Shared by both closures, which outlive this call, so it cannot be a plain local.
    auto progress = std::make_shared<float>(0.0f);
    return engine::Tweens::to(
        rt, std::function<float()>([progress] { return *progress; }),
        std::function<void(float)>([rt, from, to, lift, progress](float t) {
            *progress = t;
            // A straight line plus an arc: 4t(1 - t) is 0 at both ends, 0.75 at t = 0.25 and 1 at
            // t = 0.5, so the peak is exactly lift and the jump ends on the target.
            rt->anchoredPosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + lift * 4 * t * (1 - t)};
        }),
        1.0f, duration);
}
