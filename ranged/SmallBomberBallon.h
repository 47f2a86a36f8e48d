#pragma once
// The bomb balloon: climbs to its flying height before it does anything else, then fights as a
// base unit; each shot and its death also release a balloon blast, and in the tutorial battle
// either moves the tutorial on from step 6.
#include "units/EnemyMovement.h"

class SmallBomberBallon : public EnemyMovement {
public:
    static constexpr float FLYING_HEIGHT = 2.65f;
    static constexpr int TUTORIAL_STEP = 6;

    float upSpeed = 0.05f;  // height gained per physics step while climbing
    engine::Ref<engine::GameObject> weaponSpwanerBallonBlast;
    engine::TemplateRef nameOfBallonBlast;

    void fields(engine::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void AttackImpl() override;
    void AttackImplOffLine() override;
    void DieEffect(engine::Vec3 position) override;

private:
    void releaseBlast();
    static void tutorialStep();
};
