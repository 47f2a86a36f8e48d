/*
 * Registers the freeze zone component, whose one own field is lifeTime.
 */
#include "combat/FreezBehaviour.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(FreezBehaviour);
