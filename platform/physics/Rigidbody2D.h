#pragma once
// A 2D rigid body. Dynamic bodies fall and collide, kinematic ones move only by their velocity or by
// position writes, static ones stay put. Writing the object's transform moves the body too: the
// physics layer picks the change up before the next step or query.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Bit flags, combined with |.
enum RigidbodyConstraints2D : int {
    ConstraintsNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    float mass() const { return mass_; }
    void setMass(float m);
    int constraints() const { return constraints_; }
    void setConstraints(int c);

    // World position and z rotation (degrees). Writing them moves the body and the transform at once,
    // the way network copies are placed.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applyMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    int constraints_ = ConstraintsNone;
    Vec2 velocity_;
    float angularVelocity_ = 0;

    b2Body* body_ = nullptr;
    bool badPose_ = false;  // a position or rotation was refused (logged once until good again)
    // Local transform values last written to or read from the body, to see game writes cheaply.
    struct Stamp {
        Vec3 p, e;
        const GameObject* parent = nullptr;
        bool operator==(const Stamp&) const = default;
    } stamp_;
};

}  // namespace engine
