// The unit's physics step (hold, smoothing, spawning and decay, target search, walking) and its trigger zones.
#include "units/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include "battle/Progressbar.h"
#include "combat/CombatRules.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "combat/ZoneContactRule.h"
#include "combat/RangeWeaponMovement.h"
#include "core/GloalConstants.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/room/RoomService.h"

using engine::Vec2;
using engine::Vec3;

// ---- the physics step -------------------------------------------------------------------------

bool EnemyMovement::TearDownStep() {
    // Only the side holding the unit sends the destroy, and bot matches are left out. A true
    // result ends the step before the hold check runs.
    if (!(isMineUpdated() && !botMatch() && GloalConstants::DestroyAllGameObjects)) return false;
    networkDestroy();
    return true;
}

// A unit without properties cannot count as frozen, but the three global and spawn flags still
// hold it.
bool EnemyMovement::isHeld() const {
    return (properties && properties->isFreezed) || GloalConstants::isWinLoseOccured || isWaitToSpwan ||
           GloalConstants::IS_PAUSE;
}

// A held unit skips smoothing, spawning, decay, search and walking, so its life and spawn work
// stop for that step. CheckWinState still runs on each held step.
bool EnemyMovement::HoldStep() {
    if (!isHeld()) return false;
    CheckWinState();
    return true;
}

// The order matters: the short circuit keeps a unit just torn down from reaching CheckWinState,
// and a held one from moving or attacking.
void EnemyMovement::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    OnlineStep(true);
}

void EnemyMovement::OnlineStep(bool forceWalkAnim) {
    SmoothingStep();
    SpawnAndDecayStep(true);
    // Smoothing, spawning and decay have run for both sides by now. Searching and walking belong
    // to the owner's device while the opponent is connected; once the opponent is gone, this
    // device does them for the copy too.
    if ((!isMineUpdated() && opponentConnected()) || isAttacking) return;
    // A found target ends the step before WalkStep, so the unit stands still from the very step in
    // which its attack begins.
    if (towerProperties.enableAttackBehaviour && SearchStep(targetLayer())) return;
    WalkStep(directionToAttack.x, forceWalkAnim);
}

// Same order as OnlineStep, but with no ownership check, since this device runs both sides. The
// animator is written only when the state changes.
void EnemyMovement::FixedUpdateOfflineMode() {
    SmoothingStep();
    SpawnAndDecayStep(false);
    if (isAttacking) return;
    if (towerProperties.enableAttackBehaviour && SearchStep(offlineTargetLayer())) return;
    // The computer side keeps direction (1, 0, 0) and walks toward smaller x.
    WalkStep(isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x, false);
}

void EnemyMovement::SmoothingStep() {
    // Only a connected opponent's unit is smoothed. A unit simulated here moves through WalkStep,
    // and smoothing it as well would pull it toward an old target.
    if (doNotSyncXPosition || isMineUpdated() || !opponentConnected()) return;
    int rate = engine::room::RoomService::client().serializationRate();
    // Spreads the gap measured on arrival over as many physics steps as the serialization rate: a
    // gap of 0.5 at rate 10 moves 0.05 a step. The fallback of 10 avoids dividing by zero.
    float step = m_Distance / static_cast<float>(rate > 0 ? rate : 10);
    Vec3 p = position();
    Vec2 to = m_NetworkPosition;
    Vec2 d = to - p.xy();
    float len = d.length();
    // Lands exactly on the target once it is within one step, so the unit cannot overshoot; the
    // tiny-length test also keeps the division away from zero. A step of 0 leaves a distant unit
    // where it is.
    Vec2 next = len <= step || len < 1e-6f ? to : p.xy() + d * (step / len);
    if (rigidBody)
        rigidBody->setPosition(next);
    else
        transform().setPosition({next.x, next.y, p.z});
}

void EnemyMovement::SpawnAndDecayStep(bool online) {
    // Spawning comes before decay, so a spawner whose life runs out in this step can still release
    // a child that is due.
    SpawnStep(online);
    DecayStep();
}

void EnemyMovement::SpawnStep(bool online) {
    if (!towerProperties.enableChildrenSpwaning) return;
    double now = engine::Time::time();
    float due = properties ? properties->calculateTotalSpwanTime(towerProperties.spwanDuration)
                           : towerProperties.spwanDuration;
    // However strong the rage, at most one child per physics step.
    due = std::max(due, engine::Time::FixedStep);
    double since = now - lastSpwanTime;
    // The value -1 means no spawn yet and skips the wait. Otherwise the elapsed time must exceed
    // the interval: with 5 due and the last spawn at 12, the next comes on the first step after
    // 17.
    if (lastSpwanTime != -1 && !(since > due)) return;
    int id = viewId();
    if (online) {
        GloalConstants::Log("Spawn : lastSpwan Time : " + Progressbar::floatText(lastSpwanTime) + " id " +
                            std::to_string(id));
        GloalConstants::Log("Spawn : Current Time : " + Progressbar::floatText(static_cast<float>(since)) +
                            " Req Time : " + Progressbar::floatText(due) + " id " + std::to_string(id));
        GloalConstants::Log("Spawn : TowerSpwanCallBack " + std::to_string(id));
    }
    TowerSpwanCallBack();
    // The timer restarts even when TowerSpwanCallBack released nothing, so a side that later gains
    // the right to release has no backlog to pour out at once.
    lastSpwanTime = static_cast<float>(now);
    SceneResync::LastSpawnTimeDic.erase(id);
    SceneResync::LastSpawnTimeDic[id] = lastSpwanTime;
}

