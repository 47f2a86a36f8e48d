#pragma once
// One of the long-bowman's three visible arrows: it flies through units and leaves its blast only
// where it meets the ground; the damage is the invisible arrow's.
#include "combat/RangeWeaponMovement.h"
#include "platform/engine/Event.h"

class WeaponLongBowomanOnlyArrow : public RangeWeaponMovement {
public:
    engine::Event<bool> collisionOccured;  // nothing raises it

    void start() override;
    void fixedUpdate() override;
    void setSpeed(engine::Vec2 speed) override;
    void onTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerEnter2DOffLine(engine::Collider2D* other) override;

    void BlastDone();
    bool IsSingleDamageDone() const { return isSingleDamageDone; }

private:
    void landed(bool offline);
};
