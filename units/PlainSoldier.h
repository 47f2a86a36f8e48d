#pragma once
// What the plain soldiers and the melee specials share: their side's skin at start, the local hit
// effect with its remote call, and for some a half-second hold after they appear. Each kind fills
// in its row.
#include <string>

#include "core/SOUND.h"
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

class PlainSoldier : public EnemyMovement {
public:
    void start() override;
    void fixedUpdate() override;
    void AttackImpl() override;

    // The hit effect a strike shows, here and (by remote call) on the other client.
    void playHitEffect();
    bool IsOnIDleState() const { return isOnIdolState; }
    void IsOnIDleState(bool on) { isOnIdolState = on; }
    void leaveIdolState() override { isOnIdolState = false; }

protected:
    struct Row {
        const char* localSkin;
        const char* otherSkin;
        bool holds = false;            // stands still 0.5 s after its start
        bool holdsWhenRecreated = false;
        SOUND hitSound = SOUND::NONE;  // NONE: no hit effect
        const char* hitRpc = nullptr;  // the remote call of the hit effect
        bool rpcAlways = false;        // also while the opponent is away
    };
    explicit PlainSoldier(Row row) : row_(row) {}
    // The state a kind shows once it has started (written even when unchanged).
    virtual int startState() { return getIdolState(); }

    engine::Ref<engine::ParticleEffect> particleSystemHit;
    bool isOnIdolState = false;

private:
    engine::Coroutine holdStill();
    Row row_;
};
