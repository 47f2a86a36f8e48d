#pragma once
// The castle breaker (kind 32): online it looks only for buildings and heroes (tagged ones), offline
// it keeps the base's step and fights whatever it meets. With dieAfterAttack its one impact leaves a blast and ends it.
#include "units/BuildingAttacker.h"

class CastleBreaker : public BuildingAttacker {
public:
    // The picture goes at the impact; the networked object this much later.
    static constexpr float REMOVAL_DELAY = 0.2f;

    CastleBreaker() : BuildingAttacker(Row{true, false}) {}
    void start() override;
    void AttackImpl() override;
    std::vector<std::string> templateProblems() override;

private:
    void releaseBlast();
    engine::Coroutine destroy();
};
