#pragma once
// Keeps a loop from running faster than a frame budget by sleeping out the rest of each frame.
#include <chrono>

namespace engine {

class FramePacer {
public:
    // Sleeps until `seconds` have passed since the previous frame's slot; 0 or less waits not at
    // all. A frame that ran late starts the count afresh instead of rushing to catch up.
    void pace(double seconds);

private:
    std::chrono::steady_clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine
