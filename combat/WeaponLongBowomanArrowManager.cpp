/*
 * Holds the arrows of one volley together with the arrow that carries its damage; each new volley
 * clears the previous state first.
 */
#include "combat/WeaponLongBowomanArrowManager.h"

#include "combat/WeaponLongBowmanArcherArrowForDamage.h"
#include "combat/WeaponLongBowomanOnlyArrow.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(WeaponLongBowomanArrowManager);

void WeaponLongBowomanArrowManager::AddArrowObject(WeaponLongBowomanOnlyArrow* const* objArrrow, size_t count,
                                                   WeaponLongBowmanArcherArrowForDamage* damageArrow) {
    Reset();
    // Stops at the shorter length: surplus arrows are not stored, and slots a short volley does
    // not fill stay as Reset left them.
    for (size_t i = 0; i < arrowList.size() && i < count; ++i) arrowList[i] = objArrrow[i];
    objArrowDamage = damageArrow;
}

void WeaponLongBowomanArrowManager::Reset() {
    isCollitionDone = false;
    isAllRemove = false;
    arrowList = {};
}
