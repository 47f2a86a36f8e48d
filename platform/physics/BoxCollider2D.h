#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box, &size.x) {}
    Vec2 size{1, 1};
    void fields(Fields& f) override;
};

}  // namespace engine
