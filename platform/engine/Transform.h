#pragma once
// Local position, rotation (Euler degrees) and scale of an object, and the world transform they compose.
// Negative scale or a 180-degree turn about y mirrors the children, as sprites expect.
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

struct Affine {  // 3x4 matrix, rows are x', y', z'
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        changed();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const;  // sum of the chain's angles; enough for the 2D game
    void setEulerAngles(Vec3 e);
    Vec3 lossyScale() const;

    void translate(Vec3 d) { setPosition(position() + d); }

    Affine localMatrix() const;
    Affine localToWorld() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorld().apply(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return localToWorld().inverse().apply(p); }
    Vec3 right() const { return localToWorld().applyVector({1, 0, 0}); }
    Vec3 up() const { return localToWorld().applyVector({0, 1, 0}); }

private:
    // Tells whoever follows this object's placement (the physics layer).
    void changed();

    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
