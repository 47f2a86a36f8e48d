#pragma once
// The one ballistic launcher every thrown or shot projectile leaves through. It works out a launch
// velocity on the low arc through the target, creates the projectile through the room service so
// both devices fly it, binds it to its thrower and gives it that velocity. Everything is class-wide.
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

class PhotonSuperclass;
class PlayerProperties;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ProjectileWeapon {
public:
    // Speed factors over the least launch speed.
    static constexpr float SPEED_FACTOR = 1.5f;
    static constexpr float SPEED_FACTOR_BOMBER_DWARF = 1.0f;
    static constexpr float SPEED_FACTOR_BLOW = 1.0f;
    static constexpr float RANGE_GROWTH = 1.05f;
    // The growth loop only feeds the debug line; a bound keeps a bad range from hanging the game.
    static constexpr int MAX_RANGE_GROWTH_STEPS = 200;

    // Debug line of the last throw: from the muzzle to the muzzle moved right by the (grown) range.
    static inline engine::Vec3 pos1;
    static inline engine::Vec3 pos2;

    // Whether a shot at the speed of a 45-degree throw over `range` reaches the target.
    static bool IsInRange(const engine::Transform& weaponSpwanerStartPos, engine::Vec3 hitPos, float range);
    static bool IsInRange(engine::Vec3 muzzle, engine::Vec3 hitPos, float range);
    // The base speed (only its magnitude is used); the height difference counts twice.
    static engine::Vec3 calculateMinimumVelocityAndAngle(engine::Vec3 start, engine::Vec3 end);
    static engine::Vec3 calculateMinimumVelocityAndAngle(engine::Vec3 start, engine::Vec3 end, float magnitude);
    // The launch velocity at k times the base speed on the low arc, or none when no arc reaches.
    static std::optional<engine::Vec2> launchVelocity(engine::Vec3 muzzle, engine::Vec3 hitPos, float k);
    // The range grown by 1.05 until the target is in range; none for a range or point that no growth
    // can serve (not positive, not finite), or when the bound is reached first.
    static std::optional<float> grownRange(engine::Vec3 muzzle, engine::Vec3 hitPos, float range);
    // The four-entry launch data: the caller's first two entries (padded with int 0) and the velocity.
    static engine::ValueArray getData(const engine::ValueArray& data, float fourceX, float fourceY);

    static engine::GameObject* ThrowObject(engine::Transform& weaponSpwaner, engine::Vec3 hitPos,
                                           const std::string& nameOfweapon, const engine::ValueArray& data,
                                           float range, PhotonSuperclass* parant, PlayerProperties* properties,
                                           bool isHero);
    static engine::GameObject* ThrowObjectSparkyCatapult(engine::Transform& weaponSpwaner, engine::Vec3 hitPos,
                                                         const std::string& nameOfweapon,
                                                         const engine::ValueArray& data, float range,
                                                         PhotonSuperclass* parant, PlayerProperties* properties);
    static engine::GameObject* ThrowObjectMoreSpeed(engine::Transform& weaponSpwaner, engine::Vec3 hitPos,
                                                    const std::string& nameOfweapon, const engine::ValueArray& data,
                                                    float range, PhotonSuperclass* parant,
                                                    PlayerProperties* properties, float moreSpeed);
    static engine::GameObject* ThrowObjectBlow(engine::Transform& weaponSpwaner, engine::Vec3 hitPos,
                                               const std::string& nameOfweapon, const engine::ValueArray& data,
                                               float range, PhotonSuperclass* parant, PlayerProperties* properties);
    // A fixed-angle throw (degrees) at the speed for the grown range, bound to no owner.
    static engine::GameObject* ThrowObjectLongBowoman(engine::Transform& weaponSpwaner, engine::Vec3 hitPos,
                                                      const std::string& nameOfweapon,
                                                      const engine::ValueArray& data, float range,
                                                      PhotonSuperclass* parant, PlayerProperties* properties,
                                                      float fixedAngle, engine::Vec3 posStart);
    // The horizontal part of the catapult's launch; creates nothing.
    static engine::Vec2 ThrowObjectLog(const engine::Transform& weaponSpwaner, engine::Vec3 hitPos, float range);

    // The two gravity magnitudes, read on every call.
    static float gravity2D();
    static float gravity3D();

private:
    enum class Binding { Owner, Hero, None };
    struct Throw {
        float k;
        Binding binding;
        bool turn;
    };
    static engine::GameObject* throwWith(const Throw& how, engine::Transform& weaponSpwaner, engine::Vec3 hitPos,
                                         const std::string& nameOfweapon, const engine::ValueArray& data,
                                         float range, PhotonSuperclass* parant, PlayerProperties* properties);
    // Creates, registers, binds, launches and turns the projectile; none when it cannot be created.
    static engine::GameObject* launch(const Throw& how, engine::Vec3 muzzle, engine::Vec2 velocity,
                                      const std::string& nameOfweapon, const engine::ValueArray& data,
                                      PhotonSuperclass* parant, PlayerProperties* properties);
    static void setDebugLine(engine::Vec3 muzzle, float range);
    static float speedFactorOf(const engine::Transform& weaponSpwaner);
};
