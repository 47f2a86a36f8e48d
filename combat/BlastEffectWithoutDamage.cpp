/*
 * Plays the blast's sound at start and, where this client runs its life, starts destroyAfter with
 * LIFE_TIME; no damage is dealt here.
 */
#include "combat/BlastEffectWithoutDamage.h"

#include "combat/BlastEffect.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(BlastEffectWithoutDamage);

void BlastEffectWithoutDamage::start() {
    PlaySoundBlast();
    if (runsLife()) startCoroutine(destroyAfter(LIFE_TIME));
}

void BlastEffectWithoutDamage::PlaySoundBlast() const { BlastEffect::PlaySoundBlast(gameObject()->name, enemyType); }
