#pragma once
// The small stone golem (kind 52), released by the big one: still for its first half second, 30
// health per swing, and a blast where its own swing kills it.
#include "units/StoneGolem.h"

class GolemStoneManSmall : public StoneGolem {
public:
    static constexpr float SELF_DAMAGE = 30;
    static constexpr float HOLD_TIME = 0.5f;

    bool isOnIdolState = true;

    GolemStoneManSmall() : StoneGolem(SELF_DAMAGE) {}
    void start() override;
    void fixedUpdate() override;
    void reduceHealthRPC(float health) override;
    std::vector<std::string> templateProblems() override;
    bool IsOnIDleState() const { return isOnIdolState; }
    void IsOnIDleState(bool v) { isOnIdolState = v; }
    void leaveIdolState() override { isOnIdolState = false; }

private:
    engine::Coroutine WaitOnIdolState();
};
