/*
 * Converts between world, viewport and screen coordinates and picks the camera in charge. Screen
 * conversions go by way of viewport points, and both world directions take the view's size from
 * halfHeight and aspect. The constructor and destructor maintain the list that main() searches.
 */
#include "platform/render/Camera.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"

namespace engine {

KR_COMPONENT(Camera);

namespace {
// Every live camera in the order they were made: main() runs every frame, too often for a scan of
// the whole world.
std::vector<Camera*>& cameras() {
    // Made on first use, so it is ready for whichever camera is constructed first.
    static std::vector<Camera*> v;
    return v;
}
}  // namespace

Camera::Camera() { cameras().push_back(this); }

// An entry left behind would have main() follow a dangling pointer.
Camera::~Camera() { std::erase(cameras(), this); }

void Camera::fields(Fields& f) {
    f("orthographicSize", orthographicSize);
    f("minAspect", minAspect);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
}

Camera* Camera::main() {
    Camera* any = nullptr;
    for (Camera* c : cameras()) {
        GameObject* g = c->gameObject();
        if (!c->enabled() || !g || g->isDestroying() || !g->activeInHierarchy()) continue;
        if (c->gameObject()->compareTag("MainCamera")) return c;
        // Only a fallback: a tagged camera further down the list still wins.
        if (!any) any = c;
    }
    return any;
}

float Camera::aspect() const {
    return static_cast<float>(Input::screenWidth()) / static_cast<float>(Input::screenHeight());
}

float Camera::halfHeight() const {
    // A zero or negative size would otherwise divide by zero or flip the view.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    float a = aspect();
    // Size 5 with minAspect 1.5 on a screen of aspect 0.75 gives 10; the half width is then 10 *
    // 0.75 = 7.5, the same as 5 * 1.5.
    return minAspect > 0 && a > 0 && a < minAspect ? size * minAspect / a : size;
}

float Camera::pixelsPerUnit() const { return static_cast<float>(Input::screenHeight()) / (2 * halfHeight()); }

Vec2 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().inverseTransformPoint(world);
    float halfH = halfHeight();
    float halfW = halfH * aspect();
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH)};
}

Vec3 Camera::viewportToWorldPoint(Vec2 v) const {
    float halfH = halfHeight(), halfW = halfH * aspect();
    Vec3 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, 0};
    Vec3 w = transform().transformPoint(local);
    // Drops the camera's own depth, so the result lies in the plane z = 0.
    w.z = 0;
    return w;
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec2 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Vec2 Camera::screenToViewportPoint(Vec2 s) {
    return {s.x / static_cast<float>(Input::screenWidth()), s.y / static_cast<float>(Input::screenHeight())};
}

Vec2 Camera::viewportToScreenPoint(Vec2 v) {
    return {v.x * static_cast<float>(Input::screenWidth()), v.y * static_cast<float>(Input::screenHeight())};
}

}  // namespace engine
