#pragma once
// Keeps the arrows of the long-bowman's latest volley; the references read empty once an arrow is
// gone.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class WeaponLongBowomanOnlyArrow;
class WeaponLongBowmanArcherArrowForDamage;

class WeaponLongBowomanArrowManager : public engine::Component {
public:
    std::array<engine::Ref<WeaponLongBowomanOnlyArrow>, 3> arrowList;
    engine::Ref<WeaponLongBowmanArcherArrowForDamage> objArrowDamage;
    bool isCollitionDone = false;
    bool isAllRemove = false;

    void AddArrowObject(WeaponLongBowomanOnlyArrow* const* objArrrow, size_t count,
                        WeaponLongBowmanArcherArrowForDamage* objArrowDamage);
    void Reset();
};
