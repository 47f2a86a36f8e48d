/*
 * Gives the swine its skin, sounds and hit effect, and its own offline step, which looks for
 * buildings to attack and otherwise walks. A strike shows its effect on both clients before the
 * base attack deals the damage.
 */
#include "units/Swine.h"

#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(Swine);

void Swine::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void Swine::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &Swine::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &Swine::callAttckedAnimation);
}

void Swine::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "blue" : "red");
    setState(getIdolState(), true);
}

void Swine::FixedUpdateOfflineMode() {
    SmoothingStep();
    SpawnAndDecayStep(false);
    // Smoothing and spawn handling run above this test, so they continue during an attack.
    if (isAttacking) return;
    // A building found starts the attack and skips this step's walk.
    if (towerProperties.enableAttackBehaviour && buildingSearch(offlineTargetLayer(), false)) {
        BeginAttack();
        return;
    }
    // An ally walks along its attack direction and an enemy against it.
    WalkStep(isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x, false);
}

void Swine::callAttckedAnimation() {
    SoundManager::Play(SOUND::SWINE_ATTACKED);
    if (particleSystemHit) {
        // Restarts a burst that is still playing from the previous strike.
        particleSystemHit->stop();
        particleSystemHit->play();
    }
}

void Swine::AttackImpl() {
    // The flag is only read here and reaches the base attack unchanged.
    if (!checkAttackImplDuplicacy) return;
    callAttckedAnimation();
    if (opponentConnected()) sendEffectRpc("callAttckedAnimation");
    // The base hit takes the first body in the box, a unit too.
    EnemyMovement::AttackImpl();
}

void Swine::Feet_Sound() { SoundManager::Play(SOUND::ANIMAL_FOOT_STEP_1); }