void EnemyMovement::DecayStep() {
    if (!towerProperties.enableAutoLifeReduction || !properties) return;
    if (!(towerProperties.lifeSpwan > 0)) return;  // refused at load and at stat time; never divide by it
    // Drains full health evenly over lifeSpwan seconds: 300 health over 30 seconds loses 10 a
    // second, or 0.2 in a step of 0.02.
    properties->health -= getMaxHealth() / towerProperties.lifeSpwan * engine::Time::deltaTime();
    if (properties->health <= 0) {
        // The computer's buildings offline are this device's too: destroyed, not left hidden.
        if (isMineUpdated() || offline()) {
            // The destroy comes from the owning device, or from this one offline. While the
            // opponent is connected, a copy that reaches zero is neither destroyed nor hidden
            // here.
            lifeRanOut();
        } else if (!opponentConnected()) {
            gameObject()->setActive(false);
        }
        return;
    }
    if (healthBar) healthBar->setProgress(properties->health / getMaxHealth());
}

void EnemyMovement::lifeRanOut() {
    // The death animation is called first, while the unit still exists.
    callDeadAnimation();
    networkDestroy();
}

Vec3 EnemyMovement::getCollisionBoxPosition() { return position() + milliBoxColliderStart; }

Vec3 EnemyMovement::topOfCollider() {
    Vec3 p = position();
    return {p.x, p.y + (collider ? collider->size().y : 0), p.z};
}

Vec3 EnemyMovement::posiitonToCehck() {
    Vec3 p = position();
    float h = collider ? collider->size().y : 0;
    // Half the collider height above the position, so the forward ray does not start at its base:
    // y 1 with height 2 gives 2. Without a collider it is the position itself.
    return {p.x, p.y + h / 2, p.z};
}

Vec3 EnemyMovement::boundsCentre(const engine::RaycastHit2D& hit) {
    // A body hit through another shape still has a centre: the bounds of what was hit.
    engine::GameObject* go = hit.gameObject();
    auto* box = go ? go->getComponent<engine::BoxCollider2D>() : nullptr;
    // Reads the collider of the hit, so the hit must not be empty; countingHit checks that first.
    Vec2 c = box ? box->bounds().center : hit.collider->bounds().center;
    return {c.x, c.y, 0};
}

// Writes hitPoint only when the hit counts, so a failed cast keeps the previous aim. With
// boxCenter the aim is the middle of the body hit, otherwise the point of contact.
bool EnemyMovement::countingHit(const engine::RaycastHit2D& hit, bool boxCenter) {
    if (!hit || !CombatRules::isTarget(hit.gameObject())) return false;
    hitPoint = boxCenter ? boundsCentre(hit) : Vec3{hit.point.x, hit.point.y, 0};
    return true;
}

// Melee units test just their box. Others try the aerial box first, if they shoot at the air, and
// cast the forward ray only when that finds nothing. The aerial unit's ray has its own origin and
// range.
bool EnemyMovement::SearchStep(int layer) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    bool found = false;
    if (isMillieAttack) {
        found = countingHit(MeleeBoxCast(layer), false);
    } else {
        if (isShootArialEnemy)
            found = countingHit(engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(),
                                                           {arialCollsionSize.x, arialCollsionSize.y}, 0, dir, 0,
                                                           mask),
                                true);
        if (!found) {
            if (!isArialEnemy)
                found = countingHit(engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask), true);
            else
                found = countingHit(engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir,
                                                               groundAttackRange, mask),
                                    true);
        }
    }
    if (!found) return false;
    BeginAttack();
    return true;
}

void EnemyMovement::BeginAttack() {
    // Set before the coroutine starts, because this flag is what stops later physics steps from
    // searching again and starting a second attack.
    isAttacking = true;
    startCoroutine(Attack(rageScaled(delayBeforeAttack)));
}

// The cast distance is 0, so this tests what overlaps the box where it stands; reach comes from
// the box's offset and size.
engine::RaycastHit2D EnemyMovement::MeleeBoxCast(int layer) {
    return engine::Physics2D::boxCast(getCollisionBoxPosition().xy(), {milliBoxColliderSize.x, milliBoxColliderSize.y}, 0,
                                      directionToAttack.xy(), 0, CombatRules::maskOf(layer));
}

std::vector<engine::RaycastHit2D> EnemyMovement::MeleeBoxCastAll(int layer) {
    return engine::Physics2D::boxCastAll(getCollisionBoxPosition().xy(), {milliBoxColliderSize.x, milliBoxColliderSize.y},
                                         0, directionToAttack.xy(), 0, CombatRules::maskOf(layer));
}

