/*
 * Sorts each contact of the bomb by the tag of what it touched: ground goes to landed, units go to
 * the base class's hitOtherSide. Online and local matches have separate handlers because they
 * differ in who may decide a hit and in whether isDistroy is noted.
 */
#include "combat/WeaponBombBomberTower.h"

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

KR_COMPONENT(WeaponBombBomberTower);

// The bomb is removed on the ground in either case; useExternalBlast only decides whether a blast
// follows.
void WeaponBombBomberTower::landed(bool offline) {
    removeProjectile();
    if (!useExternalBlast) return;
    // Only the local path still knows the ice blast by its name.
    createBlast(true, offline);
    // Reached only when a blast was asked for, so a bomb that lands without one leaves the flag
    // unset.
    if (offline) isDistroy = true;
}

void WeaponBombBomberTower::OnTriggerEnter2DOnline(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        if (CombatRules::decidesHere(*this)) landed(false);
    } else if (go->compareTag(CombatRules::TAG_ENEMY) && isMineUpdated()) {
        // hitOtherSide's second argument is true for this client's bomb on an enemy and false for
        // the other side's bomb on a hero.
        hitOtherSide(other, true, false);
    } else if (!GloalConstants::isOpponentConnected && go->compareTag(CombatRules::TAG_HERO) && !isMineUpdated()) {
        // Once the opponent has gone, this client also decides the hits of the bombs it does not
        // run.
        GloalConstants::Log("============= hero ==============");
        hitOtherSide(other, false, false);
    }
}

void WeaponBombBomberTower::OnTriggerEnter2DOffLine(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (go->compareTag(CombatRules::TAG_PLATFROM))
        landed(true);
    else if (go->compareTag(CombatRules::TAG_ENEMY) && isMineUpdated())
        hitOtherSide(other, true, true);
    else if (go->compareTag(CombatRules::TAG_HERO) && !isMineUpdated())
        hitOtherSide(other, false, true);
}
