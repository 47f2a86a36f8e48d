/*
 * Drives a fighter that strikes close targets and leaps at farther ones. A physics step goes to
 * airborneStep while the unit is held or its state is above 3, otherwise towards groundStep, which
 * picks melee, leap or walking. A leap runs through AttackJump, callJumpPos and JumpGreemManHulk
 * and ends in onTriggerEnter2D, where touching the ground makes AttackImpl deal the damage. For a
 * leap, isAttacking and isJumpAttacked stay set from the decision to the landing. The other client
 * repeats launch and landing from messages, while the owner deals the hits.
 */
#include "units/GreenManHulk.h"

#include <cmath>

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "combat/ZoneContactRule.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(GreenManHulk);

using engine::Vec3;

void GreenManHulk::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("jumpDamage", jumpDamage);
    f("particleSystem", particleSystem);
    f("particleSystemJump", particleSystemJump);
    f("particleSystemJumpCircle", particleSystemJumpCircle);
    f("shadow", shadow);
    f("diffAttacksight", diffAttacksight);
    f("jumpDelay", jumpDelay);
}

void GreenManHulk::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &GreenManHulk::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &GreenManHulk::callAttckedAnimation);
    exposeRpc("callAttckedAnimationJump", &GreenManHulk::callAttckedAnimationJump);
    // The network name leads to receiveJumpPos, which checks the aim first, while the local leap
    // calls callJumpPos directly.
    exposeRpc("callJumpPos", &GreenManHulk::receiveJumpPos);
}

void GreenManHulk::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "blue" : "red");
    // It enters in the air: its first touch of the ground is a landing strike.
    setState(AIRBORNE_STATE, true);
    jumpDamageFromSheet();
    // Both sight rays must point the same way: with attacksight at -6, a near range of 3.5 becomes
    // -3.5. Taking the absolute value first keeps an already negative range negative.
    if (attacksight < 0) diffAttacksight = -std::fabs(diffAttacksight);
}

void GreenManHulk::applyUpgradeSystem() {
    EnemyMovement::applyUpgradeSystem();
    jumpDamageFromSheet();
}

// Always this client's own level of the card, whatever level the spawn data carried.
void GreenManHulk::jumpDamageFromSheet() {
    if (!GloalConstants::instance) return;
    float d = GloalConstants::instance->getSpawnDamage(enemyType);
    // -1 leaves jumpDamage at the value it had.
    if (d != -1) jumpDamage = d;
}

Vec3 GreenManHulk::posiitonToCehck() {
    Vec3 p = position();
    // A quarter of the collider's height up: a height of 4 puts the ray origin 1 above the
    // position.
    return {p.x, p.y + (collider ? collider->size().y : 0) * 0.25f, p.z};
}

// ---- the physics step ---------------------------------------------------------------------------

void GreenManHulk::fixedUpdate() {
    if (TearDownStep()) return;
    if (isHeld() || currentState > 3) {
        airborneStep();
        return;
    }
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    if (!doNotSyncXPosition) {
        SmoothingStep();
        landingSettle();
    }
    SpawnAndDecayStep(true);
    // With an opponent connected, the copy stops here and leaves the decisions to the owner; with
    // none connected, this client carries on for it.
    if ((!isMineUpdated() && opponentConnected()) || isAttacking) return;
    groundStep(targetLayer(), directionToAttack.x, true, false);
}

void GreenManHulk::FixedUpdateOfflineMode() {
    SpawnAndDecayStep(false);
    if (isAttacking) return;
    groundStep(offlineTargetLayer(), isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x, false, false);
}

void GreenManHulk::groundStep(int layer, float walkSign, bool, bool forceAnim) {
    if (towerProperties.enableAttackBehaviour && isMillieAttack) {
        if (takeContactTarget(MeleeBoxCast(layer), true)) {
            if (isJumpAttacked) {
                isAttacking = true;
                startCoroutine(AttackJump(jumpDelay));
            } else {
                BeginAttack();
            }
            return;
        }
        if (leapTarget(layer)) {
            isJumpAttacked = true;
            // Set before the coroutine starts, so the next physics step cannot begin a second
            // attack.
            isAttacking = true;
            startCoroutine(AttackJump(jumpDelay));
            return;
        }
    }
    if (currentState > 3) return;
    WalkStep(walkSign, forceAnim);
}

