/*
 * Drives a siege engine whose sounds and particle hang on its state changes. setState stores a new
 * state, calls callRuningSound and tells the other client to do the same; entering the attack
 * state shows the particle, and AttackImpl hides it again once the stone is thrown or the blow
 * dealt. Between the two, fixedUpdate keeps the particle on the arm's bone. start has to hide the
 * particle before it sets the first state.
 */
#include "ranged/Catapault.h"

#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "ranged/PeerEffects.h"
#include "ranged/SideSkin.h"

KR_COMPONENT(Catapault);

void Catapault::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("particleChakra", particleChakra);
}

void Catapault::awake() {
    EnemyMovement::awake();
    exposeRpc("callRuningSound", &Catapault::callRuningSoundFromPeer);
}

void Catapault::start() {
    EnemyMovement::start();
    particleChakra->gameObject()->setActive(false);
    SideSkin::apply(*this, "Blue", "Red");
    setState(getIdolState(), true);
    engine::Skeleton* sk = skeleton();
    // Without a skeleton or this bone the pointer stays null, and followBone leaves the particle
    // where it is.
    armBone = sk ? sk->findBone(BONE_NAME) : nullptr;
    if (armBone) GloalConstants::Log(std::string("=========================Catapult ") + armBone->name);
}

void Catapault::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    // Placed before the split by mode, so the particle follows the arm both offline and online.
    followBone();
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    OnlineStep(false);
}

void Catapault::followBone() {
    engine::GameObject* p = particleChakra->gameObject();
    if (!armBone || !p->activeSelf()) return;
    engine::Transform& t = p->transform();
    // Only x comes from the bone; the particle keeps its own height, and its depth is set to 0.
    t.setLocalPosition({armBone->localPosition.x, t.localPosition().y, 0});
}

void Catapault::setState(int state, bool setAnim) {
    // Sounds start on a real change only, so setting the same state again does not restart them. A
    // negative state is not stored; with setAnim the animator is then given the current state
    // again.
    if (state >= 0 && state != currentState) {
        currentState = state;
        callRuningSound();
        if (opponentConnected()) sendEffectRpc("callRuningSound");
    } else if (!setAnim) {
        return;
    }
    if (animator) animator->setInteger("state", currentState);
}

void Catapault::callRuningSound() {
    if (currentState == getAttackState()) {
        particleChakra->gameObject()->setActive(true);
        particleChakra->play();
        SoundManager::Play(SOUND::CATAPULT_CHANALING);
    }
    // Not an else of the attack test: entering the attack state plays the channel sound and also
    // stops the rolling loop here.
    if (currentState == getRunState())
        SoundManager::Play(SOUND::CATAPULT_ROLL_LOOP);
    else
        SoundManager::Stop(SOUND::CATAPULT_ROLL_LOOP);
}

void Catapault::callRuningSoundFromPeer() {
    if (PeerEffects::onCopy(*this, "callRuningSound")) callRuningSound();
}

void Catapault::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    // One path in every mode: the owner hits, and anyone while the opponent is away.
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    if (isMillieAttack) {
        HitStep(targetLayer());
    } else {
        ThrowStep(
            nullptr,
            [](EnemyMovement& u, engine::Transform& muzzle, const engine::ValueArray& launch, float range) {
                ProjectileWeapon::ThrowObjectSparkyCatapult(muzzle, u.hitPoint, u.nameOfweapon.name, launch, range, &u,
                                                            u.properties.get());
            },
            false);
    }
    // Hidden at the shot rather than at the next state change, since the attack state can outlast
    // the throw.
    particleChakra->gameObject()->setActive(false);
    if (dieAfterAttack) networkDestroy();
}

void Catapault::lifeRanOut() { networkDestroy(); }
