// The launcher's numbers, its bounded range growth, and the launch data it writes and projectiles read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "combat/ProjectileLaunchData.h"
#include "combat/ProjectileWeapon.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/combat/ProjectileFixture.h"
#include "units/EnemyMovement.h"

using engine::Value;
using engine::ValueArray;
using engine::Vec2;
using engine::Vec3;

namespace {

// Every ordered comparison with NaN is false, so a plain test such as range <= 0 would let it
// through. It is fed in below as a range, a target and a velocity.
const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(ProjectileTest, LaunchVelocityTable) {
    struct Row {
        const char* name;
        Vec3 muzzle, target;
        float k, g2, g3;
        // Empty when no arc reaches the target at that speed.
        std::optional<Vec2> velocity;
    };
    // The squared base speed is g3 * (h + sqrt(d * d + h * h)), where d already contains the
    // height h. For 6 right and 1 up that is 9.81 * (1 + sqrt(37 + 1)) = 70.28, so the speed is
    // 1.5 * 8.383 = 12.575.
    const Row rows[] = {
        {"level 10 right, k 1.5", {0, 0}, {10, 0}, 1.5f, 9.81f, 9.81f, Vec2{14.4646f, 3.3910f}},
        {"level 10 right, k 2.2", {0, 0}, {10, 0}, 2.2f, 9.81f, 9.81f, Vec2{21.6721f, 2.2633f}},
        {"level 10 left", {0, 0}, {-10, 0}, 1.5f, 9.81f, 9.81f, Vec2{-14.4646f, 3.3910f}},
        {"6 right, 1 up: the height counts twice", {1, 2}, {7, 3}, 1.5f, 9.81f, 9.81f, Vec2{11.7567f, 4.4627f}},
        {"6 right, 1 down", {0, 0}, {6, -1}, 1.5f, 9.81f, 9.81f, Vec2{10.6300f, 0.9969f}},
        {"weaker 3D gravity, still reaches", {0, 0}, {10, 0}, 1.5f, 9.81f, 5, Vec2{9.1534f, 5.3587f}},
        {"much weaker 3D gravity: no arc", {0, 0}, {10, 0}, 1.5f, 9.81f, 3, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The two gravities play different parts: the 3D one sets the launch speed, the 2D one
        // bends the flight. With 3 against 9.81 the squared speed is 2.25 * 30 = 67.5, less than
        // the 98.1 a level target 10 away needs, so there is no arc.
        engine::Physics2D::setGravity({0, -r.g2});
        engine::Physics2D::setGravity3D({0, -r.g3, 0});
        std::optional<Vec2> v = ProjectileWeapon::launchVelocity(r.muzzle, r.target, r.k);
        ASSERT_EQ(v.has_value(), r.velocity.has_value());
        if (!v) continue;
        EXPECT_NEAR(v->x, r.velocity->x, 2e-3);
        EXPECT_NEAR(v->y, r.velocity->y, 2e-3);
    }
    engine::Physics2D::resetSettings();
    std::optional<Vec2> v = ProjectileWeapon::launchVelocity({0, 0}, {10, 0}, 1.5f);
    ASSERT_TRUE(v);
    // The base speed is sqrt(9.81 * 10) = 9.905, and 1.5 times that is 14.857. The flatter of the
    // two possible arcs is chosen: sin(2a) = 98.1 / 220.7 gives 13.19 degrees, not 76.81.
    EXPECT_NEAR(v->length(), 14.857f, 1e-3);
    EXPECT_NEAR(std::atan2(v->y, v->x) * 57.29578f, 13.19f, 0.01f);
    EXPECT_NEAR(ProjectileWeapon::calculateMinimumVelocityAndAngle({0, 0}, {10, 0}).length(), 9.905f, 1e-3);
    EXPECT_NEAR(std::atan2(ProjectileWeapon::launchVelocity({0, 0}, {10, 0}, 2.2f)->y, 21.672f) * 57.29578f, 5.96f, 0.01f);
    // At the bare base speed a level target sits exactly on the edge of reach: either no arc or the 45-degree one.
    if (auto edge = ProjectileWeapon::launchVelocity({0, 0}, {10, 0}, 1)) { EXPECT_NEAR(edge->x, edge->y, 0.05f); }
}

TEST_F(ProjectileTest, RangeTestUsesTheNearlyOneDivisor) {
    // Range 10 reaches a level target 10 away; 9.9 does not.
    EXPECT_TRUE(ProjectileWeapon::IsInRange(Vec3{0, 0}, {10, 0}, 10));
    EXPECT_FALSE(ProjectileWeapon::IsInRange(Vec3{0, 0}, {10, 0}, 9.9f));
    EXPECT_FALSE(ProjectileWeapon::IsInRange(Vec3{0, 0}, {10, 0}, -1));
    EXPECT_FALSE(ProjectileWeapon::IsInRange(Vec3{0, 0}, {NaN, 0}, 10));
}

TEST_F(ProjectileTest, BadRangesAndTargetsThrowNothingAndNeverHang) {
    auto* archer = thrower<EnemyMovement>("Archer", {0, 0}, true);
    engine::Transform& muzzle = archer->gameObject()->findChild("Muzzle")->transform();
    auto* props = archer->getComponent<PlayerProperties>();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        Vec3 target;
        float range;
    } rows[] = {{"range 0", {5, 0}, 0}, {"range -1", {5, 0}, -1}, {"range NaN", {5, 0}, NaN},
                {"range infinite", {5, 0}, inf}, {"NaN target", {NaN, 0}, 5}, {"infinite target", {inf, 0}, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Growing by a factor cannot help here: 0 stays 0, -1 only moves further down, and NaN
        // never compares as reached. Such input must be turned away before the growth starts, or
        // the loop would have no end.
        EXPECT_FALSE(ProjectileWeapon::grownRange(muzzle.position(), r.target, r.range));
        EXPECT_EQ(ProjectileWeapon::ThrowObject(muzzle, r.target, "archerarrowweapon", {0.0f}, r.range, archer, props,
                                                false),
                  nullptr);
    }
    // A frame is run before the search, so that an object created in spite of the null result
    // would show up.
    frames(1);
    EXPECT_EQ(engine::GameObject::find("archerarrowweapon(Clone)"), nullptr);
}

TEST_F(ProjectileTest, GrowingTheRangeFeedsOnlyTheDebugLine) {
    auto* archer = thrower<EnemyMovement>("Archer", {0, 0}, true);
    engine::Transform& muzzle = archer->gameObject()->findChild("Muzzle")->transform();
    auto* props = archer->getComponent<PlayerProperties>();
    Vec2 velocity[2];
    float reach[2];
    // The first range is far too short and has to grow; the second already reaches the target. The
    // launch velocity must be the same for both.
    float ranges[2] = {0.001f, 10};
    for (int i = 0; i < 2; ++i) {
        auto* go = ProjectileWeapon::ThrowObject(muzzle, {6, 1}, "archerarrowweapon", {12.0f}, ranges[i], archer, props,
                                                 false);
        ASSERT_NE(go, nullptr);
        velocity[i] = go->getComponent<engine::Rigidbody2D>()->velocity();
        // pos1 and pos2 are static and are written by each throw, so the reach is read before the
        // next one.
        reach[i] = ProjectileWeapon::pos2.x - ProjectileWeapon::pos1.x;
        // The projectile is turned along its velocity, not to the 12 degrees passed in the data.
        EXPECT_NEAR(go->transform().eulerAngles().z, std::atan2(velocity[i].y, velocity[i].x) * 57.29578f, 1e-3);
    }
    EXPECT_EQ(velocity[0], velocity[1]);
    EXPECT_TRUE(ProjectileWeapon::IsInRange(Vec3{0, 0}, {6, 1}, reach[0]));
    // The range grows by 5 % at a time and stops at the first value that reaches, so one step less
    // must still fall short.
    EXPECT_FALSE(ProjectileWeapon::IsInRange(Vec3{0, 0}, {6, 1}, reach[0] / 1.05f));
    EXPECT_FLOAT_EQ(reach[1], 10);
}

TEST_F(ProjectileTest, SpeedFactorsByCaller) {
    auto speedOf = [](engine::GameObject* go) { return go->getComponent<engine::Rigidbody2D>()->velocity().length(); };
    auto* archer = thrower<EnemyMovement>("Archer", {0, 0}, true);
    auto* dwarf = thrower<EnemyMovement>("Dwarf", {0, 0}, true);
    // The thrower's type alone takes away the 1.5 factor: the weapon, target and call are the same
    // as the archer's.
    dwarf->enemyType = EnemyType::BOMBER_DWARF;
    auto& aMuzzle = archer->gameObject()->findChild("Muzzle")->transform();
    auto& dMuzzle = dwarf->gameObject()->findChild("Muzzle")->transform();
    auto* props = archer->getComponent<PlayerProperties>();
    Vec3 low{6, -1};  // below the muzzle, so even the bare base speed reaches it
    // About 7.118 with the default gravity, so the factors 1.5 and 2.2 below stand for speeds of
    // about 10.68 and 15.66.
    float base = ProjectileWeapon::calculateMinimumVelocityAndAngle({0, 0}, low).length();
    EXPECT_NEAR(speedOf(ProjectileWeapon::ThrowObject(aMuzzle, low, "archerarrowweapon", {0.f}, 5, archer, props, false)),
                1.5f * base, 1e-3);
    EXPECT_NEAR(speedOf(ProjectileWeapon::ThrowObject(dMuzzle, low, "archerarrowweapon", {0.f}, 5, dwarf, props, false)),
                base, 1e-3);
    EXPECT_NEAR(speedOf(ProjectileWeapon::ThrowObjectMoreSpeed(aMuzzle, low, "archerarrowweapon", {0.f}, 5, archer,
                                                               props, 2.2f)),
                2.2f * base, 1e-3);
    EXPECT_NEAR(speedOf(ProjectileWeapon::ThrowObjectBlow(aMuzzle, low, "archerarrowweapon", {0.f}, 5, archer, props)),
                base, 1e-3);
    auto* stone = ProjectileWeapon::ThrowObjectSparkyCatapult(aMuzzle, low, "archerarrowweapon", {0.f}, 5, archer, props);
    EXPECT_NEAR(speedOf(stone), 1.5f * base, 1e-3);
    EXPECT_EQ(stone->transform().eulerAngles(), (Vec3{}));  // not turned to its flight
}

TEST_F(ProjectileTest, LaunchDataKeepsEntryTypes) {
    using K = Value::Kind;
    struct Row {
        const char* name;
        ValueArray in;
        ValueArray out;
    } rows[] = {
        {"an aim angle", {30.0f}, {30.0f, int32_t(0), 1.5f, 2.5f}},
        {"fixed angle and mirror byte", {-1.0f, uint8_t(1)}, {-1.0f, uint8_t(1), 1.5f, 2.5f}},
        {"empty", {}, {int32_t(0), int32_t(0), 1.5f, 2.5f}},
        {"a third entry is dropped", {-1.0f, uint8_t(0), 9.0f}, {-1.0f, uint8_t(0), 1.5f, 2.5f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The result has four entries whatever comes in: the first two are kept, or filled up with
        // int32 zeros, and the velocity goes into the last two.
        ValueArray got = ProjectileWeapon::getData(r.in, 1.5f, 2.5f);
        ASSERT_EQ(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // The kind is checked besides the value, because the reader tells entries apart by
            // type: a velocity stored as int32 is refused.
            EXPECT_EQ(got[i].kind(), r.out[i].kind()) << "entry " << i;
            EXPECT_EQ(got[i], r.out[i]) << "entry " << i;
        }
    }
    EXPECT_EQ(ProjectileWeapon::getData({}, 1, 2)[2].kind(), K::Float);
}

TEST_F(ProjectileTest, LaunchDataReaderAcceptsEveryCreatorsArrays) {
    struct Row {
        const char* name;
        ValueArray data;
        std::optional<float> angle;
        std::optional<uint8_t> mirror;
        std::optional<Vec2> velocity;
    };
    // Each part is judged on its own, so a text angle still leaves the mirror readable. The angle
    // may be a float or an int32 and the mirror a byte or an int32, while the velocity needs two
    // finite floats of a believable size. Spawn data of a unit has a double in second place, so it
    // yields an angle only.
    const Row rows[] = {
        {"the launcher's four entries", {30.0f, int32_t(0), 3.0f, 4.0f}, 30.0f, uint8_t(0), Vec2{3, 4}},
        {"fixed angle, mirrored", {-1.0f, uint8_t(1), 3.0f, 4.0f}, -1.0f, uint8_t(1), Vec2{3, 4}},
        {"a dropped bottle's [0.0]", {0.0f}, 0.0f, std::nullopt, std::nullopt},
        {"the castle breaker's [int 0]", {int32_t(0)}, 0.0f, std::nullopt, std::nullopt},
        {"a unit's spawn data", {0.5f, 12.5, int32_t(3), true}, 0.5f, std::nullopt, std::nullopt},
        {"empty", {}, std::nullopt, std::nullopt, std::nullopt},
        {"a text angle", {std::string("abc"), uint8_t(1)}, std::nullopt, uint8_t(1), std::nullopt},
        {"a NaN velocity is dropped", {1.0f, int32_t(0), NaN, 4.0f}, 1.0f, uint8_t(0), std::nullopt},
        {"an absurd velocity is dropped", {1.0f, int32_t(0), 5000.0f, 4.0f}, 1.0f, uint8_t(0), std::nullopt},
        {"velocity of another type", {1.0f, int32_t(0), int32_t(3), int32_t(4)}, 1.0f, uint8_t(0), std::nullopt},
        {"extra entries ignored", {1.0f, int32_t(0), 3.0f, 4.0f, 7.0f}, 1.0f, uint8_t(0), Vec2{3, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ProjectileLaunchData d = ProjectileLaunchData::read(r.data);
        // The comparison is between optionals, so an entry that is absent must not come back as 0:
        // the bottle's [0.0] gives angle 0 but no mirror.
        EXPECT_EQ(d.angle, r.angle);
        EXPECT_EQ(d.mirror, r.mirror);
        EXPECT_EQ(d.velocity, r.velocity);
    }
}

}  // namespace
