#include "ranged/DragonRider.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/BeamEffect.h"
#include "ranged/PeerEffects.h"
#include "ranged/SideSkin.h"
#include "battle/Progressbar.h"

KR_COMPONENT(DragonRider);

using engine::Vec2;
using engine::Vec3;

void DragonRider::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("endPos", endPos);
    f.required("laser", laser);
    f.required("weaponSpwanerTop", weaponSpwanerTop);
    f.required("fireStartPoint", fireStartPoint);
    f("hitSpeed", hitSpeed);
}

void DragonRider::awake() {
    EnemyMovement::awake();
    exposeRpc("callRaseAnimation", &DragonRider::callRaseAnimationFromPeer);
    exposeRpc("callRaseActive", &DragonRider::callRaseActiveFromPeer);
}

void DragonRider::start() {
    EnemyMovement::start();
    SideSkin::apply(*this, "Blue", "Red");
    setState(getIdolState(), true);
    damageRange = {BeamRamp::startDamage(millieDamage, START_DIVISOR), millieDamage};
    millieDamage = damageRange[0];
}

void DragonRider::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    riderStep(true);
}

void DragonRider::FixedUpdateOfflineMode() { riderStep(false); }

void DragonRider::riderStep(bool online) {
    SmoothingStep();
    SpawnAndDecayStep(online);
    if (!gameObject()->activeSelf() || destroyRequested()) return;
    if (online && !isMineUpdated() && opponentConnected()) return;
    int layer = online ? targetLayer() : offlineTargetLayer();
    if (!isAttacking) {
        if (towerProperties.enableAttackBehaviour && beamSearch(layer)) return;
        WalkStep(online || isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x, false);
        return;
    }
    if (towerProperties.enableAttackBehaviour) refreshBeam(layer);
}

void DragonRider::lifeRanOut() {
    SoundManager::Stop(SOUND::LASER_LOOP);
    networkDestroy();
}

bool DragonRider::beamSearch(int layer) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    engine::RaycastHit2D hit;
    auto counts = [](const engine::RaycastHit2D& h) { return h && CombatRules::isTarget(h.gameObject()); };
    if (isMillieAttack) {
        hit = MeleeBoxCast(layer);
    } else {
        if (isShootArialEnemy)
            hit = engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(), arialCollsionSize.xy(), 0, dir,
                                             0, mask);
        if (!counts(hit))
            hit = !isArialEnemy ? engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask)
                                : engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir,
                                                             groundAttackRange, mask);
    }
    if (!counts(hit)) return false;
    lockObj = hit.gameObject();
    hitPoint = {hit.point.x, hit.point.y, 0};
    startBeam();
    return true;
}

engine::GameObject* DragonRider::firePointFor(float y) const {
    return y > TOP_FIRE_Y ? weaponSpwanerTop.get() : weaponSpwaner.get();
}

void DragonRider::startBeam() {
    engine::GameObject* fire = firePointFor(hitPoint.y);
    if (fire && fireStartPoint) fireStartPoint->transform().setPosition(fire->transform().position());
    SoundManager::Play(SOUND::LASER_LOOP);
    isAttacking = true;
    counter = 0;
    millieDamage = damageRange[0];
    timeCalculate = engine::Time::time();
    startCoroutine(Attack());
}

