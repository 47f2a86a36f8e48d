#pragma once
// The sword knight (kind 26): two attack animations drawn at random; tougher as the tutorial's opponent.
#include "units/PlainSoldier.h"

class SordManKinght : public PlainSoldier {
public:
    static constexpr float TUTORIAL_HEALTH = 200;

    SordManKinght();
    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    int getAttackState() override;
    void callAttackedRPC() { playHitEffect(); }

protected:
    std::vector<int> attackStates() override { return {3, 5}; }
};
