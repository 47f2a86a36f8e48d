#pragma once
// The cannon war machine: a ranged unit that rolls and fires until its health falls to half, then
// breaks down for good. Broken down it stands, fires from its lower muzzle, shows its own idle and
// attack states, no longer syncs its position, counts as a building on the damaging client and
// decays over its life. Each phase shows as a full health bar.
#include "units/EnemyMovement.h"

namespace engine {
class ParticleEffect;
}

class Cannon : public EnemyMovement {
public:
    static constexpr int BROKEN_IDLE = 5;
    static constexpr int BROKEN_ATTACK = 4;

    engine::Ref<engine::GameObject> weaponSpwaner1;
    engine::Ref<engine::ParticleEffect> particleSystem;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    int getAttackState() override { return broken() ? BROKEN_ATTACK : 3; }
    int getRunState() override { return broken() ? BROKEN_IDLE : 1; }
    int getIdolState() override { return broken() ? BROKEN_IDLE : 0; }
    void onDamage(float newHealth) override;
    void reduceHealthRPC(float health) override;
    void setState(int state, bool setAnim) override;
    void AttackImpl() override;
    void isAttackAnimOver() override;
    engine::Vec3 posiitonToCehck() override;
    std::vector<int> attackStates() override { return {3, BROKEN_ATTACK}; }
    float getMaxHealth() override;

    // Broken down: the phase is the position-sync stop, set once and never cleared.
    bool broken() const { return doNotSyncXPosition; }
    void callAttackedAnimation(engine::Vec3 pos);

private:
    // The breakdown; the damaging side also sounds it and counts the wreck as a building.
    void breakDown(bool damagingSide);
    float half() const;
    engine::Coroutine attackOver();
    void callAttackedAnimationFromPeer(engine::Vec3 pos);
};
