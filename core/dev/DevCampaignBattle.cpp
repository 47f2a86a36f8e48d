#include "core/dev/DevCampaignBattle.h"

#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineWaveCreator.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "menus/GameStateCanvas.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomService.h"

KR_COMPONENT(DevCampaignBattle);

void DevCampaignBattle::update() {
    if (started_ || !engine::Settings::getBool(SettingKey)) return;
    if (engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Home) || engine::SceneManager::loadPending())
        return;
    started_ = true;
    engine::log::info("campaign battle start, level " + std::to_string(MenuChallenges::levelCurrentSelected) +
                      (GloalConstants::IS_FTUE_ON ? " (tutorial)" : ""));
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateGamePlay);
    LoadingScene::IS_OFFLINE_MODE = true;
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = false;
    LoadingScene::IS_TEST_MODE_ON = false;
    PhotonSuperclass::isOffline = true;
    engine::room::RoomService::client().setOfflineMode(true);
    GloalConstants::isOpponentBoatMode = false;
    GloalConstants::isOpponentConnected = false;
    OfflineWaveCreator::SetCurrentLevel(MenuChallenges::levelCurrentSelected);
    EnemySpwaner::Reset();
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}
