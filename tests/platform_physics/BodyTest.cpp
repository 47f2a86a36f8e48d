/*
 * Checks how bodies move under constraints, gravity, velocity and direct position writes, then
 * whether a long crowded run repeats exactly. The tests build objects with ball or box, step fixed
 * frames of 0.02 s, 50 to the second, and read back the transform or the Rigidbody2D. runLane
 * works differently: it resets the engine and builds its own world, so it can be called twice in
 * one test.
 */
#include "PhysicsFixture.h"

#include <box2d/b2_timer.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/engine/Random.h"

using namespace engine;

namespace {

using BodyTest = PhysicsTest;

// No body type is given, and the tests rely on the default being one that falls under gravity.
GameObject* ball(const std::string& name, Vec2 pos) {
    auto* go = GameObject::create(name);
    go->transform().setPosition(pos);
    go->addComponent<CircleCollider2D>()->setRadius(0.25f);
    go->addComponent<Rigidbody2D>();
    return go;
}

TEST_F(BodyTest, FrozenYKeepsHeightWhileXMoves) {
    auto* unit = ball("Unit", {0, 2});
    auto* rb = unit->getComponent<Rigidbody2D>();
    rb->setConstraints(FreezePositionY);
    rb->setVelocity({1, 0});
    frames(50);
    EXPECT_EQ(unit->transform().position().y, 2.0f);
    EXPECT_NEAR(unit->transform().position().x, 1.0f, 0.01f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    // The leap keeps only the rotation frozen, so the unit falls.
    rb->setConstraints(FreezeRotation);
    frames(10);
    EXPECT_LT(unit->transform().position().y, 1.9f);
}

TEST_F(BodyTest, GravityScaleAndGravitySetting) {
    Physics2D::setGravity({0, -10});
    auto* light = ball("Light", {0, 0});
    auto* heavy = ball("Heavy", {5, 0});
    auto* still = ball("Still", {10, 0});
    heavy->getComponent<Rigidbody2D>()->setGravityScale(2);
    still->getComponent<Rigidbody2D>()->setGravityScale(0);
    frames(50);  // one second
    EXPECT_NEAR(light->getComponent<Rigidbody2D>()->velocity().y, -10.0f, 0.05f);
    EXPECT_NEAR(heavy->getComponent<Rigidbody2D>()->velocity().y, -20.0f, 0.1f);
    EXPECT_EQ(still->transform().position().y, 0.0f);
    EXPECT_EQ(Physics2D::gravity().y, -10.0f);
    // gravity3D is a separate setting: it keeps its 9.81 after the 2D gravity was set to 10.
    EXPECT_NEAR(Physics2D::gravity3D().length(), 9.81f, 1e-5f);
}

TEST_F(BodyTest, KinematicVelocityAndDirectPositionWrites) {
    auto* proj = box("Arrow", {0, 0}, {0.5f, 0.1f}, 8, false, &Kinematic);
    auto* rb = proj->getComponent<Rigidbody2D>();
    rb->setVelocity({5, 0});
    frames(10);
    EXPECT_NEAR(proj->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(proj->transform().position().y, 0.0f);  // kinematic bodies ignore gravity
    rb->setPosition({-3, 4});
    // The transform and the ray query both follow setPosition at once, with no frame in between.
    EXPECT_EQ(proj->transform().position(), (Vec3{-3, 4, 0}));
    EXPECT_TRUE(Physics2D::raycast({-3, 0}, {0, 1}, 10, 1 << 8));
    // With the velocity at zero, the write to the transform is the only thing that can move the
    // body.
    rb->setVelocity({});
    proj->transform().setPosition({7, 0, 0});  // a unit walking by writing its x
    frames(1);
    EXPECT_EQ(rb->position().x, 7.0f);
}

TEST_F(BodyTest, StaticBodyStopsAndMassIsAuthored) {
    auto* b = ball("Log", {0, 5});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setMass(0);
    rb->setMass(1);
    EXPECT_EQ(rb->mass(), 1.0f);
    frames(10);
    rb->setBodyType(RigidbodyType2D::Static);
    float y = b->transform().position().y;
    frames(10);
    EXPECT_EQ(b->transform().position().y, y);
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

// A hundred units walk the lane by transform writes and velocity, reverse on what their casts see, and
// the hash of their positions after 9,000 steps must come out the same on every run.
uint64_t runLane(uint64_t seed) {
    Engine::reset();
    // Starting positions and speeds come from this generator, so reseeding is what makes two runs
    // comparable; the order of the Random calls matters too.
    Random::seed(seed);
    box("Ground", {0, -0.5f}, {200, 1}, 0);
    struct Walker : Component {
        float speed = 1;
        int mask = 0;
        int phase = 0;
        void fixedUpdate() override {
            Vec3 p = transform().position();
            p.x += speed * Time::fixedDeltaTime();
            transform().setPosition(p);
            // Each walker looks around every fourth step, as units between their searches do.
            if ((Time::fixedStepCount() + phase) % 4 != 0) return;
            // The search box is centred 0.6 ahead with a half width of 0.25, so it covers 0.35 to
            // 0.85 and starts beyond the walker's own edge at 0.25. The cast distance of 0 makes
            // it an overlap test at that spot.
            Vec2 ahead{p.x + (speed > 0 ? 0.6f : -0.6f), p.y};
            auto hit = Physics2D::boxCast(ahead, {0.5f, 0.5f}, 0, {speed > 0 ? 1.0f : -1.0f, 0}, 0, mask);
            auto ray = Physics2D::raycast(p.xy(), {1, 0}, speed > 0 ? 3.0f : -3.0f, mask);
            if ((hit && hit.gameObject() != gameObject()) || std::fabs(p.x) > 40) speed = -speed;
            if (ray && ray.distance < 0.3f && ray.gameObject() != gameObject()) speed *= 0.99f;
        }
    };
    for (int i = 0; i < 100; ++i) {
        bool dynamic = i % 5 == 0;
        RigidbodyType2D type = dynamic ? Dynamic : Kinematic;
        auto* go = box("U" + std::to_string(i), {Random::range(-40.0f, 40.0f), dynamic ? 3.0f : 0.5f}, {0.5f, 1},
                       8 + i % 2, i % 7 == 0, &type);
        auto* w = go->addComponent<Walker>();
        w->speed = Random::range(-3.0f, 3.0f);
        // Even units sit on layer 8 and search layer 9, odd ones the reverse, so a walker turns
        // only for the other group or at the lane's end.
        w->mask = 1 << (9 - i % 2);
        w->phase = i % 4;
        if (dynamic) go->getComponent<Rigidbody2D>()->setConstraints(FreezeRotation);
    }
    for (int i = 0; i < 9000; ++i) Engine::frame(Time::FixedStep);
    uint64_t h = 1469598103934665603ull;
    for (GameObject* g : GameObject::all()) {
        Vec3 p = g->transform().position();
        uint32_t bits[2];
        // Hashing the raw bits keeps the comparison exact: a difference in the last bit of a
        // coordinate is not rounded away.
        std::memcpy(&bits[0], &p.x, 4);
        std::memcpy(&bits[1], &p.y, 4);
        for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

TEST_F(BodyTest, SameSeedSameLaneAfterNineThousandSteps) {
    uint64_t a = runLane(42);
    // Both hashes come from this process and none is stored, so a deliberate change to the physics
    // doesn't break the test.
    uint64_t b = runLane(42);
    EXPECT_EQ(a, b);
}

// The physics library asks the clock around every island for a profile nobody reads; our stand-in
// timer must be the one it reaches.
TEST(PhysicsClock, TheLibrarysStepTimerIsOurs) {
    b2Timer t;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(t.GetMilliseconds(), 0.0f);
}

}  // namespace
