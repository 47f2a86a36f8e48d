#pragma once
// The hero's arrow: thrown on its arrow clip's event at the point its attack choice aimed at.
#include "platform/engine/Math.h"

class PhotonSuperclass;
class PlayerProperties;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HeroArrow {
public:
    static constexpr const char* WEAPON_TEMPLATE = "WeaponArrowHero";

    // Throws from the low muzzle at targets below 0, else from the upper one, aimed from the hero's
    // sight point; none when the target is out of reach. The caller plays the attack voice.
    static engine::GameObject* Shoot(PhotonSuperclass& hero, PlayerProperties& properties, engine::Vec3 positionToCheck,
                                     engine::Vec3 hitPosition, engine::Transform& rangeWeaponSpwanObject,
                                     engine::Transform& rangeWeaponSpwanObjectUp, float heroSight);
};
