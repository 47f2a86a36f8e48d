/*
 * Ties a component's playback settings to at most one tracked voice in the shared mixer. play()
 * starts a fresh voice and keeps its id, the setters store a value and push the whole set to that
 * voice, and stop() drops it. The mixer removes a finished one-shot by itself, so voice_ can stay
 * non-zero after the sound has ended and isPlaying() must ask the mixer.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

namespace engine {

KR_COMPONENT(AudioSource);

void AudioSource::fields(Fields& f) {
    f("clip", clipName_);
    f("loop", loop_);
    f("volume", volume_);
    f("pitch", pitch_);
    f("mute", mute_);
    f("playOnAwake", playOnAwake);
}

void AudioSource::describe(Description& d) const {
    // Only what can be heard now; idle sources would drown the dump.
    if (!clip_ || !isPlaying()) return;
    d.text("clip", clip_->name).flag("playing", true);
    if (mute_) d.flag("mute", true);
}

void AudioSource::awake() {
    if (!clipName_.empty() && !clip_) clip_ = AudioClip::get(clipName_);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> c) {
    // A running voice holds its own reference to the old clip and plays on; the new one is heard
    // from the next play().
    clip_ = std::move(c);
    clipName_ = clip_ ? clip_->name : "";
}

void AudioSource::setClip(const std::string& name) { setClip(name.empty() ? nullptr : AudioClip::get(name)); }

Mixer::Params AudioSource::params() const { return {volume_, pitch_, loop_, mute_}; }

void AudioSource::push() {
    if (voice_) Audio::mixer().set(voice_, params());
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    push();
}

void AudioSource::setVolume(float v) {
    volume_ = std::max(0.0f, v);
    push();
}

void AudioSource::setPitch(float p) {
    pitch_ = std::clamp(p, 0.0f, 3.0f);
    push();
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    push();
}

void AudioSource::play() {
    // This comes before the checks, so play() without a clip still ends the current sound.
    stop();
    if (!clip_ || !isActiveAndEnabled()) return;
    Audio::ensureClock();
    voice_ = Audio::mixer().play(clip_, params());
    Audio::record({Time::time(), clip_->name, gameObject()->path(), volume_, pitch_, loop_, mute_});
}

void AudioSource::stop() {
    if (voice_) Audio::mixer().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && Audio::mixer().playing(voice_); }

float AudioSource::time() const { return voice_ ? static_cast<float>(Audio::mixer().position(voice_)) : 0; }

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    Audio::ensureClock();
    Mixer::Params p{volume_ * volumeScale, pitch_, false, mute_};
    // The id is dropped, so stop() and later setter calls do not reach this voice. Volume 0.5 with
    // scale 0.5 is fixed at 0.25 here.
    Audio::mixer().play(c, p);
    Audio::record({Time::time(), c->name, gameObject()->path(), p.volume, p.pitch, false, mute_});
}

}  // namespace engine
