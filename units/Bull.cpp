/*
 * Registers the bull as a component; its behaviour comes from ChargingBull.
 */
#include "units/Bull.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(Bull);
