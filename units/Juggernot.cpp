/*
 * Switches a fighter's melee box between half and full width as its state changes.
 */
#include "units/Juggernot.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(Juggernot);

Juggernot::Juggernot() : PlainSoldier(Row{"blue", "red", false, false, SOUND::ROTATING_SOUND, "callAttckedSoundAnimation", false}) {}

void Juggernot::awake() {
    EnemyMovement::awake();
    expose("callAttckedSoundAnimation", &Juggernot::callAttckedSoundAnimation);
    exposeRpc("callAttckedSoundAnimation", &Juggernot::callAttckedSoundAnimation);
}

void Juggernot::start() {
    PlainSoldier::start();
    // Saved after the base start and before the halving, so later changes are worked out from the
    // full size.
    milliAttakedSize = milliBoxColliderSize;
    milliBoxColliderSize.x /= 2;
}

void Juggernot::setState(int state, bool) {
    // An unchanged state is never written again.
    EnemyMovement::setState(state, false);
    if (currentState != getAttackState()) {
        // A full width of 4 gives 2 here however often the state changes, since the saved width is
        // halved, not the current one.
        if (milliAttakedSize) milliBoxColliderSize = {milliAttakedSize->x / 2, milliAttakedSize->y, milliAttakedSize->z};
        return;
    }
    if (!milliAttakedSize && milliBoxColliderSize.x != 0) milliAttakedSize = milliBoxColliderSize;
    if (milliAttakedSize) milliBoxColliderSize = *milliAttakedSize;
}
