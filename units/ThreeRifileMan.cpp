/*
 * Registers the squad type as a component, with no behaviour added.
 */
#include "units/ThreeRifileMan.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(ThreeRifileMan);
