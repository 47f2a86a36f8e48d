/*
 * Sets up a battle by clearing the shared match flags and creating the heroes and towers at the
 * scene's points. The master's start sends StartGameProcess to all clients, and the receiving
 * handler checks the sender before it builds the local side. Offline, start also calls the
 * building method directly and then adds the computer's side. The static isStartGameProcessCall
 * lets the local side be built once per battle, so awake has to clear it before a call is
 * delivered.
 */
#include "battle/GameStarter.h"

#include "battle/CamaraPanStartAndEnd.h"
#include "battle/EnemySpwaner.h"
#include "battle/OfflineLevels.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/NetworkObjects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/room/RoomService.h"
#include "platform/room/RoomClient.h"
#include "ranged/TowerArcher.h"
#include "ranged/TowerCannon.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(GameStarter);

void GameStarter::fields(engine::Fields& f) {
    f("spwanPositionLeft", spwanPositionLeft);
    f("spwanPositionRight", spwanPositionRight);
    f("spwanQueenTowerPositionLeft", spwanQueenTowerPositionLeft);
    f("spwanQueenTowerPositionRight", spwanQueenTowerPositionRight);
    f("leftExtereme", leftExtereme);
    f("rightExtreme", rightExtreme);
    f("spwaner", spwaner);
}

void GameStarter::awake() {
    PhotonSuperclass::awake();
    // A new battle's flags are cleared as its scene loads: the calls held over the load reach this
    // object before its start, and a start that cleared them would forget the side they made.
    isOpponentHeroSpwan = false;
    isStartGameProcessCall = false;
    EnemyMovement::ResetBattleStatics();
    // Only the master may start the match, and only once: a second delivery would build a second side.
    exposeRpc("StartGameProcess", &GameStarter::onStartGameProcessRpc);
    exposeRpc("ReceivedHeroOpponentSpwan", &GameStarter::ReceivedHeroOpponentSpwan);
}

// Exposed under the name StartGameProcess in place of the method itself, which start calls
// directly offline and which has no sender to check.
void GameStarter::onStartGameProcessRpc(const engine::RpcInfo& info) {
    if (info.senderActor != engine::room::RoomService::client().masterActor() || isStartGameProcessCall) {
        engine::log::warning("StartGameProcess ignored (not from the master, or the side already exists)");
        return;
    }
    StartGameProcess();
}

// A missing point places the object at the origin without rotation. Returns null when nothing was
// created, so callers must test the result.
engine::GameObject* GameStarter::spawnAt(const char* templ, const engine::Ref<engine::GameObject>& point, bool mine) {
    engine::Vec3 p = point ? point->transform().position() : engine::Vec3{};
    engine::Vec3 r = point ? point->transform().eulerAngles() : engine::Vec3{};
    engine::GameObject* go = NetworkObjects::Instantiate(templ, p, r);
    if (!go) return nullptr;
    // The object can carry several networked components, and each holds its own side flag.
    for (auto* c : go->getComponents<PhotonSuperclass>()) c->isAllies_InOfflineMode = mine;
    return go;
}

void GameStarter::start() {
    GloalConstants::IS_PAUSE = false;
    GloalConstants::isWinLoseOccured = false;
    CamaraPanStartAndEnd::IS_ONLINE_CAM_PAN_COMPLETED = false;
    SoundManager::Play(SOUND::SOUND_BACKGROUND);
    // Offline, the direct call below may follow a delivery of this one; the guard in
    // StartGameProcess turns the second into a no-op.
    if (IsMasterClientUpdated()) callRPC("StartGameProcess", engine::room::RpcTarget::All);
    if (!LoadingScene::IS_OFFLINE_MODE) return;
    StartGameProcess();
    // The computer's side.
    engine::GameObject* crownTower = spawnAt("StaticArrowPlacableTower", spwanQueenTowerPositionRight, false);
    // In boat mode the opponent gets the same castle template as a player; otherwise it gets the
    // offline castle.
    engine::GameObject* castle = spawnAt(
        GloalConstants::isOpponentBoatMode ? "StaticBomberPlacableTower" : "StaticCastelOpponentOfflineTower", rightExtreme,
        false);
    if (OfflineLevels::tutorialBattle()) {
        objTowerArcherOnlyFTUE = crownTower ? crownTower->getComponent<TowerArcher>() : nullptr;
        objTowerCannonOnlyFTUE = castle ? castle->getComponent<TowerCannon>() : nullptr;
    }
    // Outside boat mode the computer's side has towers but no hero here.
    if (GloalConstants::isOpponentBoatMode && !LoadingScene::IS_TEST_MODE_ON) spawnAt("Hero", spwanPositionRight, false);
}

// Builds this client's own side, reports it to the other client and starts the elixir.
void GameStarter::StartGameProcess() {
    if (isStartGameProcessCall) return;
    // Set before anything is spawned, so a repeated call cannot build a second side.
    isStartGameProcessCall = true;
    // The master takes the left points and the other client the right ones, so the two sides never
    // share a point.
    const bool left = IsMasterClientUpdated();
    PhotonSuperclass::isImAtLeft = true;
    spawnAt("Hero", left ? spwanPositionLeft : spwanPositionRight, true);
    spawnAt("StaticArrowPlacableTower", left ? spwanQueenTowerPositionLeft : spwanQueenTowerPositionRight, true);
    spawnAt("StaticBomberPlacableTower", left ? leftExtereme : rightExtreme, true);
    // Sent to the others only: the flag it sets speaks of the opponent's hero, so this client must
    // not receive its own message.
    callRPC("ReceivedHeroOpponentSpwan", engine::room::RpcTarget::Others, {engine::Value(true)});
    engine::log::info("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ send isOpponentHeroSpwan ");
    // In the tutorial battle the elixir is not started from here.
    if (!OfflineLevels::tutorialBattle())
        if (auto* s = spwaner.get()) s->StartElixirProcess();
}

void GameStarter::ReceivedHeroOpponentSpwan(bool isHeroSpwan) {
    engine::log::info("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ isOpponentHeroSpwan " + std::string(isHeroSpwan ? "True" : "False"));
    isOpponentHeroSpwan = isHeroSpwan;
}

// Builds the absent opponent's full side on this client, at the right-hand points and marked as
// not its own. There is no guard against repetition, so a second call would create a second set.
void GameStarter::FourseSpwanOpponetHeroAndTowerAfterDesconnected() {
    engine::log::info("========================  FourseSpwanOpponetHeroAndTowerAfterDesconnected");
    spawnAt("Hero", spwanPositionRight, false);
    spawnAt("StaticArrowPlacableTower", spwanQueenTowerPositionRight, false);
    spawnAt("StaticBomberPlacableTower", rightExtreme, false);
}
