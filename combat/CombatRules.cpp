/*
 * Answers what counts as a target, whether this client decides a hit and how much health it costs.
 * hit takes the amount from damageOf, which scales it by the victim, the thrower or nobody, and
 * writes the new health through the victim's setter.
 */
#include "combat/CombatRules.h"

#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/GameObject.h"

bool CombatRules::isTarget(const engine::GameObject* go) {
    return go && (go->compareTag(TAG_ENEMY) || go->compareTag(TAG_HERO));
}

bool CombatRules::decidesHere(const PhotonSuperclass& thrower) {
    return thrower.isMineUpdated() || !GloalConstants::isOpponentConnected || LoadingScene::IS_OFFLINE_MODE;
}

float CombatRules::damageOf(HitSource source, const PlayerProperties& victim, const PlayerProperties* thrower,
                            float damage) {
    switch (source) {
        case HitSource::BoxCast:
        case HitSource::FirePitTick: return victim.calculateTotalDamage(damage);
        case HitSource::Blast:
        case HitSource::OtherSideProjectile: return thrower ? thrower->calculateTotalDamage(damage) : damage;
        case HitSource::OwnSideProjectile:
        case HitSource::Missile: return damage;
    }
    return damage;
}

void CombatRules::hit(HitSource source, PlayerProperties& victim, const PlayerProperties* thrower, float damage) {
    // Nothing is clamped here: a victim at 10 hit for 15 hands -5 to the setter.
    victim.Health(victim.Health() - damageOf(source, victim, thrower, damage));
}