// Without needTag, whatever the layer mask lets through is accepted. hitPoint changes only on
// success.
bool EnemyMovement::takeContactTarget(const engine::RaycastHit2D& hit, bool needTag) {
    if (!hit || (needTag && !CombatRules::isTarget(hit.gameObject()))) return false;
    hitPoint = {hit.point.x, hit.point.y, 0};
    return true;
}

bool EnemyMovement::isBuildingOrHero(const engine::GameObject* go) {
    auto* p = go ? go->getComponent<PlayerProperties>() : nullptr;
    return p && (p->isPlacableTower || go->getComponent<HeroMovement>());
}

// tagAll demands the target tag from buildings and heroes alike, while tagBuildings demands it
// from buildings but lets an untagged hero through. Tags are settled here, so the final call asks
// for none.
bool EnemyMovement::takeBuildingOrHero(const engine::RaycastHit2D& hit, bool tagBuildings, bool tagAll) {
    engine::GameObject* go = hit ? hit.gameObject() : nullptr;
    if (!isBuildingOrHero(go)) return false;
    bool tagged = CombatRules::isTarget(go);
    if (tagAll && !tagged) return false;
    if (tagBuildings && !tagged && !go->getComponent<HeroMovement>()) return false;
    return takeContactTarget(hit, false);
}

// Casts the same shapes as the ranged half of SearchStep, but aims at the contact point instead of
// the body's centre, and starts no attack.
bool EnemyMovement::RangedContactSearch(int layer, bool needTag) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    if (isShootArialEnemy &&
        takeContactTarget(engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(),
                                                     {arialCollsionSize.x, arialCollsionSize.y}, 0, dir, 0, mask),
                          needTag))
        return true;
    auto ray = isArialEnemy ? engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir, groundAttackRange, mask)
                            : engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask);
    return takeContactTarget(ray, needTag);
}

void EnemyMovement::restartEffect(engine::ParticleEffect* e) {
    if (!e) return;
    // Stopping first lets an effect that is still playing begin again.
    e->stop();
    e->play();
}

// Both x and y are held to the same limit on either side of zero; z needs only to be finite.
bool EnemyMovement::onLane(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= LANE_LIMIT_X &&
           std::fabs(v.y) <= LANE_LIMIT_X;
}

bool EnemyMovement::StrikeBody(engine::GameObject* go, float damage) {
    auto* victim = go ? go->getComponent<PlayerProperties>() : nullptr;
    if (!victim) return false;
    CombatRules::hit(CombatRules::HitSource::BoxCast, *victim, properties.get(), damage);
    return true;
}

void EnemyMovement::OldLaunchStep() {
    engine::GameObject* muzzle = weaponSpwaner ? weaponSpwaner.get() : gameObject();
    Vec3 from = muzzle->transform().position();
    engine::ValueArray data;
    // A fixed-angle shot carries -1 in the angle's place plus a side flag, which is 1 when the
    // target lies at smaller x: muzzle at 3 and target at 1 gives 1. Other shots carry just the
    // angle.
    if (enableFixAngleThrow)
        data = {engine::Value(-1.0f), engine::Value(uint8_t(from.x > hitPoint.x ? 1 : 0))};
    else
        data = {engine::Value(UtilSingleton::getAngle(from, hitPoint))};
    engine::GameObject* shot = networkCreate(nameOfweapon.name, from, {}, std::move(data));
    if (!shot) return;
    SceneResync::Spwan(this, shot);
    // The owner is not in the creation data, so it is set on the new shot afterwards.
    if (auto* w = shot->getComponent<RangeWeaponMovement>()) w->SetOwnerProperties(properties.get());
}

void EnemyMovement::WalkStep(float sign, bool forceAnim) {
    // Returning here also keeps a stationary unit from being put into the run state.
    if (towerProperties.stopMovement) return;
    Vec3 p = position();
    // The sign carries the direction: a scaled speed of 2 over a step of 0.02 moves 0.04 toward
    // larger x for 1, or smaller x for -1.
    p.x += sign * rageScaled(movementSpeed) * engine::Time::deltaTime();
    transform().setPosition(p);
    setState(getRunState(), forceAnim);
}

// A negative state never replaces the current one. With setAnim the animator is written even when
// nothing changed, which is how OnlineStep reasserts the run animation on each walking step.
void EnemyMovement::setState(int state, bool setAnim) {
    if (state >= 0 && state != currentState)
        currentState = state;
    else if (!setAnim)
        return;
    if (animator) animator->setInteger("state", currentState);
}

// ---- trigger zones ----------------------------------------------------------------------------

void EnemyMovement::onTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        // Locks vertical movement once the unit touches the platform. The return keeps platforms
        // out of the zone rule.
        if (rigidBody) rigidBody->setConstraints(engine::FreezePositionY);
        return;
    }
    if (properties) ZoneContactRule::enter(*properties, *this, other);
}

void EnemyMovement::onTriggerExit2D(engine::Collider2D* other, engine::TriggerExitCause cause) {
    if (properties) ZoneContactRule::exit(*properties, *this, other, cause);
}
