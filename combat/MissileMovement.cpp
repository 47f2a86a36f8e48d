/*
 * Flies a missile by sampling two curves at its own flight time, and turns its first counted
 * contact into a single box strike. start records the launch point that fixedUpdate offsets from,
 * so it has to run before the first step. onTriggerEnter2D filters contacts through counts, and
 * its detonated flag then ends both the flight and any further contacts. Whether damage is dealt
 * here depends on who owns the missile and whether an opponent is connected.
 */
#include "combat/MissileMovement.h"

#include "combat/CombatRules.h"
#include "combat/TemplateProblem.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "net/NetworkObjects.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(MissileMovement);

void MissileMovement::fields(engine::Fields& f) {
    f("missileMovementY", missileMovementY);
    f("missileMovementX", missileMovementX);
    f("collisionAreaSize", collisionAreaSize);
    f("damage", damage);
    f("crownTowerDamage", crownTowerDamage);
    f("animEnemy", animEnemy);
    f("animEnemySkin", animEnemySkin);
}

void MissileMovement::awake() {
    PhotonSuperclass::awake();
    // Problems are only logged; the missile still flies.
    for (const std::string& p : templateProblems()) engine::log::error(p);
}

void MissileMovement::start() {
    if (GloalConstants* g = GloalConstants::instance) {
        float d = g->getArrowDamage(EnemyType::MISSILE);
        // A value missing from the sheet leaves the template's own damage in place.
        if (d != GloalConstants::MISSING_SHEET_VALUE) damage = d;
        float c = g->getCrownTowerDamage(EnemyType::MISSILE);
        if (c != GloalConstants::MISSING_SHEET_VALUE) crownTowerDamage = c;
    }
    movementTime = 0;
    startPosition = lastPosition = transform().position();
    if (animEnemySkin) animEnemySkin->setSkin(isMineUpdated() ? "Blue" : "Red");
    if (!IsIAMAtLeftObject()) directionToAttack = {-1, 0, 0};
    if (animEnemy) animEnemy->setInteger("state", 1);
    SoundManager::Play(SOUND::MISSILE);
}

void MissileMovement::fixedUpdate() {
    if (detonated) return;
    lastPosition = transform().position();
    float x = missileMovementX.Evaluate(movementTime);
    // Only x is mirrored. With a start x of 4 and a curve value of 3, a left-side missile is at 7
    // and a right-side one at 1.
    if (directionToAttack.x < 0) x = -x;
    transform().setPosition({startPosition.x + x, startPosition.y + missileMovementY.Evaluate(movementTime), 0});
    movementTime += engine::Time::fixedDeltaTime();
}

void MissileMovement::lateUpdate() {
    transform().setEulerAngles({0, 0, UtilSingleton::getAngle(lastPosition, transform().position())});
}

// Ground stops either side's missile. Enemy-tagged objects stop only this client's own, and
// hero-tagged ones only a missile that is not its own while no opponent is connected.
bool MissileMovement::counts(engine::GameObject* go) const {
    if (go->compareTag(CombatRules::TAG_PLATFROM)) return true;
    if (go->compareTag(CombatRules::TAG_ENEMY)) return isMineUpdated();
    if (go->compareTag(CombatRules::TAG_HERO)) return !isMineUpdated() && !GloalConstants::isOpponentConnected;
    return false;
}

void MissileMovement::strike() {
    engine::Vec3 at = transform().position();
    int layer = isMineUpdated() ? HeroMovement::LAYER_ENEMIES : HeroMovement::LAYER_ALLIES;
    // The cast distance is 0, so this tests the box where the missile is now and sweeps nothing.
    auto hits = engine::Physics2D::boxCastAll({at.x, at.y}, {collisionAreaSize.x, collisionAreaSize.y}, 0, {1, 0}, 0,
                                              CombatRules::maskOf(layer));
    for (const engine::RaycastHit2D& h : hits) {
        auto* victim = h.gameObject() ? h.gameObject()->getComponent<PlayerProperties>() : nullptr;
        if (victim)
            CombatRules::hit(CombatRules::HitSource::Missile, *victim, nullptr,
                             victim->isPlacableTower ? crownTowerDamage : damage);
    }
    if (isMineUpdated())
        NetworkObjects::Destroy(gameObject());
    else
        gameObject()->setActive(false);
}

void MissileMovement::onTriggerEnter2D(engine::Collider2D* other) {
    if (detonated || !counts(other->gameObject())) return;
    detonated = true;
    // Read before strike, which destroys or deactivates the object; the effect still needs the
    // contact point.
    engine::Vec3 at = transform().position();
    // A connected opponent's missile only shows its blast here: no damage is dealt and the object
    // is not removed by this call.
    if (isMineUpdated() || !GloalConstants::isOpponentConnected) strike();
    if (UtilSingleton::refrence) UtilSingleton::refrence->PlayAndDesotryEffect(UtilSingleton::MISSILE_BLAST_EFFECT_ID, at, EFFECT_SECONDS);
    SoundManager::Play(SOUND::BOMB_BLAST);
}

void MissileMovement::callBlastRPC() { SoundManager::Play(SOUND::BOMB_BLAST); }

// Collects every problem instead of stopping at the first; an empty list means the template
// passed.
std::vector<std::string> MissileMovement::templateProblems() const {
    std::vector<std::string> out;
    auto problem = [&](const std::string& what) { out.push_back(templateProblem(gameObject(), what)); };
    if (std::string p = missileMovementX.problem(); !p.empty()) problem("missileMovementX: " + p);
    if (std::string p = missileMovementY.problem(); !p.empty()) problem("missileMovementY: " + p);
    // Written as a negated test so that a NaN size is reported too.
    if (!(collisionAreaSize.x > 0 && collisionAreaSize.y > 0)) problem("collisionAreaSize must be above 0");
    auto* c = gameObject()->getComponent<engine::Collider2D>();
    // Contacts arrive through onTriggerEnter2D, which needs a trigger collider.
    if (!c || !c->isTrigger()) problem("a missile needs a trigger collider");
    auto* rb = gameObject()->getComponent<engine::Rigidbody2D>();
    // fixedUpdate sets the position directly; on a dynamic body, gravity and collisions would pull
    // against the curves.
    if (!rb || rb->bodyType() != engine::RigidbodyType2D::Kinematic) problem("a missile needs a kinematic body");
    return out;
}
