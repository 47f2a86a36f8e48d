#pragma once
// The fire-throwing bat: a base flyer in its side's skin.
#include "units/EnemyMovement.h"

class FireThrowingBat : public EnemyMovement {
public:
    void start() override;
};
