#pragma once
// Every sound by number, on the entries configured in the scene, under the music and sound switches.
#include <string>
#include <vector>

#include "core/SOUND.h"
#include "core/Singleton.h"

namespace engine {
class AudioSource;
class Fields;
}  // namespace engine

// One configured sound: which identifier it answers to, where it plays and how.
struct Sound {
    SOUND name = SOUND::NONE;
    engine::Ref<engine::AudioSource> source;
    SOUND_TYPE type = SOUND_TYPE::SFX;
    std::string clip;
    bool Loop = false;
    float volume = 1;
    float Pitch = 1;
    void fields(engine::Fields& f);
};

class SoundManager : public Singleton<SoundManager> {
public:
    bool musicOn = true;
    bool soundOn = true;
    std::vector<Sound> Sounds;

    void fields(engine::Fields& f) override;
    void awake() override;

    static void Play(SOUND id);
    static void Play(SOUND id, float pitch);
    static void Play(SOUND id, engine::AudioSource* source);
    static void Stop(SOUND id);
    static bool isplaying(SOUND id);
    static void StopAllSound();
    static void StopAllSoundExceptOne();
    static void SoundIngamePitchChange(float value);
    static void Play_LogoSound();
    static bool MusicOn();
    static void MusicOn(bool on);
    static bool SoundOn();
    static void SoundOn(bool on);

    void ResotreSoundSettings();
    engine::AudioSource* GetAudioSource(SOUND id) const;

    // Whether the battle filter lets this identifier through now.
    static bool passesBattleFilter(SOUND id);
};
