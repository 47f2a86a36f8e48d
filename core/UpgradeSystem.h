#pragma once
// The stat sheet of one unit kind: one value per upgrade level for every stat.
// -1 in a float stat (the zero vector for the freeze box) means "keep the template's value".
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "platform/engine/Math.h"

class UpgradeSystem {
public:
    static constexpr int LEVELS = 13;

    EnemyType enmeyType = EnemyType::HERO;  // a label only; the sheet's place decides its kind
    std::vector<float> HIT_POINTS;
    std::vector<float> MOVEMENT_SPEED;
    std::vector<float> DELAY_AFTER_ATTACK;
    std::vector<float> DELAY_BEFORE_ATTACK;
    std::vector<float> ATTACK_RANGE;
    std::vector<engine::Vec3> MILLIE_BOX_COLLIDER_SIZE;
    std::vector<engine::Vec3> MILLIE_BOX_COLLIDER_START;
    std::vector<float> DAMAGE;
    std::vector<engine::Vec3> ARIAL_COLLISION_START_POINT;
    std::vector<engine::Vec3> ARIAL_COLLISION_SIZE;
    std::vector<float> ARROW_DAMAGE;
    std::vector<engine::Vec3> GROUND_POSITION_TO_CHECK;
    std::vector<float> GROUND_ATTACK_RANGE;
    std::vector<float> SPWANING_TIME;
    std::vector<float> LIFE_SPAN;
    std::vector<float> DEATH_DAMAGE;
    std::vector<float> CROWN_TOWER_DAMAGE;
    std::vector<float> SPAWN_DAMAGE;

    // A sheet as the editor makes it before anyone fills it in.
    static UpgradeSystem NewSheet();
};
