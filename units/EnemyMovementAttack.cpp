// The unit's attack cycle: the wait before the blow, the hit or throw its animation calls for, the rest after.
#include "units/EnemyMovement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "core/GloalConstants.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/Log.h"
#include "platform/physics/RaycastHit2D.h"

using engine::Vec3;

// ---- the attack cycle ---------------------------------------------------------------------------

engine::Coroutine EnemyMovement::Attack(float delayBefore) {
    // The opening wait applies only to a unit that comes straight from its run state; one already
    // standing between blows strikes without it. A positive delayBefore replaces it instead of
    // adding to it: with delayBefore 2 and a first delay of 0.5 the unit idles 2 seconds.
    float first = rageScaled(delay1stAttacke);
    if (delayBefore > 0 || (first > 0 && currentState == getRunState())) {
        setState(getIdolState(), false);
        co_await engine::WaitForSeconds(delayBefore > 0 ? delayBefore : first);
    }
    // Arms one blow before the attack state starts, so an event raised by the new clip finds the
    // flag set. AttackImpl clears it, and a second attack event in the same cycle then does
    // nothing.
    checkAttackImplDuplicacy = true;
    setState(attackStateNow(), false);
}

void EnemyMovement::isAttackAnimOver() {
    float after = rageScaled(delayAfterAttack);
    // Started even when the rest is zero, because attackOver is what clears isAttacking; until
    // then the cycle counts as running.
    startCoroutine(attackOver());
    if (after > 0) setState(getIdolState(), false);
}

engine::Coroutine EnemyMovement::attackOver() {
    co_await engine::WaitForSeconds(rageScaled(delayAfterAttack));
    isAttacking = false;
}

void EnemyMovement::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (offline()) {
        AttackImplOffLine();
        return;
    }
    // With the opponent away this client runs both sides, so copies pass here too and deal their
    // hits.
    if (!isMineUpdated() && opponentConnected()) return;  // only the owner deals hits
    HitStep(targetLayer());
    if (dieAfterAttack) networkDestroy();
}

void EnemyMovement::AttackImplOffLine() {
    // A failing hit is logged and swallowed so that a unit that dies with its attack still reaches
    // its removal below.
    try {
        HitStep(offlineTargetLayer());
    } catch (const std::exception& e) {
        engine::log::error(std::string("======Exception :- ") + e.what());
    }
    if (dieAfterAttack) startCoroutine(Distroy());
}

void EnemyMovement::HitStep(int layer) {
    if (!isMillieAttack) {
        ThrowStep();
        return;
    }
    if (isAreaDamage) {
        // A cast can report one body several times. With millieDamage 5, a body reported twice
        // loses 5, not 10.
        std::vector<engine::GameObject*> struck;
        for (const auto& hit : MeleeBoxCastAll(layer)) {
            engine::GameObject* go = hit.gameObject();
            if (std::find(struck.begin(), struck.end(), go) != struck.end()) continue;  // one hit per body
            struck.push_back(go);
            StrikeBody(go, millieDamage);
        }
    } else if (auto hit = MeleeBoxCast(layer)) {
        StrikeBody(hit.gameObject(), millieDamage);
    }
}

engine::ValueArray EnemyMovement::launchDataFrom(Vec3 from, bool logFlip) const {
    // The data has one value, the aim angle, or two in fixed-angle mode: -1 in the angle's place
    // and the flip byte. A muzzle at x 4 with a target at x 1 gives {-1, 1}.
    if (!enableFixAngleThrow) return {engine::Value(UtilSingleton::getAngle(from, hitPoint))};
    bool flip = from.x > hitPoint.x;
    if (flip && logFlip) GloalConstants::Log("sending instruction to flip");
    return {engine::Value(-1.0f), engine::Value(uint8_t(flip ? 1 : 0))};
}

void EnemyMovement::ThrowStep(engine::GameObject* from, Launcher launcher, bool logFlip) {
    engine::GameObject* muzzle = from ? from : weaponSpwaner ? weaponSpwaner.get() : gameObject();
    Vec3 start = muzzle->transform().position();
    // The sight is negative on a mirrored unit, so its size is the range. The negated test below
    // also stops a range that is not a number.
    float range = std::fabs(attacksight);
    if (!(range > 0) || !std::isfinite(hitPoint.x) || !std::isfinite(hitPoint.y)) {
        engine::log::warning(gameObject()->name + ": no throw with a range of " + Progressbar::floatText(range));
        return;
    }
    engine::ValueArray launch = launchDataFrom(start, logFlip);
    if (launcher) {
        launcher(*this, muzzle->transform(), launch, range);
        return;
    }
    ProjectileWeapon::ThrowObject(muzzle->transform(), hitPoint, nameOfweapon.name, launch, range, this,
                                  properties.get(), false);
}

engine::Coroutine EnemyMovement::Distroy() {
    if (animator) animator->gameObject()->setActive(false);
    co_await engine::WaitForSeconds(1);
    networkDestroy();
}

float EnemyMovement::GetAnagleEnemy(float startAngle, float endAngle, float sight, float diff) {
    // Blends by distance: diff 0 gives endAngle, and the full sight or more gives startAngle. For
    // angles 10 to 50, sight -4 and diff 1, the share is 100 - 25 = 75, so the result is 10 + 0.4
    // * 75 = 40.
    return startAngle + (endAngle - startAngle) / 100 * (100 - std::min(diff / std::fabs(sight) * 100, 100.0f));
}