bool GreenManHulk::leapTarget(int layer) {
    int mask = CombatRules::maskOf(layer);
    engine::Vec2 from = posiitonToCehck().xy(), dir = directionToAttack.xy();
    // Anything at all within the near range, tagged or not, calls the leap off.
    if (engine::Physics2D::raycast(from, dir, diffAttacksight, mask)) return false;
    // With ranges of 3.5 and 6, a counting target first met at 5 starts a leap; one at 3 has
    // already ended the search above.
    return takeContactTarget(engine::Physics2D::raycast(from, dir, attacksight, mask), true);
}

void GreenManHulk::airborneStep() {
    if (currentState > 3 && (isMineUpdated() || !opponentConnected() || offline())) {
        Vec3 c = getCollisionBoxPosition();
        // A cast of length 0 is an overlap test, here with a box one unit wider than the melee
        // box.
        auto hit = engine::Physics2D::boxCast(c.xy(), {milliBoxColliderSize.x + 1, milliBoxColliderSize.y}, 0,
                                              directionToAttack.xy(), 0, CombatRules::maskOf(targetLayer()));
        // Flying over an opponent drops it onto the ground there.
        if (hit && CombatRules::isTarget(hit.gameObject())) setLocalHeight(GROUND_LOCAL_Y);
    }
    CheckWinState();
}

void GreenManHulk::landingSettle() {
    if (!isJumpComplited) return;
    float y = transform().localPosition().y;
    auto settle = [this] {
        if (counter > 3) isJumpComplited = false;
        setLocalHeight(GROUND_LOCAL_Y);
        if (rigidBody) rigidBody->setConstraints(engine::FreezePositionY);
    };
    if (y == GROUND_LOCAL_Y) {
        ++counter;
        settle();
    }
    if (isJumpComplited && y > -1.5f) settle();
}

void GreenManHulk::setLocalHeight(float y) {
    Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, y, p.z});
}

// ---- the leap -----------------------------------------------------------------------------------

engine::Coroutine GreenManHulk::AttackJump(float delayBefore) {
    setState(CROUCH_STATE, false);
    co_await engine::WaitForSeconds(delayBefore);
    // The target may have moved during the crouch, so both rays are cast again before the jump.
    int layer = targetLayer();
    int mask = CombatRules::maskOf(layer);
    engine::Vec2 from = posiitonToCehck().xy(), dir = directionToAttack.xy();
    engine::RaycastHit2D far = engine::Physics2D::raycast(from, dir, attacksight, mask);
    if (!engine::Physics2D::raycast(from, dir, diffAttacksight, mask) && takeContactTarget(far, true)) {
        // A landing freezes vertical movement; unless that constraint is replaced, the unit cannot
        // rise.
        if (rigidBody) rigidBody->setConstraints(engine::FreezeRotation);
        auto* other = far.gameObject()->getComponent<EnemyMovement>();
        bool atHulk = other && other->enemyType == EnemyType::GREEN_MAN_HULK && !offline();
        // callJumpPos raises the launch point by 2, so the arc aims 1 above it (3 - 2), or 1.1
        // below it against another hulk online (0.9 - 2).
        hitPoint.y = position().y + (atHulk ? AIM_ABOVE_HULK : AIM_ABOVE);
        callJumpPos(hitPoint);
        if (opponentConnected()) sendEffectRpc("callJumpPos", {engine::Value(hitPoint)});
        setState(AIRBORNE_STATE, false);
        if (shadow) shadow->setActive(false);
    } else {
        // With isAttacking left set, the unit would not get back to groundStep.
        isJumpAttacked = false;
        isAttacking = false;
        setState(getRunState(), false);
    }
}

void GreenManHulk::receiveJumpPos(Vec3 aim) {
    if (!onLane(aim)) {
        engine::log::warning(gameObject()->name + ": callJumpPos with an aim off the lane dropped");
        return;
    }
    callJumpPos(aim);
}

void GreenManHulk::callJumpPos(Vec3 aim) {
    Vec3 p = position();
    transform().setPosition({p.x, p.y + LEAP_RAISE, p.z});
    JumpGreemManHulk(transform(), aim, 2 * std::fabs(attacksight));
    if (shadow) shadow->setActive(false);
}

