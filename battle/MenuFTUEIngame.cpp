#include "battle/MenuFTUEIngame.h"

#include "core/GloalConstants.h"

void MenuFTUEIngame::SetSTEP_COUNTER(int counter) {
    if (!GloalConstants::IS_FTUE_ON) return;
    STEP_COUNTER = counter;
}
