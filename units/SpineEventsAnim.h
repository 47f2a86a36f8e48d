#pragma once
// The relay on a unit's skeleton: the animation events of its clips reach the unit. Also sets the
// skin, and keeps a freshly deployed unit invisible until its spawn wait ends.
#include <string>

#include "platform/engine/Component.h"

class EnemyMovement;
namespace engine {
class Skeleton;
}

class SpineEventsAnim : public engine::Component {
public:
    engine::Ref<EnemyMovement> enemyMovement;
    engine::Ref<engine::Skeleton> animEnemy;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    void attack_event();
    void end_event();
    void Bombend();
    void endjump();
    void Feet_Sound();
    void SetSkin(const std::string& skinName);

private:
    void hideWhileSpawning();
};
