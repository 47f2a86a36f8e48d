/*
 * Throws the hero's arrow: it takes the angle from the sight point to the target, picks a muzzle
 * by the target's height, has ProjectileWeapon create the arrow and then sets the angle on it.
 */
#include "combat/HeroArrow.h"

#include <cmath>

#include "combat/ProjectileWeapon.h"
#include "combat/RangeWeaponMovement.h"
#include "net/UtilSingleton.h"
#include "platform/engine/GameObject.h"

engine::GameObject* HeroArrow::Shoot(PhotonSuperclass& hero, PlayerProperties& properties, engine::Vec3 positionToCheck,
                                     engine::Vec3 hitPosition, engine::Transform& rangeWeaponSpwanObject,
                                     engine::Transform& rangeWeaponSpwanObjectUp, float heroSight) {
    float angle = UtilSingleton::getAngle(positionToCheck, hitPosition);
    // A target at y -0.5 uses the low muzzle, one at 0 the upper.
    engine::Transform& muzzle = hitPosition.y < 0 ? rangeWeaponSpwanObject : rangeWeaponSpwanObjectUp;
    engine::GameObject* arrow = ProjectileWeapon::ThrowObject(muzzle, hitPosition, WEAPON_TEMPLATE, {angle},
                                                              std::fabs(heroSight), &hero, &properties, true);
    if (arrow)
        if (auto* weapon = arrow->getComponent<RangeWeaponMovement>()) weapon->setAngle(angle);
    return arrow;
}
