/*
 * Registers the background component with the engine; its behaviour is inline in the header.
 */
#include "menus/BgMovementSingleton.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(BgMovementSingleton);
