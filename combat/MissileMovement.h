#pragma once
// The missile spell: flies two authored curves from where it was deployed (mirrored in x for the
// right side), and at its first counted contact strikes a box around it, unscaled by rage.
#include <string>
#include <vector>

#include "net/PhotonSuperclass.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class AnimController;
class Collider2D;
class Skeleton;
}  // namespace engine

class MissileMovement : public PhotonSuperclass {
public:
    static constexpr float EFFECT_SECONDS = 1;

    engine::AnimationCurve missileMovementY;  // height offset at each moment of flight
    engine::AnimationCurve missileMovementX;  // offset along the flight direction
    float movementTime = 0;
    engine::Vec3 startPosition;
    engine::Vec3 collisionAreaSize{1, 1, 1};
    float damage = 10;
    float crownTowerDamage = 1;
    engine::Vec3 directionToAttack{1, 0, 0};
    engine::Ref<engine::AnimController> animEnemy;
    engine::Ref<engine::Skeleton> animEnemySkin;  // may be absent
    engine::Vec3 lastPosition;
    // Set by the first counted contact: later contacts of the same step do nothing.
    bool detonated = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;

    void callBlastRPC();
    std::vector<std::string> templateProblems() const;

private:
    bool counts(engine::GameObject* other) const;
    void strike();
};
