#pragma once
// The bomber tower's bomb: on the ground it leaves a blast only when it carries one of its own
// (useExternalBlast); its blasts are bound through their BlastEffect.
#include "combat/RangeWeaponMovement.h"

class WeaponBombBomberTower : public RangeWeaponMovement {
public:
    void OnTriggerEnter2DOnline(engine::Collider2D* other) override;
    void OnTriggerEnter2DOffLine(engine::Collider2D* other) override;

private:
    void landed(bool offline);
};
