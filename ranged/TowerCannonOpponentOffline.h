#pragma once
// The castle that never sets a skin: it is not a TowerCannon, so a lookup of one does not find it.
#include "ranged/CastleTower.h"

class TowerCannonOpponentOffline : public CastleTower {
public:
    TowerCannonOpponentOffline() : CastleTower(false) {}
};
