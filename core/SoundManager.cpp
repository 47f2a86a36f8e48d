/*
 * Plays, stops and mutes sounds by looking an identifier up in the Sounds list of the single
 * manager. The static calls fetch that manager first and play or stop nothing when there is none
 * or its list is empty. The music and sound switches are kept in the preferences: setSwitch stores
 * a change, and ResotreSoundSettings reads both back and sets the mute of each entry's source.
 * Playing an entry on its own source does not ask the switches, since the mute on the source takes
 * care of them.
 */
#include "core/SoundManager.h"

#include <stdexcept>

#include "core/GloalConstants.h"
#include "core/SceneIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"

KR_COMPONENT(SoundManager);

void Sound::fields(engine::Fields& f) {
    f("name", name);
    f("source", source);
    f("type", type);
    f("clip", clip);
    f("Loop", Loop);
    f("volume", volume);
    f("Pitch", Pitch);
}

void SoundManager::fields(engine::Fields& f) {
    f("musicOn", musicOn);
    f("soundOn", soundOn);
    f("Sounds", Sounds);
}

void SoundManager::awake() { ResotreSoundSettings(); }

namespace {

// Throws where Instance gives null, as it does while the application quits, so that the two
// callers with a catch block log the absence. The other methods call Instance themselves and
// return quietly.
SoundManager* manager() {
    SoundManager* m = SoundManager::Instance();
    if (!m) throw std::runtime_error("no sound manager");
    return m;
}

// A manager without entries has nothing to play, stop or mute.
bool hasList(const SoundManager* m) { return m && !m->Sounds.empty(); }

// Volume and pitch come in separately because callers replace the entry's own values; the rest is
// taken from the entry.
void applyEntry(engine::AudioSource& src, const Sound& s, float volume, float pitch) {
    src.setClip(s.clip);
    src.setLoop(s.Loop);
    src.setVolume(volume);
    src.setPitch(pitch);
    src.play();
}

}  // namespace

// Holds sounds back only in the battle scene, and there only once the battle is decided or while
// it is paused. In a mere pause a button click passes and the background music does not; after a
// win or loss both do. Of the Play overloads, only the one with just an identifier asks this.
bool SoundManager::passesBattleFilter(SOUND id) {
    bool result = GloalConstants::isWinLoseOccured;
    if (!(result || GloalConstants::IS_PAUSE)) return true;
    if (engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Battle)) return true;
    switch (id) {
        case SOUND::SOUND_WIN:
        case SOUND::SOUND_LOSE:
        case SOUND::BUTTON_CLICK:
        case SOUND::DIE_HERO:
        case SOUND::CHEST_CARD_OVERVIEW:
        case SOUND::HERO_VECTORY_1:
        case SOUND::HERO_VECTORY_2:
        case SOUND::SHIELD_TRAVEL:
        case SOUND::SHIELD_PLACE:
        case SOUND::CONFITY:
        case SOUND::WIN_CHEER:
        case SOUND::BOMB_BLAST_CASEL_TOWER_DISTROY: return true;
        case SOUND::SOUND_BACKGROUND: return result;  // not while merely paused
        default: return false;
    }
}

void SoundManager::Play(SOUND id) {
    try {
        SoundManager* m = manager();
        if (!hasList(m)) return;
        if (!passesBattleFilter(id)) return;
        // Only the first entry with this identifier is played, and an identifier without an entry
        // does nothing.
        for (const Sound& s : m->Sounds) {
            if (s.name != id) continue;
            if (!s.source) throw std::runtime_error("sound entry without a source");
            float volume = s.volume;
            // The two music tracks are turned down here: an entry volume of 0.8 plays at 0.4 in
            // the first case and at 0.16 in the second.
            if (id == SOUND::SOUND_BACKGROUND) volume = s.volume * 0.5f;
            else if (id == SOUND::BG_SOUND_MENU) volume = s.volume * 0.2f;
            applyEntry(*s.source, s, volume, s.Pitch);
            return;
        }
    } catch (const std::exception& e) {
        GloalConstants::Log(std::string("error while playing sound") + e.what());
    }
}

void SoundManager::Play(SOUND id, float pitch) {
    SoundManager* m = Instance();
    if (!hasList(m)) return;
    // Plays every matching entry, not just the first, and at the entry's full volume even for the
    // music tracks.
    for (const Sound& s : m->Sounds)
        if (s.name == id && s.source) applyEntry(*s.source, s, s.volume, pitch);
}

