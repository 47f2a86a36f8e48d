/*
 * Plays clips through a recording backend and checks what was asked for and how long each source
 * counts as playing, then tests WAV parsing and mixing on bytes and samples built in memory. The
 * source tests share one AudioSource made in SetUp and move time on by stepping engine frames. The
 * mixer test goes round the engine and asks a Mixer for output directly, so its positions depend
 * on the frames mixed and not on game time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// A 16-bit PCM WAV file in memory.
std::string wav16(int channels, int rate, const std::vector<int16_t>& samples) {
    // Writes the lowest byte first by shifting, so the file comes out the same whatever byte order
    // the machine uses.
    auto le32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto le16 = [](std::string& s, uint16_t v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>(v >> 8); };
    std::string data;
    for (int16_t v : samples) le16(data, static_cast<uint16_t>(v));
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. Three mono samples give 42.
    le32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    le32(s, 16);
    le16(s, 1);
    le16(s, static_cast<uint16_t>(channels));
    le32(s, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame, at 2 bytes a sample: stereo at 22050 gives 88200 and
    // 4.
    le32(s, static_cast<uint32_t>(rate * channels * 2));
    le16(s, static_cast<uint16_t>(channels * 2));
    le16(s, 16);
    s += "data";
    le32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

}  // namespace

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        Engine::setHeadless(true);
        Audio::useRecording();
        Audio::reset();
        // The frame counts in the tests below rely on this length. The cache is cleared so that a
        // placeholder made with another length is not reused.
        AudioClip::placeholderSeconds = 1.0;
        AudioClip::clearCache();
        src = GameObject::create("Music")->addComponent<AudioSource>();
    }
    void TearDown() override { Engine::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(Time::FixedStep);
    }
    // Belongs to the engine through its GameObject; Engine::reset() ends its life, so it is not
    // deleted here.
    AudioSource* src = nullptr;
};

TEST_F(AudioTest, RecordingBackendRecordsEachPlayWithItsSettings) {
    src->setClip("menu_theme");  // no such file: a silent placeholder
    src->setVolume(0.2f);
    src->setPitch(1.25f);
    src->setLoop(true);
    src->setMute(true);
    src->play();
    ASSERT_EQ(Audio::played().size(), 1u);
    const Audio::Played& p = Audio::played()[0];
    EXPECT_EQ(p.clip, "menu_theme");
    EXPECT_EQ(p.source, "Music");
    EXPECT_FLOAT_EQ(p.volume, 0.2f);
    EXPECT_FLOAT_EQ(p.pitch, 1.25f);
    EXPECT_TRUE(p.loop);
    EXPECT_TRUE(p.mute);
    EXPECT_DOUBLE_EQ(p.time, Time::time());
    EXPECT_TRUE(src->isPlaying());  // muted sources keep playing
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthAtItsPitchAndLoopsDoNot) {
    src->setClip("click");
    src->play();
    // A frame is 0.02 s, so 49 frames reach 0.98 s and the fiftieth ends the one-second clip.
    frames(49);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.98f, 1e-3f);
    frames(1);
    EXPECT_FALSE(src->isPlaying());

    src->setPitch(2);  // twice as fast: half as long
    src->play();
    frames(25);
    EXPECT_FALSE(src->isPlaying());

    src->setPitch(1);
    src->setLoop(true);
    src->play();
    // 120 frames are 2.4 s: two full loops and 0.4 s into the third.
    frames(120);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4f, 1e-3f);
}

TEST_F(AudioTest, PlayRestartsStopAndDisableEndIt) {
    src->setClip("a");
    src->play();
    frames(10);
    src->play();
    EXPECT_NEAR(src->time(), 0, 1e-6f);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    src->play();
    src->gameObject()->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->play();  // an inactive source does not start
    EXPECT_FALSE(src->isPlaying());
    // Four calls to play() but three records, because the one on the inactive object is not
    // recorded.
    EXPECT_EQ(Audio::played().size(), 3u);
}

TEST_F(AudioTest, PauseStopsGameTimeButNotSound) {
    src->setClip("a");
    src->play();
    Time::setTimeScale(0);
    // With game time stopped, 50 frames still use up the one-second clip.
    frames(50);
    EXPECT_FALSE(src->isPlaying());
    Time::setTimeScale(1);
}

TEST_F(AudioTest, WavClipsParseAndBrokenFilesAreRefused) {
    std::string why;
    // Samples are divided by 32768, so 16384 gives 0.5 and 32767 falls just short of 1. Four
    // samples over two channels make two frames.
    auto clip = AudioClip::fromWav("beep", wav16(2, 22050, {16384, -16384, 0, 32767}), why);
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frames, 2u);
    EXPECT_FLOAT_EQ(clip->sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->sample(0, 1), -0.5f);
    EXPECT_NEAR(clip->sample(1, 1), 1.0f, 1e-4f);
    EXPECT_NEAR(clip->length(), 2.0 / 22050, 1e-9);

    std::string good = wav16(1, 8000, {1, 2, 3});
    // The second entry passes its length because it holds zero bytes. The third stops 10 bytes
    // into the 16-byte fmt body.
    const std::pair<std::string, std::string> bad[] = {
        {"", "not a RIFF/WAVE file"},
        {std::string("RIFF\x10\0\0\0WAVEjunk", 16), "missing fmt or data chunk"},
        {good.substr(0, 30), "fmt chunk too short"},
    };
    for (auto& [bytes, reason] : bad) {
        EXPECT_EQ(AudioClip::fromWav("x", bytes, why), nullptr);
        EXPECT_EQ(why, reason);
    }
    // A data chunk that claims more than the file holds keeps what is there.
    std::string cut = good.substr(0, good.size() - 2);
    // Two bytes short is one mono sample short, leaving two of three frames.
    auto partial = AudioClip::fromWav("cut", cut, why);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->frames, 2u);
}

TEST_F(AudioTest, MixerAppliesVolumeMuteAndPitch) {
    std::string why;
    std::vector<int16_t> ramp;
    for (int i = 0; i < 100; ++i) ramp.push_back(16384);
    std::shared_ptr<const AudioClip> clip = AudioClip::fromWav("flat", wav16(1, 48000, ramp), why);
    Mixer m;
    int v = m.play(clip, {0.5f, 1, false, false});
    // Interleaved left and right, while mix() counts frames: the largest call, 46, fills 92
    // floats.
    float out[100];
    m.mix(out, 4, 48000);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);  // mono to both sides
    m.set(v, {0.5f, 1, false, true});
    m.mix(out, 4, 48000);
    EXPECT_FLOAT_EQ(out[2], 0);
    m.set(v, {1, 2, false, false});
    // The four muted frames still moved the position: 4 + 4 = 8.
    EXPECT_NEAR(m.position(v), 8.0 / 48000, 1e-9);
    m.mix(out, 4, 48000);
    EXPECT_NEAR(m.position(v), 16.0 / 48000, 1e-9);  // two frames of clip per output frame
    // 46 frames at double pitch need 92 more, and 16 + 92 is past the clip's 100.
    m.mix(out, 46, 48000);
    EXPECT_FALSE(m.playing(v));
}
