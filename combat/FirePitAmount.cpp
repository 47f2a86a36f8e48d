/*
 * Supplies the fire pit's part of a spell zone: its fields, tag, upgrade values and sounds. The
 * damages and lifetime start from the fields, and applyUpgradeSystem offers them the FIRE_PIT
 * figures.
 */
#include "combat/FirePitAmount.h"

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(FirePitAmount);

void FirePitAmount::fields(engine::Fields& f) {
    SpellZone::fields(f);
    f("playerIndex", playerIndex);
    f("firePitDamage", firePitDamage);
    f("crownTowerDamage", crownTowerDamage);
}

const char* FirePitAmount::zoneTag() const { return CombatRules::TAG_FIREPIT; }

void FirePitAmount::describe(engine::Description& d) const {
    d.number("damage", firePitDamage).number("crownTowerDamage", crownTowerDamage).number("lifeTime", lifeTime);
}

void FirePitAmount::applyUpgradeSystem() {
    GloalConstants* g = GloalConstants::instance;
    if (!g) return;
    take(firePitDamage, g->getDamage(EnemyType::FIRE_PIT));
    take(crownTowerDamage, g->getCrownTowerDamage(EnemyType::FIRE_PIT));
    take(lifeTime, g->getLifeSpan(EnemyType::FIRE_PIT));
}

void FirePitAmount::onStart() {
    SoundManager::Play(SOUND::FIRE_PIT_SPELL);
    // loopSound names this same sound to the base class, so the two must be changed together.
    SoundManager::Play(SOUND::FIRE_PIT_LOOP);
}
