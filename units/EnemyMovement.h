#pragma once
// Stand-in for the common behaviour of units, huts and towers: only the attack flag the developer
// test battle clears. Deployment, targeting, movement, attacks, damage and death are not built yet.
#include "net/PhotonSuperclass.h"

class EnemyMovement : public PhotonSuperclass {
public:
    bool isAttacking = false;
};
