/*
 * Runs the shower object itself: start takes its stats from the sheet, turns it for a player who
 * is not on the left, plays its sound and begins the timed removal. The wait runs on every copy,
 * but only the deciding client destroys the object.
 */
#include "combat/ArrowShowerScript.h"

#include "combat/CombatRules.h"
#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "net/NetworkObjects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(ArrowShowerScript);

void ArrowShowerScript::fields(engine::Fields& f) {
    f("enemyType", enemyType);
    f("collisionAreaSize", collisionAreaSize);
}

void ArrowShowerScript::start() {
    if (GloalConstants* g = GloalConstants::instance) {
        float d = g->getArrowDamage(EnemyType::ARROW_SHOWER);
        // A missing sheet value keeps the field's default.
        if (d != GloalConstants::MISSING_SHEET_VALUE) damage = d;
        // The plain int is range-checked before it is cast to the enum for the lookup.
        if (enemyType >= 0 && enemyType < ENEMY_TYPE_COUNT) {
            float c = g->getCrownTowerDamage(static_cast<EnemyType>(enemyType));
            if (c != GloalConstants::MISSING_SHEET_VALUE) crownTowerDamage = c;
        }
    }
    if (!IsIAMAtLeftObject()) {
        engine::Vec3 e = transform().eulerAngles();
        transform().setEulerAngles({e.x, 180, e.z});
    }
    startCoroutine(removeAfterLife());
    SoundManager::Play(SOUND::ARROW_SHOWER);
}

engine::Coroutine ArrowShowerScript::removeAfterLife() {
    co_await engine::WaitForSeconds(LIFE);
    if (CombatRules::decidesHere(*this)) NetworkObjects::Destroy(gameObject());
}
