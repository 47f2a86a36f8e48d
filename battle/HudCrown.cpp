#include "battle/HudCrown.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(HudCrown);
