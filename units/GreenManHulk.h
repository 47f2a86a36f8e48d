#pragma once
// The leaping brute (kind 50): besides the plain melee attack it crouches and leaps at a target it
// sees beyond its near range, and every landing is a strike on its melee box. It enters airborne, so
// its first touch of the ground is such a landing.
#include "platform/render/ParticleEffect.h"
#include "units/EnemyMovement.h"

class GreenManHulk : public EnemyMovement {
public:
    static constexpr int CROUCH_STATE = 4;
    static constexpr int AIRBORNE_STATE = 5;
    static constexpr int LANDING_STATE = 6;
    // The local height of the ground under a unit in the battle scene (its test mode sits lower).
    static constexpr float GROUND_LOCAL_Y = -3;
    static constexpr float TEST_MODE_GROUND_LOCAL_Y = -8.3f;
    static constexpr float LEAP_RAISE = 2;
    static constexpr float AIM_ABOVE = 3;
    static constexpr float AIM_ABOVE_HULK = 0.9f;
    static constexpr float RANGE_GROWTH = 1.6f;
    static constexpr float SIN_12 = 0.2079117f;

    bool isJumpAttacked = false;
    float jumpDamage = 1;
    engine::Ref<engine::ParticleEffect> particleSystem;
    engine::Ref<engine::ParticleEffect> particleSystemJump;
    engine::Ref<engine::ParticleEffect> particleSystemJumpCircle;
    engine::Ref<engine::GameObject> shadow;
    float diffAttacksight = 3.5f;
    int counter = 0;
    float jumpDelay = 0.7f;
    bool isJumpComplited = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;
    void applyUpgradeSystem() override;
    void AttackImpl() override;
    engine::Vec3 posiitonToCehck() override;

    // The launch of a leap at an aim point (the copy makes the same one on its side).
    void callJumpPos(engine::Vec3 aim);
    // Sets the velocity of the low arc from `from` through hitPos for a throw of `range`; none when
    // the point stays out of reach.
    void JumpGreemManHulk(const engine::Transform& from, engine::Vec3 hitPos, float range);
    void callAttckedAnimation();
    void callAttckedAnimationJump();
    void callAttckedAnimationJumpSelf();

protected:
    engine::Coroutine AttackJump(float delayBefore);

private:
    // The walking branch after its smoothing: spawning, search, leap decision and walk.
    void groundStep(int layer, float walkSign, bool online, bool forceAnim);
    // In the air (or held): a target under the widened box drops the unit onto the ground.
    void airborneStep();
    // A replica that has just landed is settled on the ground.
    void landingSettle();
    // The far ray sees a counting target while the near ray sees nothing at all.
    bool leapTarget(int layer);
    void jumpDamageFromSheet();
    void setLocalHeight(float y);
    void receiveJumpPos(engine::Vec3 aim);
};
