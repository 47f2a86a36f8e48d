/*
 * Registers RageAmount as a component; its behaviour is in the header.
 */
#include "combat/RageAmount.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(RageAmount);
