/*
 * Keeps the playing voices by id and moves them on in clip frames, by elapsed seconds in advance()
 * or by output frame in mix(). Both use step() to decide whether a voice goes on, loops or ends,
 * and erase those that end. The mutex guards the voice map against the device thread; step()
 * expects it to be held already.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Mixer::play(std::shared_ptr<const AudioClip> clip, Params p) {
    std::lock_guard lock(mutex_);
    int id = next_++;
    if (next_ <= 0) next_ = 1;
    // A null or empty clip uses up an id but gets no voice, so playing() is false at once and
    // step() never calls fmod with a zero length.
    if (clip && clip->frames > 0) voices_[id] = Voice{std::move(clip), p, 0};
    return id;
}

void Mixer::set(int voice, Params p) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.p = p;
}

void Mixer::stop(int voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool Mixer::playing(int voice) const {
    std::lock_guard lock(mutex_);
    return voices_.count(voice) != 0;
}

double Mixer::position(int voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    return it->second.pos / it->second.clip->sampleRate;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::step(Voice& v, double frames) {
    double len = static_cast<double>(v.clip->frames);
    v.pos += frames;
    // Half a sample of slack: frame times are floats, and 50 steps of 0.02 must end a 1 s clip.
    if (v.pos < len - 0.5) return true;
    if (!v.p.loop) return false;
    // Also covers a step longer than the clip: length 100 and position 250 give 50.
    v.pos = std::fmod(v.pos, len);
    return true;
}

void Mixer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        double frames = seconds * std::max(0.0f, v.p.pitch) * v.clip->sampleRate;
        it = step(v, frames) ? std::next(it) : voices_.erase(it);
    }
}

void Mixer::mix(float* out, int frames, int rate) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const AudioClip& c = *v.clip;
        // A 24000 Hz clip at pitch 1 on a 48000 Hz device moves half a frame per output frame.
        double inc = std::max(0.0f, v.p.pitch) * c.sampleRate / static_cast<double>(rate);
        float gain = v.p.mute ? 0 : v.p.volume * masterVolume;
        bool alive = true;
        for (int i = 0; i < frames && alive; ++i) {
            if (gain != 0 && !c.samples.empty()) {
                size_t f0 = static_cast<size_t>(v.pos);
                float t = static_cast<float>(v.pos - static_cast<double>(f0));
                // The last frame blends into the first when looping, which avoids a jump; a
                // one-shot repeats its last frame.
                size_t f1 = f0 + 1 < c.frames ? f0 + 1 : (v.p.loop ? 0 : f0);
                for (int ch = 0; ch < 2; ++ch) {
                    float s = c.sample(f0, ch) * (1 - t) + c.sample(f1, ch) * t;
                    out[i * 2 + ch] += s * gain;
                }
            }
            // Muted and placeholder voices step too, so they end on time.
            alive = step(v, inc);
        }
        it = alive ? std::next(it) : voices_.erase(it);
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
