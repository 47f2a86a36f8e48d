/*
 * Turns sound names into shared clips of float samples. get() tries the cache, then reads the WAV
 * and parses it with fromWav(), and falls back to silent() when the name is refused or the file is
 * absent or unusable. Whichever clip results is cached, so callers get a non-null clip and a bad
 * file is warned about once until clearCache(). The byte readers check no bounds; fromWav()
 * settles chunk limits and format before its sample loop relies on them.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

namespace engine {

double AudioClip::placeholderSeconds = 1.0;

namespace {

std::map<std::string, std::shared_ptr<const AudioClip>>& cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> c;
    return c;
}

// Reads little-endian whatever the host's byte order or the offset's alignment. The cast through
// unsigned char stops a byte such as 0xFF from sign-extending over the others. The caller must
// know that at + 3 is inside the string.
uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

float AudioClip::sample(size_t frame, int channel) const {
    // A placeholder has frames but no samples, so the range test alone would let it index an empty
    // vector.
    if (samples.empty() || frame >= frames) return 0;
    // A mono clip answers channel 1 with channel 0, since min(1, 0) is 0, and so is heard on both
    // sides.
    return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(std::min(channel, channels - 1))];
}

std::shared_ptr<AudioClip> AudioClip::fromWav(const std::string& name, const std::string& b, std::string& why) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataAt = 0, dataLen = 0;
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id = b.substr(pos, 4);
        size_t len = u32(b, pos + 4);
        size_t body = pos + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap.
        if (len > b.size() - body) len = b.size() - body;  // a short last chunk keeps what is there
        if (id == "fmt ") {
            // The last field read below is the two bytes at offset 14, hence 16.
            if (len < 16) {
                why = "fmt chunk too short";
                return nullptr;
            }
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            if (format == 0xFFFE && len >= 26) format = u16(b, body + 24);  // the sub-format's first two bytes
            haveFmt = true;
        } else if (id == "data") {
            dataAt = body;
            dataLen = len;
            haveData = true;
        }
        // Chunks are padded to an even length: a body at 20 with len 5 puts the next header at 26.
        // Each pass moves at least 8 bytes on, so even empty chunks cannot stall the loop.
        pos = body + len + (len & 1);
    }
    if (!haveFmt || !haveData) {
        why = "missing fmt or data chunk";
        return nullptr;
    }
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) {
        why = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits";
        return nullptr;
    }
    // At least one channel keeps frameBytes above zero for the division below, and the rate floor
    // does the same for later divisions by sampleRate.
    if (channels < 1 || channels > 16 || rate < 1000 || rate > 384000) {
        why = "bad channel count or sample rate";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = std::min(channels, 2);
    clip->sampleRate = static_cast<int>(rate);
    size_t bytesPerSample = static_cast<size_t>(bits / 8);
    // The stride uses the file's channel count, not the clip's: six 16-bit channels make 12-byte
    // frames, of which bytes 0 to 3 are kept. The division then drops a partial last frame, so no
    // read runs past the data.
    size_t frameBytes = bytesPerSample * static_cast<size_t>(channels);
    clip->frames = dataLen / frameBytes;
    clip->samples.resize(clip->frames * static_cast<size_t>(clip->channels));
    for (size_t f = 0; f < clip->frames; ++f) {
        for (int c = 0; c < clip->channels; ++c) {
            size_t at = dataAt + f * frameBytes + static_cast<size_t>(c) * bytesPerSample;
            float v = 0;
            if (flt) {
                uint32_t raw = u32(b, at);
                std::memcpy(&v, &raw, sizeof v);
                // One NaN would spoil the whole mixed sum, and the mixer's final clamp would not
                // remove it.
                if (!std::isfinite(v)) v = 0;
            } else if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
                // 0.992.
                v = (static_cast<unsigned char>(b[at]) - 128) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<int16_t>(u16(b, at)) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of the word so that their sign bit lands on bit
                // 31; the shift by 8 then brings the value back signed. Bytes FF FF FF become
                // 0xFFFFFF00, then -1.
                int32_t s = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
                                                 static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
                                                 static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 24);
                v = static_cast<float>(s >> 8) / 8388608.0f;
            } else {
                v = static_cast<float>(static_cast<int32_t>(u32(b, at))) / 2147483648.0f;
            }
            clip->samples[f * static_cast<size_t>(clip->channels) + static_cast<size_t>(c)] = v;
        }
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::silent(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->placeholder = true;
    // Negative seconds give zero frames, for which the mixer starts no voice. One second at the
    // default rate gives 48000.
    clip->frames = static_cast<size_t>(std::max(0.0, seconds) * clip->sampleRate);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    // The name becomes part of a path, so an empty one, a leading slash or any ".." is refused,
    // even in "a..b"; "ui/click" passes.
    bool safe = !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
    std::string rel = "sounds/" + name + ".wav";
    if (safe && Assets::exists(rel)) {
        if (auto bytes = Assets::readText(rel, 64u << 20)) {
            std::string why;
            clip = fromWav(name, *bytes, why);
            if (!clip) log::warning("sound " + rel + " not usable (" + why + "); playing silence instead");
        }
    } else if (!safe) {
        log::warning("sound name refused: " + name);
    }
    if (!clip) clip = silent(name, placeholderSeconds);
    // Placeholders are cached too: a file added later, or a new placeholderSeconds, has no effect
    // on this name until clearCache().
    c[name] = clip;
    return clip;
}

void AudioClip::clearCache() { cache().clear(); }

}  // namespace engine
