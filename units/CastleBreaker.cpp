/*
 * Deals the castle breaker's impact and, with dieAfterAttack set, replaces the unit by a blast.
 * AttackImpl throws, sweeps or strikes one body, then calls releaseBlast, which creates the blast
 * and starts the delayed removal.
 */
#include "units/CastleBreaker.h"

#include "combat/PlayerProperties.h"
#include "combat/RangeWeaponMovement.h"
#include "net/SceneResync.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/RaycastHit2D.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(CastleBreaker);

void CastleBreaker::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "Blue" : "Red");
    setState(getIdolState(), true);
}

void CastleBreaker::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    // Cleared before the owner test, so a copy that deals nothing uses up its impact as well.
    checkAttackImplDuplicacy = false;
    if (!offline() && !isMineUpdated() && opponentConnected()) return;  // only the owner deals hits
    int layer = targetLayer();
    if (!isMillieAttack) {
        OldLaunchStep();
    } else if (isAreaDamage) {
        // An area impact stops at the first body with health and deals nothing.
        for (const auto& hit : MeleeBoxCastAll(layer))
            if (hit.gameObject()->getComponent<PlayerProperties>()) break;
    } else if (auto hit = MeleeBoxCast(layer)) {
        StrikeBody(hit.gameObject(), millieDamage);
    }
    if (dieAfterAttack) releaseBlast();
}

void CastleBreaker::releaseBlast() {
    // The claim covers the blast and the removal together: a second call neither creates another
    // blast nor starts another coroutine.
    if (!tryRelease()) return;
    engine::GameObject* muzzle = weaponSpwaner ? weaponSpwaner.get() : gameObject();
    if (engine::GameObject* blast =
            networkCreate(nameOfweapon.name, muzzle->transform().position(), {}, {engine::Value(int32_t(0))})) {
        SceneResync::Spwan(this, blast);
        if (auto* w = blast->getComponent<RangeWeaponMovement>()) w->SetOwnerProperties(properties.get());
    }
    // Runs even when networkCreate returned null, so the unit still goes after its one impact.
    startCoroutine(destroy());
}

engine::Coroutine CastleBreaker::destroy() {
    if (animator) animator->gameObject()->setActive(false);
    co_await engine::WaitForSeconds(REMOVAL_DELAY);
    networkDestroy();
}

std::vector<std::string> CastleBreaker::templateProblems() {
    std::vector<std::string> out = BuildingAttacker::templateProblems();
    // Throwers are left out because the base has already checked the same name for them, and a
    // missing template would be reported twice.
    if (dieAfterAttack && isMillieAttack) requireTemplate(out, nameOfweapon.name);  // its blast
    return out;
}
