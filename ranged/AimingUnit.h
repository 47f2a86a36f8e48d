#pragma once
// What the five aiming kinds share: a sight ray from the top of the unit, and at each impact an aim
// bone raised to a height worked out from the target point (one row of constants per kind), the aim
// sent to the other client, and a shot through the launcher with the kind's own range value.
#include "units/EnemyMovement.h"

namespace engine {
struct Bone;
}

class AimingUnit : public EnemyMovement {
public:
    engine::Ref<engine::GameObject> tmpObj;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void AttackImpl() override;
    engine::Vec3 posiitonToCehck() override;

    // The aim bone, or none when the skeleton has no such bone.
    engine::Bone* armBone();
    // The bone height an aim at this point gives.
    float aimHeight(engine::Vec3 aimPoint);
    void callBoneAnimation(engine::Vec3 pos);
    // What the launcher is given as the reach of this kind's shot.
    float rangeValue();

protected:
    enum class Range { Sight, IceMagician, SeeThrewArcher };
    struct Row {
        const char* bone;
        const char* localSkin;
        const char* otherSkin;
        bool skinBeforeStart = false;  // the skin goes on before the unit base starts
        bool fixedAbove = false;       // the fixed height holds above the threshold, else below
        float threshold = 0;
        float fixedHeight = 0;  // added to the aim's y, or the height itself when absolute
        bool absolute = false;
        float rampStart = 0, rampEnd = 0, rampOffset = 0;  // ramp(start, end, D - offset)
        bool logsRamp = false;
        Range range = Range::Sight;
    };
    explicit AimingUnit(Row row) : row_(row) {}

    // The shot of one impact: launch data, marker, aim (sent while the opponent is connected), throw.
    void shoot(bool online);
    // What an impact launches with its launch data: one arrow by default.
    virtual void release(const engine::ValueArray& launch);

private:
    void SetArrowPosition(engine::Vec3 pos);
    void callBoneAnimationFromPeer(engine::Vec3 pos);
    Row row_;
};
