/*
 * Builds the default stat sheet, giving each list exactly LEVELS entries so that every level from
 * 0 to 12 can be indexed before the sheet is filled in.
 */
#include "core/UpgradeSystem.h"

namespace {
// firstThenZero(3) gives 3 followed by twelve zeros. Those zeros are real values; only -1 means
// "keep the template's value".
std::vector<float> firstThenZero(float first) {
    std::vector<float> v(UpgradeSystem::LEVELS, 0.0f);
    v[0] = first;
    return v;
}
}  // namespace

UpgradeSystem UpgradeSystem::NewSheet() {
    UpgradeSystem s;
    const std::vector<engine::Vec3> zero(LEVELS, engine::Vec3{});
    s.HIT_POINTS.assign(LEVELS, 10.0f);
    s.MOVEMENT_SPEED.assign(LEVELS, 0.0f);
    s.DELAY_AFTER_ATTACK = firstThenZero(2);
    s.DELAY_BEFORE_ATTACK = firstThenZero(2);
    s.ATTACK_RANGE = firstThenZero(3);
    s.MILLIE_BOX_COLLIDER_SIZE = zero;
    s.MILLIE_BOX_COLLIDER_START = zero;
    s.DAMAGE.assign(LEVELS, 0.0f);
    s.ARIAL_COLLISION_START_POINT = zero;
    s.ARIAL_COLLISION_SIZE = zero;
    s.ARROW_DAMAGE.assign(LEVELS, 0.0f);
    s.GROUND_POSITION_TO_CHECK = zero;
    s.GROUND_ATTACK_RANGE.assign(LEVELS, 0.0f);
    s.SPWANING_TIME = firstThenZero(3);
    s.LIFE_SPAN = firstThenZero(30);
    s.DEATH_DAMAGE = firstThenZero(30);
    s.CROWN_TOWER_DAMAGE = firstThenZero(30);
    s.SPAWN_DAMAGE = firstThenZero(30);
    return s;
}
