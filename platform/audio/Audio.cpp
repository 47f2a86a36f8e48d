/*
 * Holds one process-wide mixer and settles what moves its voices: the SDL device, or an
 * end-of-frame system while recording. The sdl flag is the switch that recording(), record() and
 * that system read.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/SdlAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct State {
    Mixer mixer;
    bool sdl = false;
    bool clock = false;
    std::vector<Audio::Played> played;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void Audio::useRecording() {
    // The device closes before the flag drops, so the clock does not advance voices the device
    // still pulls.
    if (st().sdl) SdlAudio::close();
    st().sdl = false;
    ensureClock();
}

bool Audio::useSdl() {
    if (st().sdl) return true;
    if (!SdlAudio::open(st().mixer)) {
        log::warning("no audio device; sounds are recorded, not played");
        useRecording();
        return false;
    }
    st().sdl = true;
    return true;
}

bool Audio::recording() { return !st().sdl; }

Mixer& Audio::mixer() { return st().mixer; }

void Audio::record(const Played& p) {
    if (!recording()) return;
    // Trimming half at once keeps the costly erase at the front rare: at 100000 entries the oldest
    // 50000 go, and the next trim is 50000 plays later.
    auto& v = st().played;
    // A long headless run keeps the latest plays only.
    if (v.size() >= 100000) v.erase(v.begin(), v.begin() + 50000);
    v.push_back(p);
}

const std::vector<Audio::Played>& Audio::played() { return st().played; }
void Audio::clearPlayed() { st().played.clear(); }

void Audio::ensureClock() {
    if (st().clock) return;
    // The system stays registered and tests recording() each frame, so it idles while SDL plays.
    st().clock = true;
    // Audio runs on real time: a time scale of 0 does not hold it.
    Engine::addSystem(Phase::EndOfFrame, [] {
        if (recording()) st().mixer.advance(Time::unscaledDeltaTime());
    });
}

void Audio::reset() {
    st().mixer.stopAll();
    st().played.clear();
}

void Audio::shutdown() {
    st().mixer.stopAll();
    if (st().sdl) SdlAudio::close();
    st().sdl = false;
}

}  // namespace engine
