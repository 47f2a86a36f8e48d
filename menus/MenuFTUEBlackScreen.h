#pragma once
// Stand-in for the menu tutorial overlay: only its step counter, which the chest unlock time reads.
// The overlay itself is not built yet.
// Face: the chest unlock time reads the step.
class MenuFTUEBlackScreen {
public:
    static inline int STEP_COUNTER = 0;
};
