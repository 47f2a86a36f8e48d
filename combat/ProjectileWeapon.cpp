/*
 * Solves low ballistic arcs under gravity and sends out networked projectiles along them. The
 * throws that aim at a target pick a speed factor, an owner binding and a turn flag, then go
 * through throwWith, which checks the range, solves the arc and hands the velocity to launch. The
 * fixed-angle throw works out its own speed but also ends in launch, while ThrowObjectLog only
 * returns a velocity. A target out of reach shows as NaN, from the square root of a negative
 * discriminant, and callers must test for that before using an angle. pos1 and pos2 are shared by
 * all throwers and overwritten by the next call.
 */
#include "combat/ProjectileWeapon.h"

#include <cmath>

#include "combat/RangeWeaponMovement.h"
#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "units/EnemyMovement.h"

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float DEG_TO_RAD = 0.0174532924f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// D of the arc equation for speed squared v2 over (dx, dy).
// At the least speed that reaches a point the discriminant is exactly 0, and float rounding can
// take it just below: within a hair of v^4 it counts as 0, so such a throw is made and not lost.
float discriminant(float g, float v2, float dx, float dy) {
    // The tolerance is relative to v^4, so it works alike for slow and fast throws. With v2 = 100
    // it is 0.1: a d of -0.05 becomes 0, while -1 stays negative and turns into NaN at the square
    // root.
    constexpr float HAIR = 1e-5f;
    float d = v2 * v2 - g * (g * dx * dx + 2 * dy * v2);
    return d < 0 && d > -HAIR * v2 * v2 ? 0.0f : d;
}
}  // namespace

float ProjectileWeapon::gravity2D() { return engine::Physics2D::gravity().length(); }

float ProjectileWeapon::gravity3D() { return engine::Physics2D::gravity3D().length(); }

void ProjectileWeapon::setDebugLine(Vec3 muzzle, float range) {
    pos1 = muzzle;
    pos2 = muzzle + Vec3{range, 0, 0};
}

bool ProjectileWeapon::IsInRange(const engine::Transform& weaponSpwanerStartPos, Vec3 hitPos, float range) {
    return IsInRange(weaponSpwanerStartPos.position(), hitPos, range);
}

bool ProjectileWeapon::IsInRange(Vec3 muzzle, Vec3 hitPos, float range) {
    // Even a plain range query moves the shared debug line, so callers that want another line must
    // set it afterwards.
    setDebugLine(muzzle, range);
    float g = gravity2D();
    // A 45-degree throw over level ground travels v2 / g, so g * range is the squared speed that
    // just covers the range. With g = 10 and range 8, v2 is 80: a level target at 8 gives d = 0
    // and is reached, one at 9 gives 6400 - 8100 and is not.
    float v2 = g * range / 0.99999994f;
    float dx = hitPos.x - muzzle.x, dy = hitPos.y - muzzle.y;
    float d = discriminant(g, v2, dx, dy);
    // The sign of range needs its own test: v2 is squared in the discriminant, so a negative range
    // could otherwise pass as reachable.
    return range >= 0 && !std::isnan(std::atan2(v2 - std::sqrt(d), g * dx));
}

Vec3 ProjectileWeapon::calculateMinimumVelocityAndAngle(Vec3 start, Vec3 end) {
    return calculateMinimumVelocityAndAngle(start, end, gravity3D());
}

Vec3 ProjectileWeapon::calculateMinimumVelocityAndAngle(Vec3 start, Vec3 end, float magnitude) {
    float l = Vec3::distance(start, end);
    float h = start.y - end.y;
    // l already contains the height, and h adds it again, so a target off the level gets a bit
    // more than the least speed. From (0, 0) to (3, 4) under gravity 10, v2 is about 104, where 90
    // would just do. If start and end coincide, theta is 0 / 0 and the result is NaN, which
    // launchVelocity turns into no throw.
    float v2 = magnitude * (std::sqrt(l * l + h * h) - h);
    float v = std::sqrt(v2);
    float theta = std::atan(v2 / (l * magnitude)) * RAD_TO_DEG * DEG_TO_RAD;
    float phi = std::atan2(end.z - start.z, end.x - start.x);
    return {v * std::cos(theta) * std::cos(phi), v * std::sin(theta), v * std::cos(theta) * std::sin(phi)};
}

std::optional<Vec2> ProjectileWeapon::launchVelocity(Vec3 muzzle, Vec3 hitPos, float k) {
    // The base speed comes from the 3D gravity but the arc below is solved with the 2D one, so the
    // two magnitudes must stay in step. With a stronger 2D gravity, a level throw at k = 1 has no
    // arc.
    float v = k * calculateMinimumVelocityAndAngle(muzzle, hitPos).length();
    float g = gravity2D();
    float v2 = v * v;
    float dx = hitPos.x - muzzle.x, dy = hitPos.y - muzzle.y;
    // Subtracting the root picks the lower of the two arcs; adding it would give the high one. For
    // a level target 10 away with g = 10 and k = 1.5, v is 15, the root about 201.6 and the angle
    // about 13 degrees; at k = 1 it is 45. A target to the left makes dx negative, so the angle
    // passes 90 degrees and the x velocity turns negative without a special case.
    float a = std::atan2(v2 - std::sqrt(discriminant(g, v2, dx, dy)), g * dx);
    if (std::isnan(a)) return std::nullopt;
    return Vec2{v * std::cos(a), v * std::sin(a)};
}

