#pragma once
// The big stone golem (kind 38): 5 health per swing; at its death two blasts and a small golem at
// every release point.
#include <vector>

#include "units/StoneGolem.h"

class GolemStoneManBig : public StoneGolem {
public:
    static constexpr float SELF_DAMAGE = 5;
    static constexpr float SPLIT_DELAY = 0.2f;

    std::vector<engine::Ref<engine::GameObject>> spwanPosList;
    engine::TemplateRef nameOfSpwanSmallStoneMan;

    GolemStoneManBig() : StoneGolem(SELF_DAMAGE) {}
    void fields(engine::Fields& f) override;
    void onDamage(float newHealth) override;
    void reduceHealthRPC(float health) override;
    void Feet_Sound() override;
    std::vector<std::string> templateProblems() override;

private:
    // The split runs once, however many death paths reach it in one frame.
    void split();
    engine::Coroutine SwpanStoneManSmall();
};
