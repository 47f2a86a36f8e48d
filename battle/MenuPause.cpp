/*
 * Halts and resumes a battle through two shared switches, GloalConstants::IS_PAUSE and the
 * engine's time scale. A pause request passes BeginPause and runs on as the PauseSequence
 * coroutine, which may first wait for an advertisement and then sets both switches and opens the
 * menu. awake() hands pause and resume to BackKeyEventsHandler as callbacks, so the menu can be
 * called up while its own object is hidden. The buttons undo the halt, then close the menu or
 * change the scene.
 */
#include "battle/MenuPause.h"

#include "battle/MenuChallenges.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SOUND.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/BackKeyEventsHandler.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "shop/AdMobSdkManager.h"

KR_COMPONENT(MenuPause);

namespace {
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) {
        StringConstants::SetFont(p);
        p->text = s;
    }
}
}  // namespace

void MenuPause::fields(engine::Fields& f) {
    f("objMusicOn", objMusicOn);
    f("objSoundOn", objSoundOn);
    f("objPauseButton", objPauseButton);
    f("txtPause", txtPause);
    f("txtMusic", txtMusic);
    f("txtSound", txtSound);
    f("txtQuit", txtQuit);
    f("txtRestart", txtRestart);
    f("txtResume", txtResume);
    f("txtMOff", txtMOff);
    f("txtSOff", txtSOff);
    f("txtMON", txtMON);
    f("txtSON", txtSON);
}

void MenuPause::awake() {
    instance = this;
    expose("OnResume", &MenuPause::OnResume);
    expose("OnQuit", &MenuPause::OnQuit);
    expose("OnRestart", &MenuPause::OnRestart);
    expose("OnMusicClick", &MenuPause::OnMusicClick);
    expose("OnSoundClick", &MenuPause::OnSoundClick);
    // The back key and focus loss reach the battle's pause through these.
    BackKeyEventsHandler::battle.pause = [](bool showAd) {
        if (!instance) return;
        // OnPause starts its coroutine on this component, so the hidden object is switched on
        // first.
        instance->gameObject()->setActive(true);
        instance->OnPause(showAd);
    };
    BackKeyEventsHandler::battle.resume = [] {
        if (instance) instance->OnResume();
    };
    // The handler may not exist yet at this point, which is why start() sets the same reference
    // again.
    if (auto* back = BackKeyEventsHandler::Instance.get()) back->menuPause = gameObject();
}

// When the awake() of another menu has already replaced this one, the callbacks serve that menu
// and must stay.
void MenuPause::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    BackKeyEventsHandler::battle.pause = nullptr;
    BackKeyEventsHandler::battle.resume = nullptr;
}

void MenuPause::start() {
    // The menu is built shown so that it sets itself up with the scene, then waits hidden.
    setUp_ = true;
    SetTxtLAll();
    // The order decides: an online battle shows the button, but the tutorial line comes second and
    // hides it in either mode. Offline without the tutorial, the button stays as the scene has it.
    if (!LoadingScene::IS_OFFLINE_MODE) show(objPauseButton, true);
    if (GloalConstants::IS_FTUE_ON) show(objPauseButton, false);
    refreshSwitches();
    if (auto* back = BackKeyEventsHandler::Instance.get()) back->menuPause = gameObject();
    // A pause already in force when the scene starts keeps the menu open.
    if (!GloalConstants::IS_PAUSE) gameObject()->setActive(false);
}

void MenuPause::onEnable() {
    if (setUp_) SetTxtLAll();
}

void MenuPause::SetTxtLAll() {
    setText(txtPause, StringConstants::Paused);
    setText(txtMusic, StringConstants::Music);
    setText(txtSound, StringConstants::Sound);
    setText(txtQuit, StringConstants::Quit);
    setText(txtResume, StringConstants::Resume);
    setText(txtRestart, StringConstants::Restart);
    for (auto* t : {&txtMOff, &txtSOff}) setText(*t, StringConstants::OFF);
    for (auto* t : {&txtMON, &txtSON}) setText(*t, StringConstants::ON);
}

void MenuPause::refreshSwitches() {
    show(objMusicOn, SoundManager::MusicOn());
    show(objSoundOn, SoundManager::SoundOn());
}

