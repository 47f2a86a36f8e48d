/*
 * Holds a rigid body's settings and passes them to Box2D. Setters that take a number check it
 * first, keep it in a field or the transform, then forward it if body_ is set. Velocity, position
 * and rotation are read from the live body when there is one, and from the kept values otherwise.
 * Angles are degrees on this side and radians in Box2D, so they are converted at each crossing.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace engine {

KR_COMPONENT(Rigidbody2D);

namespace {
// A setter's value Box2D cannot take is refused whole, with a log line; the body keeps its state.
bool take(float v, const Rigidbody2D* rb, const char* what) {
    if (PhysicsWorld::usable(v)) return true;
    // The flag starts false on each call, so one refused write does not silence the next.
    bool once = false;
    PhysicsWorld::refuse(once, rb->gameObject(), what);
    return false;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::fields(Fields& f) {
    f("bodyType", type_);
    f("mass", mass_);
    f("gravityScale", gravityScale_);
    f("constraints", constraints_);
    f("velocity", velocity_);
}

void Rigidbody2D::onEnable() { PhysicsWorld::get().addBody(this); }

void Rigidbody2D::onDisable() { PhysicsWorld::get().removeBody(this); }

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    PhysicsWorld::get().bodyTypeChanged(this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    // Both axes are checked before either is stored, so a bad y cannot leave a new x behind.
    if (!take(v.x, this, "velocity x") || !take(v.y, this, "velocity y")) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
    if (!take(degPerSecond, this, "angular velocity")) return;
    angularVelocity_ = degPerSecond;
    if (body_) body_->SetAngularVelocity(degPerSecond * math::Deg2Rad);
}

void Rigidbody2D::setGravityScale(float g) {
    if (!take(g, this, "gravity scale")) return;
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::setMass(float m) {
    if (!take(m, this, "mass")) return;
    mass_ = m;
    applyMass();
}

void Rigidbody2D::setConstraints(int c) {
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation((c & FreezeRotation) != 0);
    if (c & FreezeRotation) body_->SetAngularVelocity(0);
    // FreezePosition holds both bits, so either one enters here. With only FreezePositionX set,
    // (3, 4) becomes (0, 4).
    if (c & FreezePosition) {
        b2Vec2 v = body_->GetLinearVelocity();
        if (c & FreezePositionX) v.x = 0;
        if (c & FreezePositionY) v.y = 0;
        body_->SetLinearVelocity(v);
    }
    // Changing fixed rotation makes Box2D recompute mass from the shapes, so the authored mass
    // must be put back.
    applyMass();
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
    if (!take(p.x, this, "position x") || !take(p.y, this, "position y")) return;
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (!body_) return;
    body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
    // Read back after the transform write, so the stamp matches it and this move is not later
    // taken for a game write.
    stamp_ = {t.localPosition(), t.localEulerAngles(), gameObject()->parent()};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * math::Rad2Deg : transform().eulerAngles().z;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!take(degrees, this, "rotation")) return;
    Transform& t = transform();
    Vec3 e = t.eulerAngles();
    t.setEulerAngles({e.x, e.y, degrees});
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * math::Deg2Rad);
    stamp_ = {t.localPosition(), t.localEulerAngles(), gameObject()->parent()};
}

void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the shapes; the authored mass wins, keeping the shapes' balance.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Zero and negative masses are raised to 1e-4.
    float m = PhysicsWorld::usable(mass_) ? std::max(mass_, 1e-4f) : 1.0f;  // a loaded NaN mass too
    if (md.mass > 0) {
        // Inertia scales with mass, and must do so before md.mass is overwritten: shapes of mass 2
        // and inertia 3 with an authored mass of 6 give inertia 9.
        md.I *= m / md.mass;
        md.mass = m;
    } else {
        // The shapes give no mass to scale from, so the body acts as a point at its origin; with
        // zero inertia, contacts cannot spin it.
        md.mass = m;
        md.center.SetZero();
        md.I = 0;
    }
    body_->SetMassData(&md);
}

}  // namespace engine
