#pragma once
// The audio backend: the SDL device, or (headless and tests) a recording backend that plays
// nothing, moves the voices on by each frame's real time and records every play so tests can
// assert on what was heard. Recording is the default until useSdl succeeds.
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace engine {

class Audio {
public:
    struct Played {
        double time;         // game time of the play
        std::string clip;
        std::string source;  // object path of the source
        float volume;
        float pitch;
        bool loop;
        bool mute;
    };

    static void useRecording();
    // Opens the SDL audio device; false (staying on recording) when there is none.
    static bool useSdl();
    static bool recording();

    static Mixer& mixer();
    static void record(const Played& p);
    static const std::vector<Played>& played();
    static void clearPlayed();

    // Makes sure the headless clock moves the voices (Phase::EndOfFrame, once).
    static void ensureClock();
    // Stops every voice and forgets the record (tests).
    static void reset();
    static void shutdown();
};

}  // namespace engine
