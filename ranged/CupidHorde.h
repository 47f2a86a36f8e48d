#pragma once
// The cupid horde card: 0.1 s after it starts, its owner releases one unit at every spawn point at
// once and removes it. A damage call releases it too; either way the horde releases only once.
#include <vector>

#include "units/EnemyMovement.h"

class CupidHorde : public EnemyMovement {
public:
    static constexpr float RELEASE_AFTER = 0.1f;
    std::vector<engine::Ref<engine::GameObject>> SpwanPosition;

    void fields(engine::Fields& f) override;
    void start() override;
    void reduceHealthRPC(float health) override;

private:
    engine::Coroutine WaitTimeToDistry();
};
