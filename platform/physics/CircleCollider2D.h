/*
 * Keeps a circle's radius and gives the base class its address, so the base reads the current
 * value.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle, &radius_) {}
    float radius() const { return radius_; }
    void setRadius(float radius);
    void fields(Fields& f) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
