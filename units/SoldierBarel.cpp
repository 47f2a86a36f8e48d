/*
 * Turns a rolling barrel into a soldier and a blast. Touching the ground starts the roll, the base
 * strikes along the way, and the ending creates both objects at the barrel's last position before
 * removing it. The animator shows only the side or the break, while the logical state is kept
 * apart from it.
 */
#include "units/SoldierBarel.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(SoldierBarel);

void SoldierBarel::fields(engine::Fields& f) {
    RollingUnit::fields(f);
    f("nameOfweaponBlast", nameOfweaponBlast);
}

void SoldierBarel::start() {
    RollingUnit::start();
    setState(getIdolState(), true);
    // A fresh barrel starts with no victims on its list.
    damageDoneObjectList.clear();
}

// The state is stored even when it is negative, but the animator then keeps its last value. For
// example, an idle barrel of the other side sends 1, whatever number idle has.
void SoldierBarel::setState(int state, bool) {
    currentState = state;
    if (state < 0 || !animator) return;
    animator->setInteger("state", state == getDieState() ? getDieState() : (isMineUpdated() ? 0 : 1));
}

void SoldierBarel::onTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (go && go->compareTag(CombatRules::TAG_PLATFROM)) {
        // Every touch restarts the roll from the new point.
        if (isMineUpdated() || !opponentConnected()) startRoll();
        // Freezing the height ends the fall at the point of contact, on copies that do not run the
        // roll as well.
        if (rigidBody) rigidBody->setConstraints(engine::FreezePositionY);
        return;
    }
    RollingUnit::onTriggerEnter2D(other);
}

void SoldierBarel::strikeVictim(PlayerProperties& victim) {
    StrikeBody(victim.gameObject(), millieDamage);
    // This removal does not go through the roll's ending, so it creates neither soldier nor blast
    // here.
    if (dieAfterAttack) networkDestroy();
}

void SoldierBarel::endRoll() {
    // The ending creates objects, so a second call must stop here.
    if (!tryRelease()) return;
    SoundManager::Stop(SOUND::SOLIDER_BAREL);
    if (properties) properties->Health(0);
    // Taken once, so both objects appear at the same spot.
    engine::Vec3 at = position();
    // The last entry passes the barrel's level on to the soldier's spawn data.
    engine::ValueArray data{engine::Value(0.0f), engine::Value(0.0), engine::Value(int32_t(levelUpgrade))};
    if (engine::GameObject* soldier = networkCreate(nameOfweapon.name, at, {}, std::move(data))) {
        // Offline the soldier has to be told its side; it takes the barrel's.
        if (offline())
            if (auto* u = soldier->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = isAllies_InOfflineMode;
        SceneResync::Spwan(this, soldier);
    }
    if (engine::GameObject* blast = networkCreate(nameOfweaponBlast.name, at, {}, {engine::Value(0.0f)}))
        SceneResync::Spwan(this, blast);
    networkDestroy();
}

std::vector<std::string> SoldierBarel::templateProblems() {
    std::vector<std::string> out = RollingUnit::templateProblems();
    requireTemplate(out, nameOfweaponBlast.name);
    return out;
}
