#pragma once
// The skin of a unit's side: one name for this client's own units, another for the rest.
class EnemyMovement;

class SideSkin {
public:
    static void apply(EnemyMovement& unit, const char* localSkin, const char* otherSkin);
};
