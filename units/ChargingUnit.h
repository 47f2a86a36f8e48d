#pragma once
// What the bulls, the ninja and the battle ram share: a charge (or dash) at a multiple of the
// walking speed whose first landed impact deals the dash damage. A charge timer starts it for the
// bulls and the ram; the ninja dashes when its sight ray sees a target.
#include "core/SOUND.h"
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

namespace engine {
struct RaycastHit2D;
}

class ChargingUnit : public EnemyMovement {
public:
    static constexpr int CHARGE_STATE = 4;

    void fields(engine::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override;
    void AttackImpl() override;

    // The local hit effect; also the receiver of the remote call of the same name.
    void callAttckedAnimation();

    bool isDashAttacked = false;
    float dashDamage = 0;
    float FastMovementSpeed = 0;
    float waitTimeChargeStart = 0;  // engine time the charge timer started; 0: not started

protected:
    struct Row {
        const char* localSkin;
        const char* otherSkin;
        float speedFactor;
        float chargeDelay = 0;        // seconds on the timer before a charge; 0: no timer
        SOUND chargeSound = SOUND::NONE;
        SOUND hitSound = SOUND::NONE;
        bool anyHitOnline = false;    // online, a hit without the side tag is a target too
    };
    explicit ChargingUnit(Row row) : row_(row) {}

    // The search of one step: true when a target was found (hitPoint set); may start the charge.
    virtual bool searchStep(int layer, bool online);
    // The charge is on: run toward the enemy at the fast speed.
    void DashMoveStep(float sign);
    // Walking, unless charging or told to stand.
    void ChargeWalkStep(float sign);
    void ChargeTimerStep();
    // The charge starts once the timer has run long enough.
    void maybeCharge();
    virtual void startCharge();
    // One impact on the layer: the dash damage for the first body with health, the melee damage after.
    void dashImpact(int layer);

    engine::Ref<engine::ParticleEffect> particleSystem;
    engine::Ref<engine::ParticleEffect> particleSystemHit;
    Row row_;

private:
    void chargeStepTail(int layer, bool online, float sign);
};