std::optional<float> ProjectileWeapon::grownRange(Vec3 muzzle, Vec3 hitPos, float range) {
    // Written as !(range > 0) so that NaN is refused too. Zero must go as well, since multiplying
    // it never makes it grow.
    if (!(range > 0) || !std::isfinite(range) || !finite(muzzle) || !finite(hitPos)) return std::nullopt;
    for (int i = 0; i < MAX_RANGE_GROWTH_STEPS; ++i) {
        // The range is tested before it grows, so one that already reaches comes back unchanged. A
        // range of 8 for a level target at 9 goes 8.4, 8.82, 9.26 and stops there.
        if (IsInRange(muzzle, hitPos, range)) return range;
        range *= RANGE_GROWTH;
    }
    return std::nullopt;
}

engine::ValueArray ProjectileWeapon::getData(const engine::ValueArray& data, float fourceX, float fourceY) {
    engine::ValueArray out(4);
    // Velocity must sit at entries 2 and 3 whatever the caller passed, because
    // ProjectileLaunchData::read looks for it there. A single entry is kept as the angle, and
    // entries past the second are not carried over.
    if (data.size() < 2) {
        out[0] = data.empty() ? engine::Value(int32_t(0)) : data[0];
        out[1] = int32_t(0);
    } else {
        out[0] = data[0];
        out[1] = data[1];
    }
    // These stay floats: the reader accepts no other kind for the velocity.
    out[2] = fourceX;
    out[3] = fourceY;
    return out;
}

float ProjectileWeapon::speedFactorOf(const engine::Transform& weaponSpwaner) {
    auto* unit = weaponSpwaner.gameObject()->getComponentInParent<EnemyMovement>();
    // A spawner with no EnemyMovement above it gets the ordinary factor.
    return unit && unit->enemyType == EnemyType::BOMBER_DWARF ? SPEED_FACTOR_BOMBER_DWARF : SPEED_FACTOR;
}

engine::GameObject* ProjectileWeapon::ThrowObject(engine::Transform& weaponSpwaner, Vec3 hitPos,
                                                  const std::string& nameOfweapon, const engine::ValueArray& data,
                                                  float range, PhotonSuperclass* parant, PlayerProperties* properties,
                                                  bool isHero) {
    // The binding decides which owner setter the projectile receives, and with it how
    // RangeWeaponMovement later judges its expiry.
    Throw how{speedFactorOf(weaponSpwaner), isHero ? Binding::Hero : Binding::Owner, true};
    return throwWith(how, weaponSpwaner, hitPos, nameOfweapon, data, range, parant, properties);
}

engine::GameObject* ProjectileWeapon::ThrowObjectSparkyCatapult(engine::Transform& weaponSpwaner, Vec3 hitPos,
                                                                const std::string& nameOfweapon,
                                                                const engine::ValueArray& data, float range,
                                                                PhotonSuperclass* parant,
                                                                PlayerProperties* properties) {
    // The turn flag is false, so launch leaves the projectile in the rotation it was created with.
    return throwWith({SPEED_FACTOR, Binding::Owner, false}, weaponSpwaner, hitPos, nameOfweapon, data, range, parant,
                     properties);
}

engine::GameObject* ProjectileWeapon::ThrowObjectMoreSpeed(engine::Transform& weaponSpwaner, Vec3 hitPos,
                                                           const std::string& nameOfweapon,
                                                           const engine::ValueArray& data, float range,
                                                           PhotonSuperclass* parant, PlayerProperties* properties,
                                                           float moreSpeed) {
    // moreSpeed replaces the usual factor and is not added to it. Below 1 a level target cannot be
    // reached and the result is null.
    return throwWith({moreSpeed, Binding::Owner, true}, weaponSpwaner, hitPos, nameOfweapon, data, range, parant,
                     properties);
}

engine::GameObject* ProjectileWeapon::ThrowObjectBlow(engine::Transform& weaponSpwaner, Vec3 hitPos,
                                                      const std::string& nameOfweapon, const engine::ValueArray& data,
                                                      float range, PhotonSuperclass* parant,
                                                      PlayerProperties* properties) {
    // At factor 1 a level target lies exactly at the limit of reach, so this throw depends on the
    // rounding tolerance in discriminant.
    return throwWith({SPEED_FACTOR_BLOW, Binding::Owner, true}, weaponSpwaner, hitPos, nameOfweapon, data, range,
                     parant, properties);
}