void SoundManager::Play(SOUND id, engine::AudioSource* source) {
    SoundManager* m = Instance();
    if (!hasList(m) || !source) return;
    for (const Sound& s : m->Sounds) {
        if (s.name != id) continue;
        // ResotreSoundSettings visits only the sources of the entries, so a source from outside
        // gets its mute here, at each start. It follows the sound switch whatever the type of the
        // entry.
        source->setMute(!m->soundOn);
        applyEntry(*source, s, s.volume, s.Pitch);
        return;
    }
}

void SoundManager::Stop(SOUND id) {
    SoundManager* m = Instance();
    if (!hasList(m)) return;
    for (const Sound& s : m->Sounds)
        if (s.name == id && s.source) s.source->stop();
}

bool SoundManager::isplaying(SOUND id) {
    SoundManager* m = Instance();
    if (!hasList(m)) return false;
    for (const Sound& s : m->Sounds)
        if (s.name == id && s.source && s.source->isPlaying()) return true;
    return false;
}

void SoundManager::StopAllSound() {
    SoundManager* m = Instance();
    if (!hasList(m)) return;
    for (const Sound& s : m->Sounds)
        if (s.source) s.source->stop();
}

// Spares two identifiers, the two tower blasts named in the condition, so these ring out while the
// rest stops.
void SoundManager::StopAllSoundExceptOne() {
    SoundManager* m = Instance();
    if (!hasList(m)) return;
    for (const Sound& s : m->Sounds)
        if (s.source && s.name != SOUND::BOMB_BLAST_BOMBER_TOWER && s.name != SOUND::BOMB_BLAST_CASEL_TOWER_DISTROY)
            s.source->stop();
}

// Restarts the background music with value in place of the entry's Pitch. Once a battle is decided
// it does nothing in the battle scene, so the music is not started again over the result.
void SoundManager::SoundIngamePitchChange(float value) {
    try {
        SoundManager* m = manager();
        if (!hasList(m)) return;
        if (GloalConstants::isWinLoseOccured &&
            engine::SceneManager::activeSceneIndex() == toIndex(SceneIndex::Battle))
            return;
        for (const Sound& s : m->Sounds) {
            if (s.name != SOUND::SOUND_BACKGROUND) continue;
            if (!s.source) throw std::runtime_error("sound entry without a source");
            s.source->stop();
            // Faster, not louder: the music keeps its battle level while its pitch rises.
            applyEntry(*s.source, s, s.volume * 0.5f, value);
            return;
        }
    } catch (const std::exception& e) {
        GloalConstants::Log(std::string("error while playing sound") + e.what());
    }
}

void SoundManager::Play_LogoSound() { Play(SOUND::TARVO_LOGO); }

namespace {
// Stores a switch, writes its preference entry and re-applies the mutes.
void setSwitch(bool SoundManager::*field, const char* pref, bool on) {
    SoundManager* m = SoundManager::Instance();
    if (!m) return;
    m->*field = on;
    // Must come before the restore below, which reads both switches from the preferences and would
    // otherwise put the old value back.
    engine::Prefs::setInt(pref, on ? 1 : 0);
    m->ResotreSoundSettings();
}
}  // namespace

// Without a manager the switch reads as on, the same default as a missing preference.
bool SoundManager::MusicOn() {
    SoundManager* m = Instance();
    return m ? m->musicOn : true;
}

void SoundManager::MusicOn(bool on) { setSwitch(&SoundManager::musicOn, "musicOn", on); }

bool SoundManager::SoundOn() {
    SoundManager* m = Instance();
    return m ? m->soundOn : true;
}

void SoundManager::SoundOn(bool on) { setSwitch(&SoundManager::soundOn, "soundOn", on); }

void SoundManager::ResotreSoundSettings() {
    // A preference that was not stored counts as on; a stored value other than 1 counts as off.
    musicOn = engine::Prefs::getInt("musicOn", 1) == 1;
    soundOn = engine::Prefs::getInt("soundOn", 1) == 1;
    for (const Sound& s : Sounds) {
        if (!s.source) continue;
        // Only SFX entries follow the sound switch; every other type follows the music switch.
        s.source->setMute(s.type == SOUND_TYPE::SFX ? !soundOn : !musicOn);
    }
}

// Stops at the first match, so the result is null both for an unknown identifier and for an entry
// without a source.
engine::AudioSource* SoundManager::GetAudioSource(SOUND id) const {
    for (const Sound& s : Sounds)
        if (s.name == id) return s.source.get();
    return nullptr;
}