void GreenManHulk::JumpGreemManHulk(const engine::Transform& from, Vec3 hitPos, float range) {
    float r = range;
    // The range grows at most twice: 10 becomes 16, then 25.6, stopping as soon as IsInRange
    // accepts the point.
    for (int growth = 0; growth < 2 && !ProjectileWeapon::IsInRange(from, hitPos, r); ++growth) r *= RANGE_GROWTH;
    float g = engine::Physics2D::gravity().length();
    // Comes from the flat throw formula r = v * v * sin(2a) / g with 2a = 12 degrees: the speed at
    // which a 6 degree throw covers r.
    float v = std::sqrt(r * g / SIN_12);
    Vec3 o = from.position();
    float dx = hitPos.x - o.x, dy = hitPos.y - o.y;
    float v2 = v * v;
    // Subtracting the root picks the lower of the two angles that hit the point. A negative dx
    // turns the angle to the left, so that side needs no case of its own. For a point beyond reach
    // the root's argument is negative, and the NaN carries through atan2.
    float theta = std::atan2(v2 - std::sqrt(v2 * v2 - g * (g * dx * dx + 2 * dy * v2)), g * dx);
    // Out of reach even so: no velocity, the unit falls back and strikes where it stands.
    if (std::isnan(theta) || !rigidBody) return;
    rigidBody->setVelocity({v * std::cos(theta), v * std::sin(theta)});
}

// ---- landing and strike -------------------------------------------------------------------------

void GreenManHulk::onTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        bool testMode = LoadingScene::IS_TEST_MODE_ON && offline();
        engine::Tweens::localMoveY(gameObject(), testMode ? TEST_MODE_GROUND_LOCAL_Y : GROUND_LOCAL_Y, 0.01f);
        callAttckedAnimationJumpSelf();
        if (opponentConnected()) sendEffectRpc("callAttckedAnimationJump");
        if (rigidBody) rigidBody->setConstraints(engine::FreezePositionY);
        isJumpAttacked = true;
        // AttackImpl reads both flags: this one lets it run at all, and isJumpAttacked selects
        // jumpDamage for an area strike. The landing after the entry needs them set here because
        // no leap came before it.
        checkAttackImplDuplicacy = true;
        setState(LANDING_STATE, false);
        AttackImpl();
        isAttacking = false;
        isJumpAttacked = false;
        if (shadow) shadow->setActive(true);
        return;
    }
    // Fire pits do not burn it; rage and freeze act as on any unit.
    if (go->compareTag(CombatRules::TAG_FIREPIT)) return;
    if (properties) ZoneContactRule::enter(*properties, *this, other);
}

void GreenManHulk::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    // One permission gives one strike; it is used up even on a copy that returns below.
    checkAttackImplDuplicacy = false;
    if (!offline() && !isMineUpdated() && opponentConnected()) return;  // only the owner deals hits
    int layer = targetLayer();
    if (!isMillieAttack) {
        OldLaunchStep();
    } else if (isAreaDamage) {
        auto hits = MeleeBoxCastAll(layer);
        std::vector<engine::GameObject*> struck;
        for (const auto& hit : hits) {
            engine::GameObject* body = hit.gameObject();
            // A body with two colliders can appear twice in the cast, for example A, A, B, and
            // still takes its damage once.
            if (std::find(struck.begin(), struck.end(), body) != struck.end()) continue;  // one hit per body
            struck.push_back(body);
            StrikeBody(body, isJumpAttacked ? jumpDamage : millieDamage);
        }
        if (!hits.empty()) {
            callAttckedAnimation();
            if (opponentConnected()) sendEffectRpc("callAttckedAnimation");
        }
    } else {
        // The first body with health; a plain strike never deals the landing damage.
        for (const auto& hit : MeleeBoxCastAll(layer))
            if (StrikeBody(hit.gameObject(), millieDamage)) break;
    }
    if (dieAfterAttack) networkDestroy();
}

void GreenManHulk::callAttckedAnimation() {
    SoundManager::Play(SOUND::ATTACKED_GREEN_MAN_HULK);
    restartEffect(particleSystem.get());
}

void GreenManHulk::callAttckedAnimationJumpSelf() {
    if (rigidBody) rigidBody->setVelocity({0, 0});
    SoundManager::Play(SOUND::JUMP_GREEN_MAN_HULK);
    restartEffect(particleSystemJump.get());
    restartEffect(particleSystemJumpCircle.get());
    if (shadow) shadow->setActive(true);
}

// Reached through the landing message; the owner plays the Self version directly, so its own
// landing does not set isJumpComplited.
void GreenManHulk::callAttckedAnimationJump() {
    counter = 0;
    isJumpComplited = true;
    callAttckedAnimationJumpSelf();
}
