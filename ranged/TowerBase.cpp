/*
 * Runs a tower's physics step: smoothing, spawn and decay, then a search that either starts an
 * attack or leaves the tower idle or walking. A successful search stores hitPoint, raises
 * isAttacking and starts the Attack coroutine, and the derived tower's attack later reads the
 * point through markAim. Online and offline share the same step and differ in the target layer and
 * in whether a hit must carry a target tag. Hits are shown separately, through EffectParts.
 */
#include "ranged/TowerBase.h"

#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "net/UtilSingleton.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/tween/Tweens.h"

using engine::Vec2;
using engine::Vec3;

void TowerBase::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("tmpObj", tmpObj);
    f("dustEffect", dustEffect);
    f("objDistroy", objDistroy);
}

void TowerBase::startTower() {
    if (dustEffect) dustEffect->setActive(false);
    if (objDistroy) objDistroy->setActive(false);
    // Bot matches keep the template's health, as online battles do; the level table serves
    // campaign battles only.
    if (!offline() || botMatch()) return;
    int h = OfflineLevels::GetHealthHeroTowerCasel(MenuChallenges::levelCurrentSelected)[rules_.levelHealthEntry];
    // An entry of -1 means the level sets no health. Otherwise both values change together, so the
    // tower starts full.
    if (h != -1 && properties) properties->health = properties->maxHealth = static_cast<float>(h);
}

void TowerBase::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    towerStep(true);
}

void TowerBase::FixedUpdateOfflineMode() { towerStep(false); }

void TowerBase::towerStep(bool online) {
    bool local = isMineUpdated();
    SmoothingStep();
    // The copy of the other client's tower keeps its spawn log to itself.
    SpawnAndDecayStep(online && local);
    // A connected opponent runs its own tower, so its copy does not search here. Once that
    // opponent is gone, this client takes the search over.
    if (isAttacking || (online && !local && opponentConnected())) return;
    // A true answer means found has already started the attack, so the idle or walk state must not
    // be set after it.
    if (towerProperties.enableAttackBehaviour && towerSearch(online ? targetLayer() : offlineTargetLayer(), !online))
        return;
    if (towerProperties.stopMovement)
        setState(getRunState(), false);
    else
        WalkStep(directionToAttack.x, false);  // toward larger x, on either side
}

// Prefers the box on the hit object, and falls back on the collider that was actually hit when
// there is none.
engine::Bounds2D TowerBase::hitBounds(const engine::RaycastHit2D& hit) {
    engine::GameObject* go = hit.gameObject();
    auto* box = go ? go->getComponent<engine::BoxCollider2D>() : nullptr;
    return box ? box->bounds() : hit.collider->bounds();
}

// Tries the shapes in a fixed order. A melee tower uses its box and nothing else; the others try
// the air box first, if they have one, and fall through to a ray when it finds no valid target.
bool TowerBase::towerSearch(int layer, bool tagged) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    auto counts = [&](const engine::RaycastHit2D& hit, bool needsTag) {
        return hit && (!needsTag || CombatRules::isTarget(hit.gameObject()));
    };
    auto centreOf = [&](const engine::RaycastHit2D& hit) {
        Vec2 c = hitBounds(hit).center;
        return Vec3{c.x, c.y, 0};
    };
    if (isMillieAttack) {
        // The cast distance is 0, so this tests what overlaps the box where it stands, not what
        // lies along dir.
        auto hit = engine::Physics2D::boxCast(getCollisionBoxPosition().xy(), milliBoxColliderSize.xy(), 0, dir, 0, mask);
        if (!counts(hit, tagged && rules_.offlineMeleeTagged)) return false;
        found({hit.point.x, hit.point.y, 0});
        return true;
    }
    if (isShootArialEnemy) {
        auto hit = engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(), arialCollsionSize.xy(), 0,
                                              dir, 0, mask);
        if (counts(hit, tagged)) {
            engine::Bounds2D b = hitBounds(hit);
            if (!tagged && rules_.aerialLog) GloalConstants::Log(rules_.aerialLog);
            // For a box centred at (3, 3) with extents (1, 0.5), the top-left aim is (2, 3.5) and
            // the centre aim (3, 3).
            found(rules_.aerialAimTopLeft ? Vec3{b.min().x, b.center.y + b.extents.y, 0} : Vec3{b.center.x, b.center.y, 0});
            return true;
        }
    }
    // A flying attacker casts from its ground check point with its own ground range; the others
    // cast from posiitonToCehck with attacksight.
    auto hit = !isArialEnemy ? engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask)
                             : engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir,
                                                          groundAttackRange, mask);
    if (!counts(hit, tagged)) return false;
    found(centreOf(hit));
    return true;
}

void TowerBase::found(Vec3 aim) {
    hitPoint = aim;
    // Raised before the coroutine starts, so the next physics step cannot begin a second attack.
    isAttacking = true;
    startCoroutine(Attack(rageScaled(delayBeforeAttack)));
}

Vec3 TowerBase::posiitonToCehck() {
    return topOfCollider();
}

// Without a marker the hit point itself is the answer, so callers need no test.
Vec3 TowerBase::markAim() {
    if (!tmpObj) return hitPoint;
    tmpObj->transform().setPosition(hitPoint);
    return tmpObj->transform().position();
}

// Falls back from the given muzzle to weaponSpwaner, then to the tower's own transform, so the
// reference is valid even with no muzzle set.
engine::Transform& TowerBase::muzzleOr(const engine::Ref<engine::GameObject>& muzzle) {
    if (muzzle) return muzzle->transform();
    return weaponSpwaner ? weaponSpwaner->transform() : transform();
}

void TowerBase::EffectParts(bool enable) {
    engine::Skeleton* sk = skeleton();
    if (!sk) return;
    if (!enable) {
        UtilSingleton* hub = UtilSingleton::refrence;
        // Slowness wins over rage: at speed 0.5 with a rage counter of 2 the tower takes the
        // freeze colour. Each tint has a default for when the hub is absent.
        if (animSpeed() < 1)
            tint(hub ? hub->FREEZ_COLOR : UtilSingleton::DEFAULT_FREEZ_COLOR);
        else if (counterRage > 0)
            tint(hub ? hub->PINK_COLOR : UtilSingleton::DEFAULT_PINK_COLOR);
        else
            tint(engine::Color::white());
        return;
    }
    // A hit puffs dust and shakes the tower, stunned or not; it never tints red.
    if (isDustEffectPlay) return;
    isDustEffectPlay = true;
    startCoroutine(DustEffect());
    engine::Tweens::shakeScale(gameObject(), SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true);
}

engine::Coroutine TowerBase::DustEffect() {
    if (dustEffect) dustEffect->setActive(true);
    co_await engine::WaitForSeconds(WAIT_TIME_DUST);
    isDustEffectPlay = false;
    if (dustEffect) dustEffect->setActive(false);
}

void TowerBase::SetDistroyActive() {
    if (GloalConstants::IS_FTUE_ON && !isMineUpdated() && objDistroy) objDistroy->setActive(true);
}
