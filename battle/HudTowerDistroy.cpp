#include "battle/HudTowerDistroy.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(HudTowerDistroy);