// The coroutine writes through busy after its waits, so the flag must live as long as the
// coroutine does; a member of the owner that runs it fits.
void MenuPause::BeginPause(engine::Component* owner, bool showAd, bool* busy, engine::GameObject* menu) {
    if (GloalConstants::IS_PAUSE) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    owner->startCoroutine(PauseSequence(showAd, busy, menu));
}

// The menu comes as a Ref and is looked up again after the waits. If it has gone by then, the flag
// and the time scale are still set.
engine::Coroutine MenuPause::PauseSequence(bool showAd, bool* busy, engine::Ref<engine::GameObject> menu) {
    // The flag is up only while an advertisement shown from here is awaited, so a second request
    // in that time ends at once.
    if (*busy) co_return;
    bool shown = false;
    AdMobSdkManager* ads = AdMobSdkManager::Instance;
    if (showAd && ads && ads->IsInterstialAdLoaded()) {
        *busy = true;
        ads->ISAdVisible = true;
        ads->ShowInterstitialAd("OnPause", nullptr);
        shown = true;
    }
    if (showAd) {
        // An advertisement that never reports closing must not keep the pause away for ever.
        const double until = engine::Time::realtimeSinceStartup() + AdWaitLimit;
        // The manager is looked up afresh each frame, as it may go away during the wait. The limit
        // counts real seconds: a wait begun at 100 is given up at 130, whatever the time scale.
        while (AdMobSdkManager::Instance && AdMobSdkManager::Instance->ISAdVisible) {
            if (engine::Time::realtimeSinceStartup() >= until) {
                engine::log::warning("pause: the advertisement never closed; pausing anyway");
                // Left set, the flag would make the next pause with an advertisement wait out the
                // full limit again.
                AdMobSdkManager::Instance->ISAdVisible = false;
                break;
            }
            co_await engine::WaitForNextFrame();
        }
    }
    if (shown) co_await engine::WaitForNextFrame();
    *busy = false;
    GloalConstants::IS_PAUSE = true;
    if (auto* m = menu.get()) m->setActive(true);
    engine::Time::setTimeScale(0);
}

void MenuPause::OnPause(bool ShowAd) { BeginPause(this, ShowAd, &isPausedOnCouroutine, gameObject()); }

void MenuPause::OnResume() {
    engine::Time::setTimeScale(1);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GloalConstants::IS_PAUSE = false;
    engine::log::info("MenuPause OnResume");
    gameObject()->setActive(false);
}

void MenuPause::OnQuit() {
    // The time scale belongs to the engine and not to the scene, so a 0 left here would go along
    // into the loading scene.
    engine::Time::setTimeScale(1);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    engine::log::info("MenuPause OnQuit");
    LoadingScene::ResetHome();
    LoadingScene::IS_HOME_FROM_PAUSE = true;
    // The way home from a battle: through the loading scene, which sends the player to the menus.
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = true;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}

void MenuPause::OnRestart() {
    engine::Time::setTimeScale(1);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    engine::log::info("MenuPause OnRestart");
    MenuChallenges::OnClickReplayOffline();
}

void MenuPause::OnMusicClick() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Without an argument MusicOn reads the setting, with one it writes it; SoundOn works the same
    // way.
    SoundManager::MusicOn(!SoundManager::MusicOn());
    refreshSwitches();
}

void MenuPause::OnSoundClick() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SoundManager::SoundOn(!SoundManager::SoundOn());
    refreshSwitches();
}

// While the flag is up BeginPause starts nothing, yet timed calls go on, since the time scale is
// untouched.
void MenuPause::OnPauseHeroFTUEHealth25() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GloalConstants::IS_PAUSE = true;
}

void MenuPause::OffPauseHeroFTUEHealth25() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The back key may have opened the menu during the halt; it then becomes a full pause.
    if (instance && instance->gameObject()->activeSelf()) {
        // The pause callback shows the object before BeginPause turns the request down, so the
        // menu can be open while time still runs. IS_PAUSE stays true here and OnResume clears it.
        engine::log::info("low-health halt ended under the pause menu: pausing");
        engine::Time::setTimeScale(0);
        return;
    }
    GloalConstants::IS_PAUSE = false;
}
