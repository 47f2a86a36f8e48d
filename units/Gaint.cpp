/*
 * Builds a soldier on PlainSoldier with its own attack sound, hit effect and footsteps, and ties
 * its movement to the tutorial. While the tutorial holds it, the whole inherited physics step is
 * skipped, not just walking.
 */
#include "units/Gaint.h"

#include "battle/MenuFTUEIngame.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Random.h"

KR_COMPONENT(Gaint);

Gaint::Gaint() : PlainSoldier(Row{"blue", "red", false, false, SOUND::GAINT_ATTACK_START, "callAttckedAnimation", false}) {}

void Gaint::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void Gaint::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &Gaint::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &Gaint::callAttckedAnimation);
}

// Step 9 still holds the giant and step 10 frees it; outside the tutorial the counter is ignored.
bool Gaint::heldByTutorial() { return GloalConstants::IS_FTUE_ON && MenuFTUEIngame::STEP_COUNTER < 10; }

int Gaint::startState() { return GloalConstants::IS_FTUE_ON ? getIdolState() : getRunState(); }

void Gaint::fixedUpdate() {
    // The tutorial walks the player through the first steps before the giant may move.
    if (heldByTutorial()) return;
    PlainSoldier::fixedUpdate();
}

void Gaint::Feet_Sound() { giantFootstep(); }

void Gaint::giantFootstep() {
    // An odd draw plays the second footstep, an even one the first.
    SoundManager::Play(engine::Random::range(1, 200) % 2 != 0 ? SOUND::GAINT_FOOT_STEP_2 : SOUND::GAINT_FOOT_STEP_1);
}
