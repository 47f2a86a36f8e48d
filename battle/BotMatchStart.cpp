/*
 * Sets the shared flags for an offline match against a bot and then asks for the loading scene. A
 * button reaches it through the exposed StartBotMatch, other code through the static Start.
 */
#include "battle/BotMatchStart.h"

#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineWaveCreator.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomService.h"

KR_COMPONENT(BotMatchStart);

void BotMatchStart::awake() { expose("StartBotMatch", &BotMatchStart::StartBotMatch); }

void BotMatchStart::Start() {
    engine::log::info("bot match start");
    LoadingScene::IS_OFFLINE_MODE = true;
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = false;
    LoadingScene::IsGameOver = false;
    PhotonSuperclass::isOffline = true;
    engine::room::RoomService::client().setOfflineMode(true);
    // Together with IS_OFFLINE_MODE this marks a bot match; CrownMove, for one, takes offline
    // without it for the campaign.
    GloalConstants::isOpponentBoatMode = true;
    GloalConstants::isOpponentConnected = false;
    GloalConstants::isWinLoseOccured = false;
    MenuChallenges::levelCurrentSelected = 0;
    OfflineWaveCreator::SetCurrentLevel(0);
    EnemySpwaner::Reset();
    // Requested last, so the flags are in place before the next scene reads them.
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}
