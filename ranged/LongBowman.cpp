/*
 * Turns each impact into a volley: ArrowRealese makes four throws with the same launch data and
 * range, then gives the results to the arrow manager. AttackImpl sends the first offline impact to
 * AttackImplOffLine and leaves the rest to AimingUnit, which reaches the volley through the
 * release() override.
 */
#include "ranged/LongBowman.h"

#include <cmath>
#include <exception>

#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "combat/WeaponLongBowmanArcherArrowForDamage.h"
#include "combat/WeaponLongBowomanArrowManager.h"
#include "combat/WeaponLongBowomanOnlyArrow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

KR_COMPONENT(LongBowman);

using engine::Vec3;

LongBowman::LongBowman()
    : AimingUnit({.bone = "crosshair", .localSkin = "Blue", .otherSkin = "Red", .threshold = 0, .fixedHeight = 4.5f,
                  .rampStart = 1.5f, .rampEnd = 5.5f, .rampOffset = 0.6f, .logsRamp = true}) {}

void LongBowman::fields(engine::Fields& f) {
    AimingUnit::fields(f);
    f.required("hitposss", hitposss);
    f.required("hitposss1", hitposss1);
    f.required("hitposss2", hitposss2);
    f.required("longBowomanArrowManager", longBowomanArrowManager);
}

void LongBowman::AttackImpl() {
    // Online the flag is left as it is for the base impact; a repeated offline call finds it
    // cleared and goes to the base as well.
    if (checkAttackImplDuplicacy && offline()) {
        checkAttackImplDuplicacy = false;
        AttackImplOffLine();
        return;
    }
    AimingUnit::AttackImpl();
}

void LongBowman::AttackImplOffLine() {
    // Offline a die-after-attack long-bowman stays: only the online impact removes it.
    try {
        // An exception from the throw is logged below and goes no further, so it cannot break the
        // caller's step.
        shoot(false);
    } catch (const std::exception& e) {
        engine::log::error(std::string("======Exception :- ") + e.what());
    }
}

Vec3 LongBowman::sideLanding(Vec3 from, float offset, float nearOffset) const {
    Vec3 land{hitPoint.x + offset, hitPoint.y, hitPoint.z};
    // With the target at x 5, the launch point at x 1 on the same height and an offset of -1.5,
    // the landing at 3.5 is only 2.5 away, so a near offset of 1 moves it to 6. The new point is
    // not measured again.
    if (Vec3::distance(from, land) < TOO_CLOSE) land.x = hitPoint.x + nearOffset;
    return land;
}

void LongBowman::ArrowRealese(const engine::ValueArray& launch) {
    float range = std::fabs(attacksight);
    // Mirrors the side arrows: for a unit on the left the second lands 1.5 to the left of the
    // target and the third 1.5 to the right, and the other way round for a unit on the right.
    float side = isImAtLeft ? 1.0f : -1.0f;
    auto fire = [&](engine::GameObject* from, const std::string& templ, Vec3 land) {
        return ProjectileWeapon::ThrowObjectBlow(from->transform(), land, templ, launch, range, this, properties.get());
    };
    auto visual = [](engine::GameObject* go) { return go ? go->getComponent<WeaponLongBowomanOnlyArrow>() : nullptr; };
    engine::GameObject* first = fire(hitposss.get(), nameOfweapon.name, hitPoint);
    // Must keep the first arrow's launch point, landing and range, or the damage would part from
    // the arrow that is seen.
    engine::GameObject* damage = fire(hitposss.get(), DAMAGE_ARROW, hitPoint);
    Vec3 from1 = hitposss1->transform().position();
    Vec3 from2 = hitposss2->transform().position();
    engine::GameObject* second = fire(hitposss1.get(), nameOfweapon.name, sideLanding(from1, -side * SPREAD, side * SPREAD_NEAR_1));
    engine::GameObject* third = fire(hitposss2.get(), nameOfweapon.name, sideLanding(from2, side * SPREAD, side * SPREAD_NEAR_2));
    // A throw the launcher found no arc for leaves its slot empty.
    WeaponLongBowomanOnlyArrow* arrows[3] = {visual(first), visual(second), visual(third)};
    longBowomanArrowManager->AddArrowObject(arrows, 3,
                                            damage ? damage->getComponent<WeaponLongBowmanArcherArrowForDamage>() : nullptr);
}
