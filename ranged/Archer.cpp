/*
 * Sends each attack either to the base class or, offline, to a shot of its own that survives a
 * failure.
 */
#include "ranged/Archer.h"

#include <exception>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

KR_COMPONENT(Archer);

Archer::Archer()
    : AimingUnit({.bone = "Crosshair", .localSkin = "Blue", .otherSkin = "Red", .threshold = 0, .fixedHeight = 3.8f,
                  .rampStart = 0.5f, .rampEnd = 3.8f, .rampOffset = 2}) {}

void Archer::AttackImpl() {
    // The flag is cleared before the shot, so a repeated call finds it down and takes the base
    // path.
    if (checkAttackImplDuplicacy && offline()) {
        checkAttackImplDuplicacy = false;
        AttackImplOffLine();
        return;
    }
    AimingUnit::AttackImpl();
}

void Archer::AttackImplOffLine() {
    try {
        shoot(false);
    } catch (const std::exception& e) {
        engine::log::error(std::string("======Exception :- ") + e.what());
    }
    // Outside the try block, so the archer still goes when its shot threw.
    if (dieAfterAttack) startCoroutine(Distroy());
}
