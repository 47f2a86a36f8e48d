/*
 * Builds world placement by composing each object's local matrix with those of its ancestors, and
 * converts world values back to local ones in the setters. Nothing is cached: each world query
 * walks the parent chain again, so its cost grows with depth. Positions go through the full
 * matrices, while angles are added and scales multiplied along the chain. Setters finish with
 * changed(), which passes the news to the owning object.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

Vec3 Affine::apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as directions and offsets do not move with the origin.
Vec3 Affine::applyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 3; ++k) s += m[i][k] * o.m[k][j];
            // The unseen fourth row is 0 0 0 1, so this object's translation enters only the last
            // column. In a * b, b is applied to a point first.
            if (j == 3) s += m[i][3];
            r.m[i][j] = s;
        }
    }
    return r;
}

Affine Affine::inverse() const {
    // General 3x3 inverse plus translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine r;
    // A matrix that cannot be inverted, such as one with a zero scale, yields the identity.
    // setPosition under such a parent then stores the world position as the local one. A uniform
    // scale below about 0.0001 also falls here.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vec3 t{m[0][3], m[1][3], m[2][3]};
    // Undoing p' = M p + t gives p = M⁻¹ p' - M⁻¹ t, hence the negated result.
    Vec3 it = r.applyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Affine Transform::localMatrix() const {
    // Rotation order z, then x, then y, the usual order for Euler angles in scene editors.
    float cx = std::cos(localEuler_.x * math::Deg2Rad), sx = std::sin(localEuler_.x * math::Deg2Rad);
    float cy = std::cos(localEuler_.y * math::Deg2Rad), sy = std::sin(localEuler_.y * math::Deg2Rad);
    float cz = std::cos(localEuler_.z * math::Deg2Rad), sz = std::sin(localEuler_.z * math::Deg2Rad);
    // Snap the common right angles so a 180-degree turn mirrors exactly.
    auto snap = [](float& v) { if (std::fabs(v) < 1e-6f) v = 0; };
    snap(cx); snap(sx); snap(cy); snap(sy); snap(cz); snap(sz);
    float R[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    const float s[3] = {localScale_.x, localScale_.y, localScale_.z};
    // Scaling the columns applies scale before rotation, along the object's own axes. With y at
    // 180 degrees and scale 1, the point (1, 0, 0) becomes (-1, 0, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = R[i][j] * s[j];
    a.m[0][3] = localPosition_.x;
    a.m[1][3] = localPosition_.y;
    a.m[2][3] = localPosition_.z;
    return a;
}

Affine Transform::localToWorld() const {
    Affine a = localMatrix();
    // Each ancestor multiplies from the left, so the object's own matrix acts first and the root's
    // last.
    for (Transform* p = parent(); p; p = p->parent()) a = p->localMatrix() * a;
    return a;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return p ? p->localToWorld().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 pos) {
    Transform* p = parent();
    localPosition_ = p ? p->localToWorld().inverse().apply(pos) : pos;
    changed();
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
    return e;
}

void Transform::setEulerAngles(Vec3 e) {
    Transform* p = parent();
    // Undoes the sum in eulerAngles: with ancestors adding up to 90 and 30 wanted, the local angle
    // becomes -60.
    localEuler_ = p ? e - p->eulerAngles() : e;
    changed();
}

void Transform::changed() {
    if (owner_) owner_->placementChanged(true);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies per axis and ignores rotation, so it is approximate below a turned parent with
    // uneven scale.
    for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

}  // namespace engine
