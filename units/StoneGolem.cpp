/*
 * Runs a golem's strike and the health it costs. A strike plays the ground hit here, sends it to
 * the other client and continues in the base attack; the swing's end event later charges the price
 * through the same damage path as an enemy hit.
 */
#include "units/StoneGolem.h"

#include "combat/PlayerProperties.h"
#include "core/SoundManager.h"
#include "platform/engine/Fields.h"
#include "units/SpineEventsAnim.h"

void StoneGolem::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("animatorBlastAttacked", animatorBlastAttacked);
    f("particleSystemHit", particleSystemHit);
}

void StoneGolem::awake() {
    EnemyMovement::awake();
    expose("callAttackedRPC", &StoneGolem::callAttackedRPC);
    exposeRpc("callAttackedRPC", &StoneGolem::callAttackedRPC);
}

void StoneGolem::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "Blue" : "Red");
    setState(getIdolState(), true);
}

void StoneGolem::AttackImpl() {
    // Tested before the effect, so an event without a pending strike neither shakes the ground nor
    // sends anything.
    if (!checkAttackImplDuplicacy) return;
    callAttackedRPC();
    sendEffectRpc("callAttackedRPC");  // sent even when the opponent has left
    EnemyMovement::AttackImpl();
}

void StoneGolem::callAttackedRPC() {
    SoundManager::Play(SOUND::GROUND_HIT);
    if (animatorBlastAttacked) animatorBlastAttacked->setTrigger("triggerAttacked");
    restartEffect(particleSystemHit.get());
}

void StoneGolem::TMPSelfDamage() {
    // Other copies leave the price to the deciding one.
    if (!properties || !(isMineUpdated() || offline())) return;
    float h = properties->health - properties->calculateTotalDamage(selfDamage_);
    // The price passes through the damage calculation first, so the health lost may differ from
    // the raw figure.
    properties->Health(h);
    // The stored health is read back and passed on, so the damage path works with the value the
    // properties actually hold.
    reduceHealthRPC(properties->health);
}
