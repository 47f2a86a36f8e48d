// A NaN or an infinity handed to the physics layer, from any caller, is refused with a log line:
// the object leaves the world (or keeps its last state) and the process goes on, where Box2D would
// abort on its own checks. A good value afterwards puts the object back.
#include "PhysicsFixture.h"

#include <limits>

using namespace engine;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// Collects log lines from SetUp to TearDown so that tests can count refusals. They clear the list
// before each bad value, which makes a count belong to that value alone.
class BadNumbers : public PhysicsTest {
protected:
    std::vector<std::string> lines;
    int logId = 0;
    void SetUp() override {
        PhysicsTest::SetUp();
        logId = log::addListener([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        log::removeListener(logId);
        PhysicsTest::TearDown();
    }
    // Counts lines that start with "physics: ", the object's name and a colon, and that carry the
    // refusal wording. rfind with position 0 can match only at the start, so a name further along
    // a line does not count.
    int refusals(const std::string& object) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("physics: " + object + ": ", 0) == 0 && l.find("is not a usable number, refused") != std::string::npos;
        }));
    }
    // The ray starts 5 above the point and is 10 long, so it crosses the point itself and ends 5
    // below it. A miss gives an empty name.
    static std::string hitBelow(Vec2 at) {
        RaycastHit2D h = Physics2D::raycast({at.x, at.y + 5}, {0, -1}, 10);
        return h ? h.gameObject()->name : "";
    }
};

TEST_F(BadNumbers, ABadTransformTakesTheObjectOutOfTheWorldUntilItIsGoodAgain) {
    enum class Where { PositionX, PositionY, RotationZ, ScaleX };
    // The empty entry is a collider without a Rigidbody2D, shown as body -1 in the trace. With
    // four values and four places this makes 64 cases.
    const std::optional<RigidbodyType2D> kinds[] = {std::nullopt, Static, Kinematic, Dynamic};
    // 1e30 is finite, so a check for NaN and infinity alone would let it through; it has to be
    // refused for its size.
    for (float bad : {NaN, Inf, -Inf, 1e30f})
        for (Where where : {Where::PositionX, Where::PositionY, Where::RotationZ, Where::ScaleX})
            for (const auto& kind : kinds) {
                SCOPED_TRACE(::testing::Message() << "value " << bad << ", where " << int(where) << ", body "
                                                  << (kind ? int(*kind) : -1));
                lines.clear();
                auto* go = GameObject::create("Bad");
                Transform& t = go->transform();
                switch (where) {
                    case Where::PositionX: t.setPosition({bad, 0, 0}); break;
                    case Where::PositionY: t.setPosition({0, bad, 0}); break;
                    case Where::RotationZ: t.setEulerAngles({0, 0, bad}); break;
                    case Where::ScaleX: t.setLocalScale({bad, 1, 1}); break;
                }
                go->addComponent<BoxCollider2D>()->setSize({1, 1});
                if (kind) go->addComponent<Rigidbody2D>()->setBodyType(*kind);
                frames(3);
                int first = refusals("Bad");
                EXPECT_GE(first, 1) << ::testing::PrintToString(lines);
                EXPECT_LE(first, 2) << ::testing::PrintToString(lines);  // the body's pose and the shape
                frames(5);
                EXPECT_EQ(refusals("Bad"), first) << "one line per bad spell, not one per step";
                // Good again: the box is back where the transform now says.
                t.setPosition({30, 0, 0});
                // Resetting all three covers whichever one was bad. No frame runs before the ray,
                // so the query itself must see the new transform.
                t.setEulerAngles({0, 0, 0});
                t.setLocalScale({1, 1, 1});
                EXPECT_EQ(hitBelow({30, 0}), "Bad");
                // A box left at (30, 0) would answer the next case's ray with the same name, so it
                // is destroyed and a frame is run.
                destroy(go);
                frames(1);
            }
}

