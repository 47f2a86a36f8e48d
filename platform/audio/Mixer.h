#pragma once
// The voices that are playing and the mix of them. The SDL device pulls mix() from its own
// thread; headless runs call advance() once a frame instead, so positions and ends behave alike.
#include <map>
#include <memory>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace engine {

class Mixer {
public:
    struct Params {
        float volume = 1;
        float pitch = 1;  // playback speed; 0 holds the position
        bool loop = false;
        bool mute = false;
    };

    int play(std::shared_ptr<const AudioClip> clip, Params p);  // returns a voice id (never 0)
    void set(int voice, Params p);
    void stop(int voice);
    void stopAll();
    bool playing(int voice) const;
    double position(int voice) const;  // seconds into the clip
    size_t voiceCount() const;

    void advance(double seconds);
    // Adds the voices into an interleaved stereo buffer at this rate (the buffer is overwritten).
    void mix(float* out, int frames, int rate);
    float masterVolume = 1;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        Params p;
        double pos = 0;  // in clip frames
    };
    // Moves a voice on by clip frames; false when a one-shot has run out.
    static bool step(Voice& v, double frames);
    mutable std::mutex mutex_;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace engine
