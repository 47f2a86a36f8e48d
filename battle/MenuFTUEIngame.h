#pragma once
// Stand-in for the in-battle tutorial: its step counter and the step setter the units call. The
// tutorial steps' own actions are not built yet.
#include "core/GloalConstants.h"

class MenuFTUEIngame {
public:
    static inline int STEP_COUNTER = 0;  // 0 (none) or 1 to 10

    // Outside the tutorial battle nothing moves.
    static void SetSTEP_COUNTER(int counter) {
        if (!GloalConstants::IS_FTUE_ON) return;
        STEP_COUNTER = counter;
    }
};
