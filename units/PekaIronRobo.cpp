/*
 * Fills in the iron robot's row and gives it its footstep and running sounds. The base strike
 * finds the hit effect through the name in the row, so that name must match the one registered on
 * waking.
 */
#include "units/PekaIronRobo.h"

#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(PekaIronRobo);

PekaIronRobo::PekaIronRobo()
    : PlainSoldier(Row{"blue", "red", false, false, SOUND::ATTACKED_GREEN_MAN_HULK, "callAttckedAnimation", false}) {}

void PekaIronRobo::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void PekaIronRobo::awake() {
    EnemyMovement::awake();
    expose("callAttckedAnimation", &PekaIronRobo::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &PekaIronRobo::callAttckedAnimation);
    expose("callRuningSound", &PekaIronRobo::callRuningSound);
}

void PekaIronRobo::Feet_Sound() {
    // Counter 0 plays the second step sound and counter 1 the first, so the walk opens on the
    // second.
    SoundManager::Play(counter % 2 == 0 ? SOUND::IRON_ROBO_FOOT_STEP_2 : SOUND::IRON_ROBO_FOOT_STEP_1);
    ++counter;
}

void PekaIronRobo::callRuningSound() {
    if (currentState == getRunState())
        SoundManager::Play(SOUND::IRON_ROBO_FOOT_STEP_1);
    else
        SoundManager::Stop(SOUND::IRON_ROBO_FOOT_STEP_1);
}
