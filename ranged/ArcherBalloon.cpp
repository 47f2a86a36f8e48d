/*
 * Registers the balloon archer; its settings are passed to AimingUnit by the constructor.
 */
#include "ranged/ArcherBalloon.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(ArcherBalloon);