void DragonRider::refreshBeam(int layer) {
    if (laser->isOn()) {
        laser->refresh();
        sendActive(true);
    }
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    std::vector<engine::RaycastHit2D> candidates;
    if (isShootArialEnemy) {
        candidates = engine::Physics2D::boxCastAll((position() + arialCollsionStartPostion).xy(), arialCollsionSize.xy(),
                                                   0, dir, 0, mask);
        if (candidates.empty() && isArialEnemy)
            candidates = engine::Physics2D::raycastAll((position() + groundPositionToCheck).xy(), dir, groundAttackRange,
                                                       mask);
        if (candidates.empty() && isMillieAttack) candidates = MeleeBoxCastAll(layer);
    }
    bool held = false;
    engine::GameObject* locked = lockObj.get();
    for (const engine::RaycastHit2D& c : candidates) {
        if (!locked || c.gameObject() != locked) continue;
        held = true;
        auto* box = locked->getComponent<engine::BoxCollider2D>();
        Vec2 centre = box ? box->bounds().center : c.collider->bounds().center;
        Vec3 end{centre.x, centre.y, 0};
        if (endPos) endPos->transform().setPosition(end);
        laser->switchOn();
        if (opponentConnected() && signal_.endPoint(end)) sendEffectRpc("callRaseAnimation", {engine::Value(end)});
    }
    if (held) {
        laser->refresh();
        sendActive(true);
        return;
    }
    loseLock();
}

void DragonRider::loseLock() {
    isAttacking = false;
    lockObj = nullptr;
    millieDamage = damageRange[0];
    SoundManager::Stop(SOUND::LASER_LOOP);
    laser->switchOffAfter(BEAM_OFF_DELAY);
    sendActive(false);
    signal_.lockEnded();
}

void DragonRider::sendActive(bool on) {
    if (opponentConnected() && signal_.active(on)) sendEffectRpc("callRaseActive", {engine::Value(on)});
}

engine::Coroutine DragonRider::Attack() {
    GloalConstants::Log("********************** start : " + std::to_string(counter));
    setState(getAttackState(), false);
    while (isAttacking) {
        co_await engine::WaitForSeconds(hitSpeed);
        double now = engine::Time::time();
        if (!BeamRamp::hitDue(now - timeCalculate)) co_return;  // a newer lock runs its own sequence
        timeCalculate = now;
        millieDamage = RAMP.damage(counter, damageRange[0], damageRange[1]);
        checkAttackImplDuplicacy = true;
        AttackImpl();
        ++counter;
    }
}

void DragonRider::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    if (auto* victim = lockObj ? lockObj->getComponent<PlayerProperties>() : nullptr)
        victim->Health(victim->health - victim->calculateTotalDamage(millieDamage));
    if (dieAfterAttack) networkDestroy();
}

void DragonRider::onDamage(float h) {
    bool connected = opponentConnected() && !offline();
    if (isMineUpdated() && connected) return;  // the owner hears of its health by "reduceHealthRPC"
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (healthBar && properties) healthBar->setProgress(h / properties->maxHealth);
    if (connected) {
        sendEffectRpc("reduceHealthRPC", {engine::Value(h)});
        if (h > 0) return;
        SoundManager::Stop(SOUND::LASER_LOOP);
        gameObject()->setActive(false);
        return;
    }
    if (h > 0) return;
    if (offline()) callDeadAnimation();
    SoundManager::Stop(SOUND::LASER_LOOP);
    if (ownsView())
        networkDestroy();
    else
        gameObject()->setActive(false);
}

void DragonRider::reduceHealthRPC(float h) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (!properties) return;
    properties->Health(h);
    if (healthBar) healthBar->setProgress(properties->health / properties->maxHealth);
    if (properties->health > 0) return;
    SoundManager::Stop(SOUND::LASER_LOOP);
    callDeadAnimation();
    networkDestroy();
}

void DragonRider::callRaseAnimation(Vec3 point) {
    if (endPos) endPos->transform().setPosition(point);
    laser->switchOn();
}

void DragonRider::callRaseActive(bool active) {
    if (active)
        laser->refresh();
    else
        laser->switchOffAfter(BEAM_OFF_DELAY);
}

void DragonRider::callRaseAnimationFromPeer(Vec3 point) {
    if (PeerEffects::onCopy(*this, "callRaseAnimation", point)) callRaseAnimation(point);
}

void DragonRider::callRaseActiveFromPeer(bool active) {
    if (PeerEffects::onCopy(*this, "callRaseActive")) callRaseActive(active);
}
