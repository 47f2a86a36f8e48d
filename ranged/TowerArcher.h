#pragma once
// The crown tower: finds targets from its side's crown-tower point, turns its crosshair bone toward
// them and shoots arrows, at flying targets from its upper muzzle at the launcher's standard speed,
// at ground targets from its lower muzzle at 2.2 times the least speed that reaches them.
#include "ranged/TowerBase.h"

namespace engine {
class Text;
struct Bone;
}  // namespace engine

class TowerArcher : public TowerBase {
public:
    static constexpr float GROUND_SPEED_FACTOR = 2.2f;
    // The distance the bone ramp starts from, and its (start, end) heights for air and ground aims.
    static constexpr float BONE_DISTANCE_OFFSET = 1.44f;
    static constexpr float AIR_BONE_START = 3.5f, AIR_BONE_END = 4.5f;
    static constexpr float GROUND_BONE_START = 2.8f, GROUND_BONE_END = 1.5f;
    static constexpr const char* BONE_NAME = "crosshair";

    engine::Ref<engine::GameObject> weaponSpwanerAir;
    engine::Ref<engine::Text> txtDestroyEnemyTowers;

    TowerArcher();
    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void setState(int state, bool setAnim) override;
    void AttackImpl() override;

    // The crosshair bone, or none when the skeleton has no such bone.
    engine::Bone* armBone();
    void SetArrowPosition(engine::Vec3 pos);
    void callBoneAnimation(engine::Vec3 pos);

private:
    void callBoneAnimationFromPeer(engine::Vec3 pos);
};
