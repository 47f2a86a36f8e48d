#pragma once
// The squad cards' container: 0.1 s after it is created it puts one member at each release point and
// goes, so the player sees only the members. Damage reaching it releases the squad at once.
#include <vector>

#include "units/EnemyMovement.h"

class Squad : public EnemyMovement {
public:
    static constexpr float RELEASE_DELAY = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> SpwanPosition;

    void fields(engine::Fields& f) override;
    void start() override;
    void reduceHealthRPC(float health) override;
    std::vector<std::string> templateProblems() override;

private:
    engine::Coroutine WaitTimeToDistry();
};
