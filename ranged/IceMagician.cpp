/*
 * Registers the ice magician, which runs on AimingUnit with its constructor's settings.
 */
#include "ranged/IceMagician.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(IceMagician);
