#pragma once
// The bomber tower card: a throwing building on the unit base's own step, in its side's skin. It
// stands, decays over its life and dies with the hut blast.
#include "units/EnemyMovement.h"

class TowerBomber : public EnemyMovement {
public:
    void start() override;
};
