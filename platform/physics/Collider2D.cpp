/*
 * Passes changes of a collider on to PhysicsWorld and computes its world bounds. A setter stores
 * the value first and then queues the collider, and the physics layer reads the new shape at its
 * next query or step. The queue ignores a collider that is not registered; what changed while it
 * was off is picked up when onEnable has its fixture built.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace engine {

KR_COMPONENT(BoxCollider2D);
KR_COMPONENT(CircleCollider2D);

Collider2D::~Collider2D() = default;

void Collider2D::fields(Fields& f) {
    field(f, "offset", offset_, [this](Vec2 v) { setOffset(v); });
    field(f, "isTrigger", isTrigger_, [this](bool v) { setIsTrigger(v); });
}

void BoxCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    field(f, "size", size_, [this](Vec2 v) { setSize(v); });
}

void CircleCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    field(f, "radius", radius_, [this](float v) { setRadius(v); });
}

void Collider2D::setOffset(Vec2 offset) {
    // field() stores back whatever it read, so without this test a mere dump would queue the
    // collider.
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

// A query brings only queued colliders up to date, so a change that skipped this would stay hidden
// until the next step.
void Collider2D::shapeChanged() { PhysicsWorld::get().queue(this); }

void Collider2D::placementChanged() { PhysicsWorld::get().queue(this); }

void Collider2D::onEnable() { PhysicsWorld::get().addCollider(this); }

void Collider2D::onDisable() { PhysicsWorld::get().removeCollider(this); }

Bounds2D Collider2D::bounds() const {
    Affine m = transform().localToWorld();
    Vec3 c = m.apply({offset_.x, offset_.y, 0});
    if (!isActiveAndEnabled()) return {c.xy(), {}};
    Vec2 half = localHalfExtents();
    Vec3 ax = m.applyVector({half.x, 0, 0});
    Vec3 ay = m.applyVector({0, half.y, 0});
    if (shape_ == Shape::Circle) {
        // The longer scaled axis wins, as in the fixture: radius 0.5 under scale (2, 1) gives 1.
        float r = std::max(ax.length(), m.applyVector({0, half.x, 0}).length());
        return {c.xy(), {r, r}};
    }
    // A 2 by 1 box turned 90 degrees has ax = (0, 1) and ay = (-0.5, 0), so its extents are 0.5
    // and 1.
    return {c.xy(), {std::fabs(ax.x) + std::fabs(ay.x), std::fabs(ax.y) + std::fabs(ay.y)}};
}

}  // namespace engine
