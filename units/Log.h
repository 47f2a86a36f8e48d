#pragma once
// The log (kind 46): hovers while it waits, falls, and from its first touch of the ground rolls
// nine units, dealing towers its crown-tower damage and pushing the units it does not kill.
#include "units/RollingUnit.h"

namespace engine {
class CircleCollider2D;
}

class Log : public RollingUnit {
public:
    static constexpr float PUSH = 1;
    static constexpr float PUSH_TIME = 1;
    static constexpr float REMOVAL_DELAY = 0.1f;

    float crownTowerDamage = 1;
    engine::Ref<engine::CircleCollider2D> colliderCircle;
    bool isTouchPlatform = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void applyUpgradeSystem() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;
    void StopSound();

protected:
    void strikeVictim(PlayerProperties& victim) override;
    void endRoll() override;
    bool checksWinWhileHeld() const override { return false; }

private:
    // The log's own start-up in place of the base's: no level or take-over from the spawn data.
    void StartBase();
    void logSpawnWait();
    void MoveAndJumpAfterVisible();
    // The way the log rolls along x: +1 or -1.
    float rollSign() const;
    engine::Coroutine WaitTime();
};
