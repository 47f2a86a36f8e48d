#pragma once
// The castle: fires from one of three muzzles (the upper at flying targets, the lower at close
// ground targets, the middle otherwise) and shows a muzzle flash at each shot, here and on the
// other client. Two kinds share it: TowerCannon sets its side's skin, TowerCannonOpponentOffline
// keeps its template's.
#include "ranged/TowerBase.h"

namespace engine {
class ParticleEffect;
}

class CastleTower : public TowerBase {
public:
    static constexpr int ATTACK_AIR = 4;
    static constexpr int ATTACK_CLOSE = 5;
    static constexpr float AIR_ABOVE_Y = 0.5f;
    static constexpr float CLOSE_WITHIN = 3;

    engine::Ref<engine::GameObject> weponSpownerDown;
    engine::Ref<engine::GameObject> weponSpownerTop;
    engine::Ref<engine::ParticleEffect> particleSystemFire;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void setState(int state, bool setAnim) override;
    void AttackImpl() override;
    int attackStateNow() override;
    std::vector<int> attackStates() override { return {getAttackState(), ATTACK_AIR, ATTACK_CLOSE}; }

    void callAttackedAnimation(engine::Vec3 attacCenterPos);

protected:
    explicit CastleTower(bool setsSkin);

private:
    void callAttackedAnimationFromPeer(engine::Vec3 pos);
    bool setsSkin_;
};
