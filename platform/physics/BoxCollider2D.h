#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box, &size_.x) {}
    // Full width and height before the transform.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    void fields(Fields& f) override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
