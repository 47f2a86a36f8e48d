/*
 * Starting the scene stops all sound and then picks one way out from the static flags: the home
 * scene, the battle scene or the matchmaking connection. Other code sets these flags before the
 * scene loads, and Loading clears the return flag once it has been used. The cancel methods act
 * only on the launcher and load no scene themselves.
 */
#include "core/LoadingScene.h"

#include "battle/MenuChallenges.h"
#include "core/GloalConstants.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "net/PhotonLauncher.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "services/AnalyticsData.h"
#include "services/CustomAnalytics.h"

KR_COMPONENT(LoadingScene);

namespace {
void loadHome() {
    engine::SceneManager::loadScene(toIndex(SceneIndex::Home));
    engine::log::info("============== scene 1 : home");
}
}  // namespace

void LoadingScene::fields(engine::Fields& f) { f("photonLauncher", photonLauncher); }

void LoadingScene::awake() {
    expose("ClickCancel", &LoadingScene::ClickCancel);
    expose("ClickCancelWithoutSound", &LoadingScene::ClickCancelWithoutSound);
}

void LoadingScene::start() { Loading(photonLauncher.get()); }

void LoadingScene::Loading(PhotonLauncher* launcher) {
    SoundManager::StopAllSound();
    if (IS_OFFLINE_MODE) {
        // The return flag is tested before a battle is started, in both modes, so coming back from
        // a game leads home whether it was offline or online.
        if (IS_COME_FROM_INGAME_TO_MENU) {
            loadHome();
        } else {
            GloalConstants::DestroyAllGameObjects = false;
            if (auto* analytics = CustomAnalytics::Instance()) {
                // The boat mode is tested first, so it is reported as an online match although
                // this is the offline branch. The count goes out one higher: with 4 matches
                // counted, this one is sent as 5.
                if (GloalConstants::isOpponentBoatMode)
                    analytics->OnlineMatch(1, AnalyticsData::OnlineMatchCount + 1, true);
                else if (GloalConstants::IS_FTUE_ON)
                    analytics->OfflineLevel(1, 0);
                else
                    analytics->OfflineLevel(1, MenuChallenges::levelCurrentSelected + 1);
            }
            engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
            engine::log::info("============== scene 2 : Ingame");
        }
    } else if (IS_COME_FROM_INGAME_TO_MENU) {
        loadHome();
    } else if (launcher) {
        // No scene is loaded on this path; what follows is up to the launcher.
        launcher->ConnectToPhotonNew();
    } else {
        // Without a matchmaking controller there is nothing to connect with: go home instead of failing.
        engine::log::error("loading scene has no matchmaking controller; returning home");
        loadHome();
    }
    // Cleared on every path after the branches have read it. If it stayed set, the next pass
    // through this scene would go home again instead of into a battle.
    IS_COME_FROM_INGAME_TO_MENU = false;
}

// Clears only the flags about how a game was left; the mode flags such as IS_OFFLINE_MODE keep
// their values.
void LoadingScene::ResetHome() {
    IS_HOME_FROM_WIN_OFFLINE = false;
    IS_HOME_FROM_WIN_ONLINE = false;
    IS_HOME_FROM_PAUSE = false;
    IsGameOver = false;
}

void LoadingScene::ClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    ClickCancelWithoutSound();
}

void LoadingScene::ClickCancelWithoutSound() {
    // Without a launcher a cancel does nothing.
    if (auto* l = photonLauncher.get()) l->disconnectPhoton();
}

void LoadingScene::resetFlags() {
    IS_OFFLINE_MODE = false;
    // This flag starts as true, unlike the others; the values here must match the initialisers in
    // the header.
    IS_CAME_FROM_LOGO_MODE = true;
    IS_TEST_MODE_ON = false;
    IS_COME_FROM_INGAME_TO_MENU = false;
    IS_PLAY_WITH_FREIND = false;
    IS_HOME_FROM_WIN_OFFLINE = false;
    IS_HOME_FROM_WIN_ONLINE = false;
    IS_HOME_FROM_PAUSE = false;
    IsGameOver = false;
}
