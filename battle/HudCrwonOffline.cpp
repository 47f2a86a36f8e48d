#include "battle/HudCrwonOffline.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(HudCrwonOffline);
