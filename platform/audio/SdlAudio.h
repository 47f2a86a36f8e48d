#pragma once
// The SDL audio device that pulls the mixer: 48 kHz stereo float.
namespace engine {

class Mixer;

class SdlAudio {
public:
    static bool open(Mixer& mixer);
    static void close();
};

}  // namespace engine
