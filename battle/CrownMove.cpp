#include "battle/CrownMove.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(CrownMove);
