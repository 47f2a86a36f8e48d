/*
 * Checks which sounds may start, how loud they are and what the player's switches do to them. The
 * fixture builds a manager with a recording audio backend, and the tests call the static functions
 * and then look at the individual sources. Pause, battle result and active scene together decide
 * whether a sound is let through, so tests about that filter set all of them first.
 */
#include "HeadlessFixture.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

class SoundManagerTest : public HeadlessTest {
protected:
    // The order of the add calls fixes the indexes used by source(): 0 and 1 are music, 2 is the
    // button click, 3 and 4 share the ARROW_SHOWER identifier. The settings are restored last,
    // when the sources they apply to exist, and from emptied preferences.
    void SetUp() override {
        HeadlessTest::SetUp();
        Prefs::deleteAll();
        Audio::useRecording();
        Audio::clearPlayed();
        SoundManager::resetForTests();
        GloalConstants::isWinLoseOccured = false;
        GloalConstants::IS_PAUSE = false;
        auto* go = GameObject::create("Sounds");
        manager = go->addComponent<SoundManager>();
        add(SOUND::SOUND_BACKGROUND, SOUND_TYPE::MUSIC, 0.8f);
        add(SOUND::BG_SOUND_MENU, SOUND_TYPE::MUSIC, 1.0f);
        add(SOUND::BUTTON_CLICK, SOUND_TYPE::SFX, 1.0f);
        add(SOUND::ARROW_SHOWER, SOUND_TYPE::SFX, 0.6f);
        add(SOUND::ARROW_SHOWER, SOUND_TYPE::SFX, 0.4f);
        manager->ResotreSoundSettings();
    }
    AudioSource* add(SOUND id, SOUND_TYPE type, float volume) {
        auto* src = GameObject::create("src", manager->gameObject())->addComponent<AudioSource>();
        Sound s;
        s.name = id;
        s.source = src;
        s.type = type;
        s.clip = soundName(static_cast<int>(id));
        s.volume = volume;
        manager->Sounds.push_back(s);
        return src;
    }
    AudioSource* source(size_t i) { return manager->Sounds[i].source.get(); }
    // Loading is only a request until a frame runs, so one frame is needed before the new scene
    // index counts.
    static void enterScene(int index) {
        SceneManager::setLoader([](int, std::string&) { return true; });
        SceneManager::loadScene(index);
        Engine::frame(Time::FixedStep);
    }
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, BattleFilterWhilePausedAndAfterResult) {
    // The manager belongs to the current scene and would be destroyed by the scene change without
    // this.
    dontDestroyOnLoad(manager->gameObject());
    enterScene(2);
    GloalConstants::IS_PAUSE = true;
    SoundManager::Play(SOUND::SOUND_BACKGROUND);
    SoundManager::Play(SOUND::ARROW_SHOWER);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    EXPECT_FALSE(source(0)->isPlaying());
    EXPECT_FALSE(source(3)->isPlaying());
    EXPECT_TRUE(source(2)->isPlaying());
    // The pause is still on. The result lets the background music through again, but ARROW_SHOWER
    // stays blocked, and the button click was allowed even before.
    GloalConstants::isWinLoseOccured = true;
    SoundManager::Play(SOUND::SOUND_BACKGROUND);
    EXPECT_TRUE(source(0)->isPlaying());
    SoundManager::Play(SOUND::ARROW_SHOWER);
    EXPECT_FALSE(source(3)->isPlaying());
}

TEST_F(SoundManagerTest, NoFilterOutsideTheBattleScene) {
    dontDestroyOnLoad(manager->gameObject());
    enterScene(1);
    GloalConstants::IS_PAUSE = true;
    GloalConstants::isWinLoseOccured = true;
    SoundManager::Play(SOUND::ARROW_SHOWER);
    EXPECT_TRUE(source(3)->isPlaying());
}

// Without a pitch, Play starts the first match, index 3. With a pitch it starts each match, so
// index 4 joins in at 1.5. Stop has to silence both.
TEST_F(SoundManagerTest, DuplicateIdentifiersPlayFirstStopAllPitchPlaysAll) {
    SoundManager::Play(SOUND::ARROW_SHOWER);
    EXPECT_TRUE(source(3)->isPlaying());
    EXPECT_FALSE(source(4)->isPlaying());
    SoundManager::Play(SOUND::ARROW_SHOWER, 1.5f);
    EXPECT_TRUE(source(4)->isPlaying());
    EXPECT_FLOAT_EQ(source(4)->pitch(), 1.5f);
    EXPECT_TRUE(SoundManager::isplaying(SOUND::ARROW_SHOWER));
    SoundManager::Stop(SOUND::ARROW_SHOWER);
    EXPECT_FALSE(source(3)->isPlaying());
    EXPECT_FALSE(source(4)->isPlaying());
}

// The level heard is not the volume stored with the sound: the entry of 1.0 plays at 0.2 and the
// entry of 0.8 at 0.4.
TEST_F(SoundManagerTest, MusicLevelsAndPitchChange) {
    SoundManager::Play(SOUND::BG_SOUND_MENU);
    EXPECT_FLOAT_EQ(source(1)->volume(), 0.2f);
    SoundManager::Play(SOUND::SOUND_BACKGROUND);
    EXPECT_FLOAT_EQ(source(0)->volume(), 0.4f);
    // Cleared so that the count below covers just the restart caused by the pitch change.
    Audio::clearPlayed();
    SoundManager::SoundIngamePitchChange(1.25f);
    ASSERT_EQ(Audio::played().size(), 1u);  // restarted from the beginning
    EXPECT_FLOAT_EQ(source(0)->pitch(), 1.25f);
    EXPECT_FLOAT_EQ(source(0)->volume(), 0.4f);  // faster, not louder
}

TEST_F(SoundManagerTest, SwitchesMuteByKindAndPersist) {
    EXPECT_TRUE(SoundManager::SoundOn());  // absent preference reads as on
    SoundManager::SoundOn(false);
    // The default of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(Prefs::getInt("soundOn", -1), 0);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    EXPECT_TRUE(source(2)->isPlaying());  // plays, silently
    EXPECT_TRUE(source(2)->mute());
    EXPECT_FALSE(source(0)->mute());
    SoundManager::SoundOn(true);
    EXPECT_FALSE(source(2)->mute());
    EXPECT_TRUE(source(2)->isPlaying());
    // The two switches are independent: this one mutes the music sources and leaves the button
    // click audible.
    SoundManager::MusicOn(false);
    EXPECT_TRUE(source(0)->mute());
    EXPECT_TRUE(source(1)->mute());
    EXPECT_FALSE(source(2)->mute());
}

TEST_F(SoundManagerTest, UnknownIdentifierAndStopAllExceptOne) {
    // Neither identifier is among the added sounds, so both calls have to pass without playing
    // anything.
    SoundManager::Play(SOUND::NONE);
    SoundManager::Play(SOUND::MISSILE);
    EXPECT_TRUE(Audio::played().empty());
    // This sound is the one that StopAllSoundExceptOne spares; StopAllSound ends it as well.
    auto* blast = add(SOUND::BOMB_BLAST_CASEL_TOWER_DISTROY, SOUND_TYPE::SFX, 1);
    SoundManager::Play(SOUND::BOMB_BLAST_CASEL_TOWER_DISTROY);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SoundManager::StopAllSoundExceptOne();
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_FALSE(source(2)->isPlaying());
    SoundManager::StopAllSound();
    EXPECT_FALSE(blast->isPlaying());
}

}  // namespace
