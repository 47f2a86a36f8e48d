#pragma once
// The castle that wears its side's skin, "Blue" or "Red" (the computer's keeps its template's).
#include "ranged/CastleTower.h"

class TowerCannon : public CastleTower {
public:
    TowerCannon() : CastleTower(true) {}
};
