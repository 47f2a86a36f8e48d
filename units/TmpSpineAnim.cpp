/*
 * Steps a test skeleton through its states, one per click, with the position kept in a serialized
 * counter.
 */
#include "units/TmpSpineAnim.h"

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(TmpSpineAnim);
KR_COMPONENT(TmpSpineAnimState);

void TmpSpineAnim::fields(engine::Fields& f) {
    f("animator", animator);
    f("counter", counter);
}

void TmpSpineAnim::OnClickChangeAnim() {
    int next = 1;
    if (counter == 0) next = 1;
    else if (counter == 1) next = 3;
    else if (counter == 3) next = 0;
    // A counter other than 0, 1 or 3 is left alone, so 7 sends state 1 on every click.
    if (counter == 0 || counter == 1 || counter == 3) counter = next;
    if (animator) animator->setInteger("state", next);
}

void TmpSpineAnimState::fields(engine::Fields& f) {
    f("animName", animName);
    f("speed", speed);
    f("anim", anim);
}
