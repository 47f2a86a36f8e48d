#pragma once
// The pocket dragon: a base flyer in its side's skin.
#include "units/EnemyMovement.h"

class Dragon : public EnemyMovement {
public:
    void start() override;
};
