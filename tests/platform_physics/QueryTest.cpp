/*
 * Checks what box casts and rays report: which colliders, in which order, at what distance. Scenes
 * are a few boxes at round coordinates, so expected distances follow from centres and half sizes.
 * A box cast of length 0 serves as an overlap test, and masks carry one bit per layer, so 1 << 9
 * picks layer 9. Most tests query right after building or changing objects, with no frame in
 * between, so a query must see the current state by itself.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace {

using QueryTest = PhysicsTest;
using Names = std::vector<std::string>;

// The cast box spans x from -0.5 to 1.5 and overlaps all three, so only creation order can decide
// between them.
TEST_F(QueryTest, OverlapBoxHitsInCreationOrderWhateverThePositions) {
    // Created right to left: the first hit is still the first created.
    box("C", {1.0f, 0}, {1, 1}, 9);
    box("A", {0.5f, 0}, {1, 1}, 9);
    box("B", {0.0f, 0}, {1, 1}, 9);
    auto first = Physics2D::boxCast({0.5f, 0}, {2, 1}, 0, {1, 0}, 0, 1 << 9);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.gameObject()->name, "C");
    EXPECT_EQ(first.distance, 0);
    EXPECT_EQ(names(Physics2D::boxCastAll({0.5f, 0}, {2, 1}, 0, {1, 0}, 0, 1 << 9)), (Names{"C", "A", "B"}));
    // The reported point lies where the cast box and the hit collider overlap.
    auto hit = Physics2D::boxCast({-0.2f, 0}, {0.4f, 0.4f}, 0, {1, 0}, 0, 1 << 9);
    ASSERT_TRUE(hit);
    // The small box spans x from -0.4 to 0. It lies wholly inside B but only touches A's left edge
    // at x = 0; A still wins because it is older than B. That edge is also the only x the two
    // share, hence the tight range for the point.
    EXPECT_EQ(hit.gameObject()->name, "A");
    EXPECT_GE(hit.point.x, 0.0f);
    EXPECT_LE(hit.point.x, 0.0f + 1e-5f);
}

TEST_F(QueryTest, LayerMasksPickLayers) {
    box("Ally", {0, 0}, {1, 1}, 8);
    box("Enemy", {0, 0}, {1, 1}, 9);
    box("Log", {0, 0}, {1, 1}, 10);
    struct Case {
        int mask;
        Names hits;
    } cases[] = {
        {1 << 9, {"Enemy"}},
        {(1 << 8) | (1 << 9), {"Ally", "Enemy"}},
        {Physics2D::AllLayers, {"Ally", "Enemy", "Log"}},
        {1 << 3, {}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(names(Physics2D::boxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 0, c.mask)), c.hits) << c.mask;
        // The three boxes coincide, so the ray meets them all at 4.5 and the tie falls back to
        // creation order.
        EXPECT_EQ(names(Physics2D::raycastAll({-5, 0}, {1, 0}, 10, c.mask)), c.hits) << c.mask;
    }
}

TEST_F(QueryTest, RayReportsTheColliderItStartsInNearestFirst) {
    // Two units tall, so it covers y from -1 to 1 and the ray's start at y = 0.5 lies inside it:
    // distance 0. Far is made before Near, which shows that rays sort by distance and not by age.
    auto* self = box("Hero(Clone)", {0, 0}, {1, 2}, 8, false, &Kinematic);
    box("Far", {6, 0}, {1, 1}, 8);
    box("Near", {3, 0}, {1, 1}, 8);
    auto hits = Physics2D::raycastAll({0, 0.5f}, {1, 0}, 10, 1 << 8);
    ASSERT_EQ(names(hits), (Names{"Hero(Clone)", "Near", "Far"}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].rigidbody, self->getComponent<Rigidbody2D>());
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
    EXPECT_EQ(Physics2D::raycast({0, 0.5f}, {1, 0}, 10, 1 << 8).gameObject(), self);
}

// A negative length flips the direction, so two minus signs cancel. The reported distance stays
// positive: the near faces are at 4 - 0.5 = 3.5, so a length of -3 falls short and -3.6 just
// reaches.
TEST_F(QueryTest, NegativeLengthRunsTheOtherWay) {
    box("Left", {-4, 0}, {1, 1}, 9);
    box("Right", {4, 0}, {1, 1}, 9);
    struct Case {
        Vec2 dir;
        float length;
        const char* hit;  // nullptr: nothing
        float distance;
    } cases[] = {
        {{1, 0}, 10, "Right", 3.5f},  {{1, 0}, -10, "Left", 3.5f}, {{-1, 0}, -10, "Right", 3.5f},
        {{1, 0}, -3, nullptr, 0},     {{1, 0}, 3, nullptr, 0},     {{1, 0}, -3.6f, "Left", 3.5f},
    };
    for (auto& c : cases) {
        auto hit = Physics2D::raycast({0, 0}, c.dir, c.length, 1 << 9);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.length;
            continue;
        }
        ASSERT_TRUE(hit) << c.length;
        EXPECT_EQ(hit.gameObject()->name, c.hit) << c.length;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
}

TEST_F(QueryTest, TriggersNeverHideATarget) {
    // The zone is older and overlaps the target: a search must still find the target.
    box("RageZone", {0, 0}, {4, 4}, 9, true);
    auto* target = box("Target", {1, 0}, {1, 1}, 9, false, &Kinematic);
    EXPECT_EQ(Physics2D::boxCast({1, 0}, {1, 1}, 0, {1, 0}, 0, 1 << 9).gameObject(), target);
    EXPECT_EQ(names(Physics2D::boxCastAll({0, 0}, {4, 4}, 0, {1, 0}, 0, 1 << 9)), (Names{"Target"}));
    // The ray crosses the zone's edge at x = -2 long before the target's at 0.5, yet the target is
    // the first hit.
    EXPECT_EQ(Physics2D::raycast({-3, 0}, {1, 0}, 10, 1 << 9).gameObject(), target);
    // Only the zone is left now, and a trigger alone gives no hit.
    target->setActive(false);
    EXPECT_FALSE(Physics2D::boxCast({0, 0}, {4, 4}, 0, {1, 0}, 0, 1 << 9));
}

TEST_F(QueryTest, ADyingUnitSwitchedOffLeavesQueriesAtOnce) {
    // A unit destroyed this frame is still a target, unless its collider or object is switched off.
    enum What { Nothing, DisableCollider, Deactivate };
    for (What what : {Nothing, DisableCollider, Deactivate}) {
        // Each case needs an empty world, or a unit from the previous case could answer the query.
        Engine::reset();
        auto* unit = box("Unit", {0, 0}, {1, 1}, 9, false, &Kinematic);
        frames(1);
        destroy(unit);
        if (what == DisableCollider) unit->getComponent<BoxCollider2D>()->setEnabled(false);
        if (what == Deactivate) unit->setActive(false);
        EXPECT_EQ(bool(Physics2D::boxCast({0, 0}, {2, 2}, 0, {1, 0}, 0, 1 << 9)), what == Nothing) << what;
        EXPECT_EQ(bool(Physics2D::raycast({-3, 0}, {1, 0}, 6, 1 << 9)), what == Nothing) << what;
        // The frame completes the destroy, so all three cases end the same way.
        frames(1);
        EXPECT_FALSE(Physics2D::raycast({-3, 0}, {1, 0}, 6, 1 << 9));
    }
}

TEST_F(QueryTest, QueriesFollowTransformWritesMirroringAndSizeChanges) {
    auto* unit = box("Unit", {0, 0}, {1, 1}, 9, false, &Kinematic);
    auto* col = unit->getComponent<BoxCollider2D>();
    col->setOffset({2, 0});
    // Moved by writing the transform, then mirrored: the offset flips to the other side.
    unit->transform().setPosition({10, 0, 0});
    EXPECT_TRUE(Physics2D::boxCast({12, 0}, {0.2f, 0.2f}, 0, {1, 0}, 0));
    // Mirroring turns the offset of 2 into -2: the collider's centre goes from 10 + 2 = 12 to 10 -
    // 2 = 8.
    unit->transform().setLocalScale({-1, 1, 1});
    EXPECT_FALSE(Physics2D::boxCast({12, 0}, {0.2f, 0.2f}, 0, {1, 0}, 0));
    EXPECT_TRUE(Physics2D::boxCast({8, 0}, {0.2f, 0.2f}, 0, {1, 0}, 0));
    EXPECT_NEAR(col->bounds().center.x, 8.0f, 1e-5f);
    EXPECT_NEAR(col->bounds().max().y, 0.5f, 1e-5f);
    // A closed tower shrinks its collider to nothing.
    col->setSize({0, 0});
    EXPECT_FALSE(Physics2D::boxCast({8, 0}, {2, 2}, 0, {1, 0}, 0));
    col->setSize({1, 3});
    // The ray climbs from y = -5 to -1. A height of 3 puts the lower edge at -1.5, within reach;
    // the earlier height of 1 would put it at -0.5 and the ray would miss, so a hit proves the new
    // size is used.
    EXPECT_TRUE(Physics2D::raycast({8, -5}, {0, 1}, 4, Physics2D::AllLayers));
    col->setEnabled(false);
    EXPECT_FALSE(Physics2D::raycast({8, -5}, {0, 1}, 10));
}

// Hits are counted per collider, not per object, so callers that act once per object must drop
// repeats themselves.
TEST_F(QueryTest, OneObjectWithTwoCollidersIsHitTwice) {
    auto* go = box("Blast", {0, 0}, {1, 1}, 9);
    go->addComponent<CircleCollider2D>()->setRadius(0.5f);
    EXPECT_EQ(names(Physics2D::boxCastAll({0, 0}, {1, 1}, 0, {1, 0}, 0, 1 << 9)), (Names{"Blast", "Blast"}));
}

TEST_F(QueryTest, SweptBoxStopsAtTheFirstCollider) {
    box("Wall", {5, 0}, {1, 4}, 0);
    auto hit = Physics2D::boxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(hit);
    // The box's front starts at 0.5 and the wall's face is at 4.5, so it travels 4. A sweep of 3
    // ends with the front at 3.5, short of the wall.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_FALSE(Physics2D::boxCast({0, 0}, {1, 1}, 0, {1, 0}, 3));
}

}  // namespace

namespace {

using QueryFollowTest = PhysicsTest;

TEST_F(QueryFollowTest, QueriesSeeMovesOfParentsReparentingAndLayerChangesAtOnce) {
    // A collider on a child: the parent's moves and a new parent reach it with no step in between.
    auto* holder = GameObject::create("Holder");
    auto* arm = GameObject::create("Arm", holder);
    arm->setLayer(9);
    arm->addComponent<BoxCollider2D>();
    auto hitAt = [](float x, int mask = 1 << 9) { return bool(Physics2D::boxCast({x, 0}, {0.2f, 0.2f}, 0, {1, 0}, 0, mask)); };
    EXPECT_TRUE(hitAt(0));
    holder->transform().setPosition({5, 0, 0});
    EXPECT_FALSE(hitAt(0));
    EXPECT_TRUE(hitAt(5));
    auto* other = GameObject::create("Other");
    other->transform().setPosition({-7, 0, 0});
    // With false the arm keeps its local position, here zero, so it lands on the new parent at x =
    // -7.
    arm->setParent(other, false);
    EXPECT_FALSE(hitAt(5));
    EXPECT_TRUE(hitAt(-7));
    other->transform().setLocalEulerAngles({0, 0, 90});
    // Local (2, 0) turned by 90 degrees is (0, 2); added to the parent's (-7, 0) it gives (-7, 2).
    arm->transform().setLocalPosition({2, 0, 0});  // turned parent: local x runs up
    EXPECT_TRUE(bool(Physics2D::boxCast({-7, 2}, {0.2f, 0.2f}, 0, {1, 0}, 0, 1 << 9)));
    arm->setLayer(10);
    EXPECT_FALSE(bool(Physics2D::boxCast({-7, 2}, {0.2f, 0.2f}, 0, {1, 0}, 0, 1 << 9)));
    EXPECT_TRUE(bool(Physics2D::boxCast({-7, 2}, {0.2f, 0.2f}, 0, {1, 0}, 0, 1 << 10)));
    // The old parent no longer carries it: its moves change nothing.
    holder->transform().setPosition({-7, 2, 0});
    // Were the arm still a child of the holder, it would be destroyed along with it and the last
    // cast would find nothing.
    destroy(holder);
    frames(1);
    EXPECT_TRUE(bool(Physics2D::boxCast({-7, 2}, {0.2f, 0.2f}, 0, {1, 0}, 0, 1 << 10)));
}

TEST_F(QueryFollowTest, ABodyCarriesTheColliderOfItsChild) {
    auto* unit = GameObject::create("Unit");
    unit->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* blade = GameObject::create("Blade", unit);
    blade->transform().setLocalPosition({1, 0, 0});
    blade->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    unit->transform().setPosition({3, 0, 0});
    auto hit = Physics2D::raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    // The blade's centre is at 3 + 1 = 4 and its half width is 0.25, so the near face is at 3.75.
    // The hit names the parent's body, since the blade has none of its own.
    EXPECT_NEAR(hit.distance, 3.75f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, unit->getComponent<Rigidbody2D>());
}

// In the tied cases the boxes sit at y = 0.4 and -0.4 with half height 0.5, so both cross the
// ray's line y = 0 and both are met at x = 2.5.
TEST_F(QueryFollowTest, TheFirstRayHitIsTheNearestThenTheOldest) {
    // The ray is cut short at each hit it finds, whatever order the tree yields them in; a hit at
    // the same distance still goes to the older collider.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Vec2>> boxes;  // in creation order
        const char* first;
    } cases[] = {
        {"same distance", {{"Older", {3, 0.4f}}, {"Newer", {3, -0.4f}}}, "Older"},
        {"same distance, created the other way", {{"Newer", {3, -0.4f}}, {"Older", {3, 0.4f}}}, "Newer"},
        {"nearer but newer", {{"Far", {6, 0}}, {"Mid", {4, 0}}, {"Near", {2, 0}}}, "Near"},
        {"starts inside", {{"Wall", {4, 0}}, {"Self", {0, 0}}}, "Self"},
    };
    for (auto& c : cases) {
        Engine::reset();
        for (auto& [name, pos] : c.boxes) box(name, pos, {1, 1}, 9);
        auto hit = Physics2D::raycast({0, 0}, {1, 0}, 10, 1 << 9);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit.gameObject()->name, c.first) << c.name;
        auto all = Physics2D::raycastAll({0, 0}, {1, 0}, 10, 1 << 9);
        ASSERT_EQ(all.size(), c.boxes.size()) << c.name;
        // The single ray and the full list must agree on the first hit, down to the same collider.
        EXPECT_EQ(all.front().collider, hit.collider) << c.name;
    }
}

}  // namespace
