#include "combat/RageAmount.h"

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(RageAmount);

void RageAmount::fields(engine::Fields& f) {
    SpellZone::fields(f);
    f("playerIndex", playerIndex);
    f("rageDamage", rageDamage);
    f("rageSpeed", rageSpeed);
}

const char* RageAmount::zoneTag() const { return CombatRules::TAG_RAGE; }

void RageAmount::applyUpgradeSystem() {
    GloalConstants* g = GloalConstants::instance;
    if (!g) return;
    take(rageSpeed, g->getMovementSpeed(EnemyType::RAGE_CARD));
    take(rageDamage, g->getDamage(EnemyType::RAGE_CARD));
    take(lifeTime, g->getLifeSpan(EnemyType::RAGE_CARD));
}

void RageAmount::onStart() {
    SoundManager::Play(SOUND::RAGE_SPELL);
    SoundManager::Play(SOUND::RAGE_CARD_LOOP);
}
