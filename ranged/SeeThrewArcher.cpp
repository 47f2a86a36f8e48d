/*
 * Registers the see-through archer, which runs on AimingUnit with its constructor's settings.
 */
#include "ranged/SeeThrewArcher.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(SeeThrewArcher);
