/*
 * Registers the castle as a component; its behaviour comes from CastleTower.
 */
#include "ranged/TowerCannon.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(TowerCannon);
