#include "units/EnemyMovement.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(EnemyMovement);
