#pragma once
// Stand-in for the in-battle tutorial: only its step counter, which touch steering reads.
// The tutorial steps themselves are not built yet.
// Face: touch steering reads the step.
class MenuFTUEIngame {
public:
    static inline int STEP_COUNTER = 0;  // 0 (none) or 1 to 10
};
