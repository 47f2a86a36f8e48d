/*
 * Gives the bulls their sounds and exposes their effect methods by name; the charge itself is run
 * by ChargingUnit.
 */
#include "units/ChargingBull.h"

#include "core/SoundManager.h"
#include "platform/engine/Random.h"

void ChargingBull::awake() {
    ChargingUnit::awake();
    expose("callAttckedAnimation", &ChargingBull::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &ChargingBull::callAttckedAnimation);
    expose("callRuningSound", &ChargingBull::callRuningSound);
}

void ChargingBull::Feet_Sound() {
    // Remainders 2 and 3 both reach the default, so the third sound plays about half the time.
    switch (engine::Random::range(1, 400) % 4) {
        case 0: SoundManager::Play(SOUND::ANIMAL_FOOT_STEP_1); break;
        case 1: SoundManager::Play(SOUND::ANIMAL_FOOT_STEP_2); break;
        default: SoundManager::Play(SOUND::ANIMAL_FOOT_STEP_3); break;
    }
}

void ChargingBull::callRuningSound() {
    // Any state but running, the charge included, stops the loop.
    if (currentState == getRunState())
        SoundManager::Play(SOUND::BULL_WALK_LOOP);
    else
        SoundManager::Stop(SOUND::BULL_WALK_LOOP);
    if (currentState == CHARGE_STATE) SoundManager::Play(row_.chargeSound);
}
