/*
 * Opens one process-wide output device and lets SDL's audio thread pull sound from the mixer. Only
 * the mixer's address is kept, so it must outlive the open device. A successful open is balanced
 * by close, and repeating either call does nothing.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

SDL_AudioDeviceID device = 0;
int deviceRate = 48000;

void callback(void* user, Uint8* stream, int len) {
    auto* m = static_cast<Mixer*>(user);
    // len counts bytes and a stereo float frame takes 8, so 8192 bytes make 1024 frames.
    int frames = len / static_cast<int>(2 * sizeof(float));
    m->mix(reinterpret_cast<float*>(stream), frames, deviceRate);
}

}  // namespace

bool SdlAudio::open(Mixer& mixer) {
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("SDL audio unavailable: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = &mixer;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device) {
        log::warning(std::string("could not open an audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may run at another rate than requested; store it before unpausing, because the
    // callback reads it.
    deviceRate = have.freq;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudio::close() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
