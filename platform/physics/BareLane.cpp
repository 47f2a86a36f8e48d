/*
 * Builds a private Box2D world with a floor and n moving boxes, then has each box probe ahead
 * before the world advances. The probes of one step see the same positions, because velocities set
 * in the loop take effect only in the world.Step call that ends it. Kinematic bodies are not
 * stopped by the floor or by one another, so the boxes pass through each other.
 */
#include "platform/physics/BareLane.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/engine/Time.h"

namespace engine {

struct BareLane::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    int hits = 0;

    struct AnyHit : b2QueryCallback {
        b2Body* self = nullptr;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            // A box's padded broad-phase bounds can reach into its own probe, so it skips itself;
            // true carries on the search.
            if (f->GetBody() == self) return true;
            hit = true;
            return false;
        }
    };
    struct FirstRay : b2RayCastCallback {
        float fraction = 1;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override {
            fraction = f;
            // Returning the fraction cuts the ray there, so later reports are nearer and the last
            // one stands.
            return f;
        }
    };
};

BareLane::BareLane(int n) : impl_(std::make_unique<Impl>()) {
    impl_->world.SetAllowSleeping(false);
    b2BodyDef groundDef;
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(100, 0.5f);
    impl_->world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0);
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        // With n = 4 the boxes start at x = -40, -20, 0 and 20; y = 0.5 rests them on the floor's
        // top at 0.
        def.position.Set(-40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(n), 0.5f);
        def.linearVelocity.Set(i % 2 ? -1.5f : 1.5f, 0);
        b2Body* b = impl_->world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.5f);
        b->CreateFixture(&box, 1);
        impl_->bodies.push_back(b);
    }
}

BareLane::~BareLane() = default;

void BareLane::step() {
    for (b2Body* b : impl_->bodies) {
        b2Vec2 p = b->GetPosition();
        float dir = b->GetLinearVelocity().x >= 0 ? 1.0f : -1.0f;
        Impl::AnyHit q;
        q.self = b;
        b2AABB box;
        box.lowerBound.Set(p.x + dir * 0.6f - 0.25f, p.y - 0.25f);
        box.upperBound.Set(p.x + dir * 0.6f + 0.25f, p.y + 0.25f);
        impl_->world.QueryAABB(&q, box);
        Impl::FirstRay r;
        impl_->world.RayCast(&r, p, p + b2Vec2(dir * 3, 0));
        if (q.hit) ++impl_->hits;
        if (std::fabs(p.x) > 40) b->SetLinearVelocity(b2Vec2(-40 * dir / std::fabs(p.x) * 1.5f, 0));
    }
    impl_->world.Step(Time::FixedStep, 8, 3);
}

int BareLane::hits() const { return impl_->hits; }

}  // namespace engine
