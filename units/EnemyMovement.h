#pragma once
// Stand-in for the common behaviour of units, huts and towers: only the attack flag the developer
// test battle clears, and the kind and sight that projectiles read of their thrower. Deployment,
// targeting, movement, attacks, damage and death are not built yet.
#include "core/EnemyType.h"
#include "net/PhotonSuperclass.h"

class EnemyMovement : public PhotonSuperclass {
public:
    bool isAttacking = false;
    EnemyType enemyType = EnemyType::Nun;
    float attacksight = 3;  // negated for the opponent side's units in local matches
};
