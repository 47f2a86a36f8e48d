#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle, &radius) {}
    float radius = 0.5f;
    void fields(Fields& f) override;
};

}  // namespace engine
