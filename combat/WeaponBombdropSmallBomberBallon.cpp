/*
 * Sends ground contacts to landed and contacts of this client's own bomb with an enemy to struck;
 * both remove the bomb. Online, a ground contact counts only on the client that decides the bomb,
 * while a local match always accepts it. The height test sits in the handlers, so struck can
 * assume its target is one the bomb may hit.
 */
#include "combat/WeaponBombdropSmallBomberBallon.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

KR_COMPONENT(WeaponBombdropSmallBomberBallon);

void WeaponBombdropSmallBomberBallon::landed(bool offline) {
    removeProjectile();
    if (!useExternalBlast) return;
    createBlast(true);
    if (offline) isDistroy = true;
}

// A bomb deals its damage in one of two ways: with useExternalBlast it leaves a blast and does no
// direct hit, otherwise it damages the one unit it touched.
void WeaponBombdropSmallBomberBallon::struck(engine::Collider2D* other, bool offline) {
    if (useExternalBlast) {
        createBlast(true);
        if (offline) isDistroy = true;
    } else if (auto* victim = other->gameObject()->getComponent<PlayerProperties>()) {
        // A touched object without PlayerProperties takes no damage and leaves isSingleDamageDone
        // unset, but the bomb is still removed below.
        CombatRules::hit(CombatRules::HitSource::OwnSideProjectile, *victim, nullptr, damage);
        isSingleDamageDone = true;
    }
    removeProjectile();
}

void WeaponBombdropSmallBomberBallon::OnTriggerEnter2DOnline(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        if (CombatRules::decidesHere(*this)) landed(false);
    } else if (go->compareTag(CombatRules::TAG_ENEMY) && isMineUpdated()) {
        // An enemy at y = 0 is struck; one at y = -0.1 is ignored and the bomb flies on to
        // whatever it touches next.
        if (go->transform().position().y >= 0) struck(other, false);
    }
}

void WeaponBombdropSmallBomberBallon::OnTriggerEnter2DOffLine(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        landed(true);
    } else if (go->compareTag(CombatRules::TAG_ENEMY) && isMineUpdated()) {
        // Returning before struck keeps the bomb alive, so it can still land or hit another enemy.
        if (go->transform().position().y < 0) return;
        GloalConstants::Log(go->name + " ====================y  : " + (go->name.rfind("Hero", 0) == 0 ? "True" : "False"));
        struck(other, true);
    }
}
