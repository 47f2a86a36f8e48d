#pragma once
// The dwarf pit card: its owner releases one unit a second at a random spawn point, totalSpwanCount
// in all, then removes it; a damage call removes it with the rest unreleased. It has no states and
// no step of its own beyond the battle's teardown.
#include <vector>

#include "units/EnemyMovement.h"

class DwarfPit : public EnemyMovement {
public:
    static constexpr float RELEASE_EVERY = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> SpwanPosition;
    int totalSpwanCount = 10;
    int counter = 0;

    void fields(engine::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void setState(int, bool) override {}
    void reduceHealthRPC(float health) override;

private:
    engine::Coroutine WaitTimeToDistry();
};
