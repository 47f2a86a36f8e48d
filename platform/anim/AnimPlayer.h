#pragma once
// Plays one named clip of a skeleton directly (no state machine) and reports each event it passes on
// `events`, with the track it came from. Playing a clip always starts it from its beginning.
#include <string>

#include "platform/anim/AnimDriver.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/engine/Event.h"

namespace engine {

struct AnimTrackEntry {
    std::string clip;
    bool loop = false;
    double time = 0;
};

class AnimPlayer : public AnimDriver {
public:
    // Subscribers get (track, event) for every event the playing clip passes.
    Event<const AnimTrackEntry&, const AnimEventDef&> events;

    void fields(Fields& f) override;
    void start() override;
    void advance(float dt) override;

    // False (and a warning) when the skeleton has no such clip.
    bool play(const std::string& clip, bool loop);
    void stop();
    const std::string& currentClip() const { return track_.clip; }
    bool isPlaying() const { return playback_.clip() && !playback_.finished(); }
    double clipTime() const override { return playback_.time(); }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

private:
    std::string startClip_;
    bool startLoop_ = true;
    float timeScale_ = 1;
    AnimTrackEntry track_;
    uint64_t generation_ = 0;
    bool played_ = false;
    ClipPlayback playback_;
};

}  // namespace engine
