/*
 * Picks the skin by current ownership, and does nothing for a unit without a Spine animation.
 */
#include "ranged/SideSkin.h"

#include "units/EnemyMovement.h"
#include "units/SpineEventsAnim.h"

void SideSkin::apply(EnemyMovement& unit, const char* localSkin, const char* otherSkin) {
    if (unit.spineEventAnim) unit.spineEventAnim->SetSkin(unit.isMineUpdated() ? localSkin : otherSkin);
}
