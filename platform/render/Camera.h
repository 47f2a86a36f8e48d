#pragma once
// An orthographic 2D camera: it shows orthographicSize world units above and below its position,
// as wide as the screen's shape allows. Its rotation and scale apply (a camera turned 180 degrees
// about y shows the mirrored view). Screen points are pixels with y up from the bottom; viewport
// points run 0..1 across the screen.
#include "platform/engine/Component.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    // 0, or the narrowest shape (width / height) shown at full width: a narrower screen sees as wide
    // a view as this shape would, with more above and below, instead of losing the sides.
    float minAspect = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void fields(Fields& f) override;

    // The camera tagged "MainCamera", else the first active one made; nullptr when there is none.
    static Camera* main();

    float aspect() const;         // screen width / height
    float pixelsPerUnit() const;  // screen pixels per world unit
    // World units shown above and below the centre: orthographicSize, widened by minAspect.
    float halfHeight() const;
    Vec2 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec2 viewport) const;
    Vec2 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec2 screen) const;
    static Vec2 screenToViewportPoint(Vec2 screen);
    static Vec2 viewportToScreenPoint(Vec2 viewport);
};

}  // namespace engine
