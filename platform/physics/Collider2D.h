#pragma once
// Base of the 2D colliders. A collider joins the rigid body on its object or on the nearest parent
// that has one; without any it is a static collider. Its shape and trigger flag may be changed at any
// time through the setters, which queue it for the physics layer: the next query or step sees the change.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// Axis-aligned world bounds of a collider.
struct Bounds2D {
    Vec2 center;
    Vec2 extents;
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2; }
};

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    Shape shape() const { return shape_; }
    // The body this collider moves with (nullptr for a static collider).
    Rigidbody2D* attachedRigidbody() const { return host_; }
    // World bounds from the current transform (zero extents while the collider is off).
    Bounds2D bounds() const;
    // True while the collider takes part in physics (enabled, active and of non-zero size).
    bool inWorld() const { return fixture_ != nullptr; }

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void placementChanged() override;

    // Half extents (box) or radius (circle) in the collider's own space, before the transform.
    Vec2 localHalfExtents() const {
        return shape_ == Shape::Box ? Vec2{std::fabs(dims_[0]) * 0.5f, std::fabs(dims_[1]) * 0.5f}
                                    : Vec2{std::fabs(dims_[0]), std::fabs(dims_[0])};
    }

protected:
    // dims: the shape's own fields (a box's size, a circle's radius), read in place.
    Collider2D(Shape s, const float* dims) : shape_(s), dims_(dims) {}
    // A field of the shape changed: the physics layer rebuilds it before the next query or step.
    void shapeChanged();
    // Loader and dump: reads the value, lets the loader overwrite it, stores it through `set`.
    template <class T, class Set>
    static void field(Fields& f, const char* name, T value, Set set) {
        f(name, value);
        set(value);
    }

private:
    friend class PhysicsWorld;
    Shape shape_;
    const float* dims_;
    Vec2 offset_;
    bool isTrigger_ = false;
    bool queued_ = false;  // on the physics layer's list of colliders to bring up to date
    Rigidbody2D* host_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without rigid body
    b2Fixture* fixture_ = nullptr;
    bool registered_ = false;
    // What the fixture was built from, to see changes cheaply.
    struct Key {
        Vec3 p, e, s;
        const GameObject* parent = nullptr;
        Vec2 offset, half;
        bool trigger = false;
        int layer = 0;
        bool operator==(const Key&) const = default;
    } key_;
    bool keyValid_ = false;
    GameObject* go_ = nullptr;
    bool simpleHost_ = true;  // on the body's own root object (or static): its own transform says it all
    bool badPose_ = false;    // its transform or size was refused (logged once until good again)
    Key currentKey() const {
        const Transform& t = go_->transform();
        return {t.localPosition(), t.localEulerAngles(), t.localScale(), go_->parent(), offset_, localHalfExtents(),
                isTrigger_, go_->layer()};
    }
    bool unchanged() const { return keyValid_ && simpleHost_ && !go_->parent() && currentKey() == key_; }
    // The shape in the body's frame: centre x, y, half extents x, y, angle (radians); radius in [2].
    float geo_[5] = {};
};

}  // namespace engine
