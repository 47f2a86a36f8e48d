/*
 * Sets up a melee fighter with its own skins, attack sound and footstep.
 */
#include "units/MiniPika.h"

#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(MiniPika);

MiniPika::MiniPika()
    : PlainSoldier(Row{"Blue Peka", "Red Peka", false, false, SOUND::MINI_PIKA_ATTAKCED, "callAttckedAnimation", false}) {}

void MiniPika::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("particleSystemHit", particleSystemHit);
}

void MiniPika::awake() {
    EnemyMovement::awake();
    // The same name stands in the constructor's Row, so the two must change together; it is
    // registered for network messages as well.
    expose("callAttckedAnimation", &MiniPika::callAttckedAnimation);
    exposeRpc("callAttckedAnimation", &MiniPika::callAttckedAnimation);
}

void MiniPika::Feet_Sound() { SoundManager::Play(SOUND::MINI_PIKA_WALK); }
