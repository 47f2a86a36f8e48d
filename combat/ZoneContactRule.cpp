/*
 * Turns contact with a tagged zone into effects on the object's properties. Both methods find the
 * zone by its tag, compare its side with the object's through isMineUpdated, and then apply or
 * remove the effect. Their result says whether the collider was a zone, not whether an effect
 * changed.
 */
#include "combat/ZoneContactRule.h"

#include "combat/CombatRules.h"
#include "combat/FirePitAmount.h"
#include "combat/FreezBehaviour.h"
#include "combat/PlayerProperties.h"
#include "combat/RageAmount.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

bool ZoneContactRule::enter(PlayerProperties& p, const PhotonSuperclass& self, engine::Collider2D* zone) {
    engine::GameObject* go = zone ? zone->gameObject() : nullptr;
    if (!go) return false;
    bool mine = self.isMineUpdated();
    // A rage zone of the other side, or one without its component, still returns true, so the
    // caller does not treat it as an ordinary collider.
    if (go->compareTag(CombatRules::TAG_RAGE)) {
        if (auto* z = go->getComponent<RageAmount>(); z && z->isMineUpdated() == mine)
            p.applyRage(z->playerIndex, z->rageDamage, z->rageSpeed, z->lifeTime);
        return true;
    }
    if (go->compareTag(CombatRules::TAG_FREEZ)) {
        if (auto* z = go->getComponent<FreezBehaviour>(); z && z->isMineUpdated() != mine) p.applyFreez(z->lifeTime);
        return true;
    }
    if (go->compareTag(CombatRules::TAG_FIREPIT)) {
        // Placeable towers take crownTowerDamage in place of firePitDamage.
        if (auto* z = go->getComponent<FirePitAmount>(); z && z->isMineUpdated() != mine)
            p.applyFirePit(z->playerIndex, p.isPlacableTower ? z->crownTowerDamage : z->firePitDamage, z->lifeTime);
        return true;
    }
    return false;
}

bool ZoneContactRule::exit(PlayerProperties& p, const PhotonSuperclass& self, engine::Collider2D* zone,
                           engine::TriggerExitCause cause) {
    engine::GameObject* go = zone ? zone->gameObject() : nullptr;
    if (!go) return false;
    bool isZone = go->compareTag(CombatRules::TAG_RAGE) || go->compareTag(CombatRules::TAG_FIREPIT) ||
                  go->compareTag(CombatRules::TAG_FREEZ);
    if (!isZone) return false;
    if (cause == engine::TriggerExitCause::OtherRemoved) return true;
    bool mine = self.isMineUpdated();
    // Freeze has no branch here: walking out does not shorten it. A zone with isEnding set also
    // leaves its effect running.
    if (go->compareTag(CombatRules::TAG_RAGE)) {
        auto* z = go->getComponent<RageAmount>();
        if (z && !z->isEnding && z->isMineUpdated() == mine) p.removeRage(z->playerIndex);
    } else if (go->compareTag(CombatRules::TAG_FIREPIT)) {
        auto* z = go->getComponent<FirePitAmount>();
        if (z && !z->isEnding && z->isMineUpdated() != mine) p.removeFirePit(z->playerIndex);
    }
    return true;
}