TEST_F(BadNumbers, ABodysSettersRefuseWhatBox2DCannotTake) {
    // A kinematic body takes no gravity, so its path depends on the velocity alone and the last
    // check can predict it.
    auto* go = box("Unit", {1, 2}, {1, 1}, 0, false, &Kinematic);
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    frames(1);
    Vec2 at = rb->position();
    for (float bad : {NaN, Inf, -Inf}) {
        lines.clear();
        rb->setVelocity({bad, 0});
        rb->setAngularVelocity(bad);
        rb->setGravityScale(bad);
        rb->setMass(bad);
        // x is a good number here, yet the position check below expects the old x too: a vector is
        // taken whole or not at all.
        rb->setPosition({0, bad});
        rb->setRotation(bad);
        Physics2D::setGravity({bad, -9.81f});
        // One line for each of the six setters called on the body; gravity belongs to no object
        // and has its own line.
        EXPECT_EQ(refusals("Unit"), 6) << ::testing::PrintToString(lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "physics: gravity is not a usable number, refused"), 1);
        EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
        EXPECT_EQ(rb->position(), at);
        EXPECT_EQ(rb->rotation(), 0.0f);
        EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    }
    frames(10);
    // Ten steps of 0.02 s at velocity 1 give 0.2 to the right.
    EXPECT_NEAR(rb->position().x, at.x + 10 * Time::FixedStep, 1e-3f) << "the body still moves as it did";
}

TEST_F(BadNumbers, ABadSizeLeavesNoShapeUntilItIsGood) {
    auto* go = box("Wall", {4, 0}, {1, 1}, 0, false, &Static);
    auto* c = go->getComponent<BoxCollider2D>();
    frames(1);
    ASSERT_TRUE(c->inWorld());
    for (Vec2 bad : {Vec2{NaN, 1}, Vec2{1, Inf}, Vec2{-Inf, 1}}) {
        lines.clear();
        c->setSize(bad);
        frames(2);
        EXPECT_FALSE(c->inWorld());
        EXPECT_EQ(hitBelow({4, 0}), "");
        EXPECT_EQ(refusals("Wall"), 1) << ::testing::PrintToString(lines);
        c->setSize({1, 1});
        // The ray finds the wall with no frame in between, and the good size gives the next bad
        // one a shape to remove.
        EXPECT_EQ(hitBelow({4, 0}), "Wall");
    }
}

TEST_F(BadNumbers, AQueryFromABadPlaceFindsNothing) {
    box("Wall", {0, 0}, {1, 1}, 0, false, &Static);
    frames(1);
    auto refused = [&] {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("physics: a query's", 0) == 0 && l.find("is not a usable number, refused") != std::string::npos;
        });
    };
    for (float bad : {NaN, Inf, -Inf}) {
        lines.clear();
        EXPECT_FALSE(Physics2D::raycast({bad, 3}, {0, -1}, 10));
        EXPECT_FALSE(Physics2D::raycast({0, 3}, {0, bad}, 10));
        EXPECT_TRUE(Physics2D::raycastAll({0, bad}, {0, -1}, 10).empty());
        EXPECT_FALSE(Physics2D::boxCast({0, bad}, {1, 1}, 0, {1, 0}, 5));
        EXPECT_FALSE(Physics2D::boxCast({0, 3}, {bad, 1}, 0, {0, -1}, 5));
        EXPECT_FALSE(Physics2D::boxCast({0, 3}, {1, 1}, bad, {0, -1}, 5));
        EXPECT_TRUE(Physics2D::boxCastAll({0, 3}, {1, 1}, 0, {bad, -1}, 5).empty());
        // Each of the seven calls has one bad argument among origin, direction, size and angle,
        // and each logs once.
        EXPECT_EQ(refused(), 7) << ::testing::PrintToString(lines);
    }
    // An endless distance reaches as far as a query goes; a NaN one is refused.
    lines.clear();
    EXPECT_TRUE(Physics2D::raycast({0, 3}, {0, -1}, Inf));
    EXPECT_TRUE(Physics2D::boxCast({0, 3}, {1, 1}, 0, {0, -1}, Inf));
    EXPECT_FALSE(Physics2D::raycast({0, 3}, {0, -1}, NaN));
    EXPECT_FALSE(Physics2D::boxCast({0, 3}, {1, 1}, 0, {0, -1}, NaN));
    EXPECT_EQ(refused(), 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(Physics2D::raycast({0, 3}, {0, -1}, 10).gameObject()->name, "Wall");
}

}  // namespace
