/*
 * Registers the skinless castle as a component; CastleTower supplies its behaviour.
 */
#include "ranged/TowerCannonOpponentOffline.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(TowerCannonOpponentOffline);
