/*
 * Drives a unit that rolls and strikes at the same time. The physics step moves it or ends it at a
 * building or hero, while a coroutine strikes at a steady interval until the distance is covered
 * and then hands over to the subclass's ending. The two share the start position, the attack flags
 * and the list of victims already struck.
 */
#include "units/RollingUnit.h"

#include <algorithm>

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

void RollingUnit::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("fixDistanceTravel", fixDistanceTravel);
}

void RollingUnit::fixedUpdate() {
    if (TearDownStep()) return;
    if (isHeld()) {
        if (checksWinWhileHeld()) CheckWinState();
        return;
    }
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    // Online, only the owner's copy moves the roller, unless the opponent has gone; then the
    // remaining client takes over.
    if ((!isMineUpdated() && opponentConnected()) || isAttacking) return;
    rollStep(targetLayer(), directionToAttack.x);
}

void RollingUnit::FixedUpdateOfflineMode() {
    if (isAttacking) return;
    // Offline the two sides roll opposite ways: with a direction of 1 an ally moves by 1 and an
    // enemy by -1.
    rollStep(offlineTargetLayer(), isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x);
}

void RollingUnit::rollStep(int layer, float sign) {
    if (towerProperties.enableAttackBehaviour && !isMillieAttack) {
        auto hit = engine::Physics2D::raycast(posiitonToCehck().xy(), directionToAttack.xy(), attacksight,
                                              CombatRules::maskOf(layer));
        // Ordinary units on the ray do not stop the roll; they are left to the strikes.
        if (hit && isBuildingOrHero(hit.gameObject())) {
            hitPoint = {hit.point.x, hit.point.y, 0};
            reduceHealthRPC(0);
            return;
        }
    }
    WalkStep(sign, false);
}

void RollingUnit::startRoll() {
    // Two coroutines at once would strike twice per interval and end the roll twice.
    if (roll_) stopCoroutine(roll_);
    posDefault = position();
    roll_ = startCoroutine(WaitTimeToDistry());
}

engine::Coroutine RollingUnit::WaitTimeToDistry() {
    // The distance is tested once per interval, so a roll can run past its limit by up to 0.2
    // seconds of travel. The first strike falls at distance zero, with no wait.
    while ((position() - posDefault).length() <= fixDistanceTravel) {
        // Raised again before every strike, because the strike clears it and would otherwise work
        // only once.
        checkAttackImplDuplicacy = true;
        AttackImpl();
        co_await engine::WaitForSeconds(STRIKE_INTERVAL);
    }
    endRoll();
}

void RollingUnit::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (!offline() && !isMineUpdated() && opponentConnected()) return;  // only the owner strikes
    int layer = targetLayer();
    if (!isMillieAttack) {
        OldLaunchStep();
        return;
    }
    if (!isAreaDamage) {
        // Without area damage the first body that accepts the strike ends the search; bodies that
        // refuse it are passed over.
        for (const auto& hit : MeleeBoxCastAll(layer))
            if (StrikeBody(hit.gameObject(), millieDamage)) break;
        return;
    }
    for (const auto& hit : MeleeBoxCastAll(layer)) {
        auto* victim = hit.gameObject()->getComponent<PlayerProperties>();
        if (!victim) continue;
        // Boxes 0.2 seconds apart can overlap, so a victim already on the list is skipped instead
        // of being hurt again.
        bool struck = std::any_of(damageDoneObjectList.begin(), damageDoneObjectList.end(),
                                  [victim](const engine::Ref<PlayerProperties>& r) { return r.get() == victim; });
        if (struck) continue;
        // Recorded before the strike, so the entry stands whatever the subclass does to the
        // victim.
        damageDoneObjectList.push_back(victim);
        strikeVictim(*victim);
    }
}

std::vector<std::string> RollingUnit::templateProblems() {
    std::vector<std::string> out = EnemyMovement::templateProblems();
    requireTemplate(out, nameOfweapon.name);  // the log's end effect, the barrel's soldier
    return out;
}
