#pragma once
// Plays one clip at a time: play() starts it from the beginning, pitch is the playback speed,
// mute silences it without stopping it. Disabling or destroying the source stops it.
// Authored as {"type": "AudioSource", "clip": "NAME", "loop": true, "volume": 0.5}.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"

namespace engine {

class AudioSource : public Component, public Describable {
public:
    void fields(Fields& f) override;
    void describe(Description& d) const override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void setClip(std::shared_ptr<const AudioClip> c);
    void setClip(const std::string& name);  // "" clears it
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    bool loop() const { return loop_; }
    void setLoop(bool on);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool mute() const { return mute_; }
    void setMute(bool on);
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    // A fire-and-forget play of another clip at volume x scale; it does not stop the source's own clip.
    void playOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale = 1);

private:
    void push();
    Mixer::Params params() const;
    std::string clipName_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    int voice_ = 0;
};

}  // namespace engine
