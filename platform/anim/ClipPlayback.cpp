#include "platform/anim/ClipPlayback.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace engine {
namespace {
// Steps of 0.02 s summed over a long clip drift by far less than this.
constexpr double Epsilon = 1e-5;
}  // namespace

void ClipPlayback::start(const AnimClip* clip, bool loop) { start(clip, loop, Time::time()); }

void ClipPlayback::start(const AnimClip* clip, bool loop, double startedAt) {
    clip_ = clip;
    loop_ = loop;
    time_ = 0;
    nextEvent_ = 0;
    finished_ = false;
    startTime_ = startedAt;
}

void ClipPlayback::stop() {
    clip_ = nullptr;
    finished_ = true;
}

void ClipPlayback::advance(double dt, const std::function<bool(const AnimEventDef&)>& fire) {
    // A clip started at this very instant has not played any of itself yet.
    if (!clip_ || finished_ || dt <= 0 || Time::time() <= startTime_ + 1e-9) return;
    const AnimClip* clip = clip_;
    double duration = clip->duration;
    double target = time_ + dt;
    for (int wraps = 0; wraps < 10000; ++wraps) {
        double end = std::min(target, duration);
        while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= end + Epsilon) {
            const AnimEventDef& ev = clip->events[nextEvent_++];
            if (!fire(ev) || clip_ != clip) return;
        }
        if (target < duration - Epsilon) {
            time_ = target;
            return;
        }
        if (!loop_) {
            time_ = duration;
            finished_ = true;
            return;
        }
        target = std::max(0.0, target - duration);
        time_ = 0;
        nextEvent_ = 0;
    }
}

}  // namespace engine
