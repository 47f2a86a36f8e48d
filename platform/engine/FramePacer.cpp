/*
 * Sleeps each frame out to a slot on a steady clock.
 */
#include "platform/engine/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::pace(double seconds) {
    using clock = std::chrono::steady_clock;
    if (seconds <= 0) {
        started_ = false;
        return;
    }
    const auto now = clock::now();
    const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    // With a 10 ms step, 4 ms of work sleeps 6; 15 ms restarts the slots from now.
    if (!started_ || next_ + step < now) next_ = now;
    started_ = true;
    next_ += step;
    if (next_ > now) std::this_thread::sleep_until(next_);
}

}  // namespace engine
