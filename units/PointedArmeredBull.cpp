/*
 * Registers the bull; the charging base supplies all its behaviour.
 */
#include "units/PointedArmeredBull.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(PointedArmeredBull);
