#pragma once
// Sound data: assets/sounds/NAME.wav when it exists (PCM 8/16/24/32-bit or 32-bit float, mono or
// stereo; more channels keep the first two), else a silent placeholder of placeholderSeconds so
// loops, lengths and isPlaying behave the same with or without the art.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int channels = 1;       // 1 or 2
    int sampleRate = 48000;
    size_t frames = 0;      // length in sample frames
    std::vector<float> samples;  // interleaved; empty for a placeholder
    bool placeholder = false;

    double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
    // Sample of a channel at a frame (0 past the end or for a placeholder).
    float sample(size_t frame, int channel) const;

    // Loaded once per name and shared.
    static std::shared_ptr<const AudioClip> get(const std::string& name);
    static std::shared_ptr<const AudioClip> silent(const std::string& name, double seconds);
    // Parses a WAV file; nullptr with why when it is not one we can read.
    static std::shared_ptr<AudioClip> fromWav(const std::string& name, const std::string& bytes, std::string& why);

    static double placeholderSeconds;
    static void clearCache();
};

}  // namespace engine
