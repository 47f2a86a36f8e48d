#include "combat/FirePitAmount.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(FirePitAmount);
