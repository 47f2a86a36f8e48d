#pragma once
// Stand-in for the common behaviour of units, huts and towers: the attack flag the developer test
// battle clears and the crown counters the hero and the result read. Deployment, targeting,
// movement, attacks, damage and death are not built yet.
#include "net/PhotonSuperclass.h"

class EnemyMovement : public PhotonSuperclass {
public:
    bool isAttacking = false;

    // Crowns won by the local side and by the opponent, 0 to 3.
    static inline int HERO_STAR_COUNT = 0;
    static inline int ENEMY_STAR_COUNT = 0;
    // A set, not an add. The banners, the crown flight and the campaign clock rule come with the
    // unit base.
    static void Set_HERO_STAR_COLLECTED(int count) { HERO_STAR_COUNT = count; }
    static void Set_ENEMY_STAR_COLLECTED(int count) { ENEMY_STAR_COUNT = count; }
};
