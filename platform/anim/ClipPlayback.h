#pragma once
// The play head of one clip: advances by scaled time and reports each event it passes, in order.
// A clip started at game time T begins moving on the first frame after T, so its event at time t
// fires on the frame at T + t (at playback speed 1).
#include <functional>

#include "platform/anim/SkeletonData.h"

namespace engine {

class ClipPlayback {
public:
    void start(const AnimClip* clip, bool loop);
    // As if started at game time `startedAt` (not later than now).
    void start(const AnimClip* clip, bool loop, double startedAt);
    void stop();
    const AnimClip* clip() const { return clip_; }
    bool loop() const { return loop_; }
    double time() const { return time_; }
    bool finished() const { return finished_; }

    // fire returns false to stop at once (the driver switched clips from inside the event).
    void advance(double dt, const std::function<bool(const AnimEventDef&)>& fire);

private:
    const AnimClip* clip_ = nullptr;
    bool loop_ = false;
    double time_ = 0;
    size_t nextEvent_ = 0;
    bool finished_ = false;
    double startTime_ = 0;
};

}  // namespace engine