engine::GameObject* ProjectileWeapon::throwWith(const Throw& how, engine::Transform& weaponSpwaner, Vec3 hitPos,
                                                const std::string& nameOfweapon, const engine::ValueArray& data,
                                                float range, PhotonSuperclass* parant, PlayerProperties* properties) {
    Vec3 muzzle = weaponSpwaner.position();
    // The grown range only decides whether to throw and how long the debug line is. The speed
    // comes from the distance to the target, so a longer range does not throw harder.
    std::optional<float> grown = grownRange(muzzle, hitPos, range);
    if (!grown) {
        GloalConstants::Log("no throw: range " + std::to_string(range) + " cannot reach the target");
        return nullptr;
    }
    setDebugLine(muzzle, *grown);
    std::optional<Vec2> v = launchVelocity(muzzle, hitPos, how.k);
    if (!v) return nullptr;
    return launch(how, muzzle, *v, nameOfweapon, data, parant, properties);
}

engine::GameObject* ProjectileWeapon::ThrowObjectLongBowoman(engine::Transform& weaponSpwaner, Vec3 hitPos,
                                                             const std::string& nameOfweapon,
                                                             const engine::ValueArray& data, float range,
                                                             PhotonSuperclass* parant, PlayerProperties* properties,
                                                             float fixedAngle, Vec3 posStart) {
    Vec3 muzzle = weaponSpwaner.position();
    std::optional<float> grown = grownRange(muzzle, hitPos, range);
    if (!grown) return nullptr;
    float theta = fixedAngle * DEG_TO_RAD;
    float g = gravity2D();
    // Solves reach = v2 * 2 * cos * sin / g for v, then adds 2 percent, which carries about 4
    // percent further on level ground. At 45 degrees with g = 10 and a grown range of 9, v is
    // about 9.68. An angle such as -45 or 135 makes the product negative and v NaN, which the
    // check below catches.
    float v = std::sqrt(g * *grown / (2 * std::cos(theta) * std::sin(theta))) * 1.02f;
    float dx = hitPos.x - muzzle.x, dy = hitPos.y - muzzle.y;
    float v2 = v * v;
    // Only asks whether some arc at this speed reaches the target. The computed angle is discarded
    // and the shot leaves at fixedAngle.
    if (std::isnan(std::atan2(v2 - std::sqrt(discriminant(g, v2, dx, dy)), g * dx))) return nullptr;
    // Must follow grownRange, whose range tests write the muzzle into pos1.
    pos1 = posStart;
    return launch({1, Binding::None, true}, muzzle, {v * std::cos(theta), v * std::sin(theta)}, nameOfweapon, data,
                  parant, properties);
}

Vec2 ProjectileWeapon::ThrowObjectLog(const engine::Transform& weaponSpwaner, Vec3 hitPos, float range) {
    Vec3 muzzle = weaponSpwaner.position();
    // A failed growth costs only the debug line here, because the velocity does not depend on the
    // range.
    if (std::optional<float> grown = grownRange(muzzle, hitPos, range)) setDebugLine(muzzle, *grown);
    std::optional<Vec2> v = launchVelocity(muzzle, hitPos, SPEED_FACTOR);
    return v ? Vec2{v->x, 0} : Vec2{};
}

engine::GameObject* ProjectileWeapon::launch(const Throw& how, Vec3 muzzle, Vec2 velocity,
                                             const std::string& nameOfweapon, const engine::ValueArray& data,
                                             PhotonSuperclass* parant, PlayerProperties* properties) {
    // The velocity travels in the instantiation data for the receiving side and is also set on the
    // local body below; both must be the same value for the copies to fly alike.
    engine::GameObject* go = NetworkObjects::Instantiate(nameOfweapon, muzzle, {}, getData(data, velocity.x, velocity.y));
    if (!go) return nullptr;
    if (parant) SceneResync::Spwan(parant, go);
    auto* weapon = go->getComponent<RangeWeaponMovement>();
    if (!weapon) engine::log::warning("thrown template " + nameOfweapon + " has no projectile component");
    // Binding comes after creation at the muzzle, since both setters record the projectile's
    // current position as the start of its flight.
    if (weapon && how.binding == Binding::Hero) weapon->SetOwnerHeroProperties(properties);
    if (weapon && how.binding == Binding::Owner) weapon->SetOwnerProperties(properties);
    auto* body = go->getComponent<engine::Rigidbody2D>();
    if (body) body->setVelocity(velocity);
    if (how.turn) {
        // Reads the velocity back from the body, so the nose follows what the body really holds;
        // without a body the computed launch velocity serves.
        Vec2 v = body ? body->velocity() : velocity;
        go->transform().setEulerAngles({0, 0, std::atan2(v.y, v.x) * RAD_TO_DEG});
    }
    return go;
}
