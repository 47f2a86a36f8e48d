/*
 * Deals damage and a stun to the objects that victims reports. At start the damage is taken from
 * the upgrade data before the coroutine that ends the blast begins, and collisionCheck then passes
 * each hit through CombatRules.
 */
#include "combat/BlasteffectIceMagician.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(BlasteffectIceMagician);

void BlasteffectIceMagician::fields(engine::Fields& f) {
    AreaBlast::fields(f);
    f("stunTime", stunTime);
    f("damage", damage);
}

void BlasteffectIceMagician::start() {
    applyUpgradeSystem();
    // Unlike the other blasts the local-match flag is not read: there the opponent never counts as connected.
    if (isMineUpdated() || !GloalConstants::isOpponentConnected) startCoroutine(damageThenDestroy(LIFE_TIME));
}

void BlasteffectIceMagician::applyUpgradeSystem() {
    if (!GloalConstants::instance) return;
    float d = GloalConstants::instance->getArrowDamage(enemyType);
    // A value missing from the sheet leaves the damage from the fields in place.
    if (d != GloalConstants::MISSING_SHEET_VALUE) damage = d;
}

float BlasteffectIceMagician::calculateDamage(float d) const {
    return ownersProperties ? ownersProperties->calculateTotalDamage(d) : d;
}

void BlasteffectIceMagician::collisionCheck() {
    int layer = 0;
    std::vector<PlayerProperties*> hit;
    if (!victims(hit, layer)) return;
    for (PlayerProperties* victim : hit) {
        // The plain damage goes in, because a Blast hit is already scaled by the owner's rage; the
        // result of calculateDamage would be scaled twice.
        CombatRules::hit(CombatRules::HitSource::Blast, *victim, ownersProperties.get(), damage);
        victim->applyStun(stunTime);
    }
}
