// What counts as a contact for a query: the shapes as authored, edges included. Box2D pads every
// polygon with a thin skin (about a centimetre) for its solver; a search must not find a unit that
// far away, nor miss one whose edge its box meets.
#include "PhysicsFixture.h"

using namespace engine;

namespace {

using ContactRuleTest = PhysicsTest;

TEST_F(ContactRuleTest, AnOverlapBoxHitsWhatItMeetsAndNothingInsideTheSkin) {
    // A unit of 1 x 1 at the origin (right edge at 0.5), searched by a 1 x 1 box whose left edge lies
    // `gap` to its right; a negative gap overlaps.
    struct Case {
        const char* name;
        float gap;
        bool hit;
    } cases[] = {
        {"overlapping", -0.01f, true},
        {"edge on edge", 0.0f, true},
        {"a millimetre apart", 0.001f, false},
        {"inside the solver's skin", 0.015f, false},
        {"clearly apart", 0.1f, false},
    };
    for (const auto& c : cases) {
        Engine::reset();
        box("Unit", {0, 0}, {1, 1}, 9, false, &Kinematic);
        const Vec2 centre{0.5f + c.gap + 0.5f, 0};
        EXPECT_EQ(bool(Physics2D::boxCast(centre, {1, 1}, 0, {1, 0}, 0, 1 << 9)), c.hit) << c.name;
        EXPECT_EQ(Physics2D::boxCastAll(centre, {1, 1}, 0, {1, 0}, 0, 1 << 9).size(), c.hit ? 1u : 0u) << c.name;
        // Corner on corner counts as well, and a circle follows the same rule.
        Engine::reset();
        box("Unit", {0, 0}, {1, 1}, 9);
        EXPECT_EQ(bool(Physics2D::boxCast({1 + c.gap, 1 + c.gap}, {1, 1}, 0, {1, 0}, 0, 1 << 9)), c.hit) << c.name;
        Engine::reset();
        auto* ball = GameObject::create("Ball");
        ball->setLayer(9);
        ball->addComponent<CircleCollider2D>()->setRadius(0.5f);
        EXPECT_EQ(bool(Physics2D::boxCast(centre, {1, 1}, 0, {1, 0}, 0, 1 << 9)), c.hit) << c.name << " (circle)";
    }
}

TEST_F(ContactRuleTest, ASweptBoxMeetsTheAuthoredShape) {
    box("Wall", {5, 0}, {1, 1}, 0);  // left edge at 4.5
    // Head on: it stops where the edges meet, not a skin short of them.
    auto hit = Physics2D::boxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // Just reaching it, and falling just short.
    EXPECT_TRUE(Physics2D::boxCast({0, 0}, {1, 1}, 0, {1, 0}, 4.0f));
    EXPECT_FALSE(Physics2D::boxCast({0, 0}, {1, 1}, 0, {1, 0}, 3.99f));
    // Passing beside it: along its top edge is a contact, a millimetre or a skin above is none.
    struct Case {
        const char* name;
        float above;  // the swept box's bottom over the wall's top
        bool hit;
    } cases[] = {{"along the edge", 0.0f, true}, {"a millimetre above", 0.001f, false}, {"a skin above", 0.015f, false}};
    for (const auto& c : cases) {
        auto pass = Physics2D::boxCast({0, 0.5f + c.above + 0.5f}, {1, 1}, 0, {1, 0}, 10);
        EXPECT_EQ(bool(pass), c.hit) << c.name;
        if (pass) { EXPECT_NEAR(pass.distance, 4.0f, 1e-4f) << c.name; }
    }
    // A round wall: the box's face meets its front.
    Engine::reset();
    auto* ball = GameObject::create("Ball");
    ball->transform().setPosition({5, 0});
    ball->addComponent<CircleCollider2D>()->setRadius(0.5f);
    auto round = Physics2D::boxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(round);
    EXPECT_NEAR(round.distance, 4.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::boxCast({0, 1.01f}, {1, 1}, 0, {1, 0}, 10)) << "passing a centimetre above the ball";
}

TEST_F(ContactRuleTest, ARayFromInsideOrFromTheEdgeHitsAtItsStart) {
    box("Unit", {0, 0}, {1, 1}, 9);
    for (float x : {0.0f, 0.5f, -0.5f}) {
        auto hit = Physics2D::raycast({x, 0}, {1, 0}, 5, 1 << 9);
        ASSERT_TRUE(hit) << x;
        EXPECT_EQ(hit.distance, 0) << x;
        EXPECT_NEAR(hit.point.x, x, 1e-6f) << x;
    }
    // From a millimetre outside, looking away: nothing; looking at it: the edge.
    EXPECT_FALSE(Physics2D::raycast({0.501f, 0}, {1, 0}, 5, 1 << 9));
    auto back = Physics2D::raycast({0.501f, 0}, {-1, 0}, 5, 1 << 9);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back.distance, 0.001f, 1e-5f);
}

}  // namespace
