/*
 * Carries a battle through link loss and return. Room events and app pauses arrive as callbacks: a
 * drop raises the reconnect panel, its button starts a rejoin, and the join callback then restores
 * a stored result, checks for the opponent, or gives up the room and searches again. Static flags
 * in GloalConstants, EnemySpwaner and GameStarter decide which path runs, so the order in which
 * they are set matters. Boat mode has no room to rejoin; there update polls the network and raises
 * the same panel.
 */
#include "net/PhotonCallbacks.h"

#include "battle/EnemySpwaner.h"
#include "battle/GameStarter.h"
#include "battle/HudCrown.h"
#include "battle/MenuWinLose.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "menus/MenuBattle.h"
#include "menus/SSTools.h"
#include "net/MatchSummary.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "shop/AdMobSdkManager.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(PhotonCallbacks);

namespace {
using engine::room::RoomClient;
RoomClient& room() { return PhotonLauncher::Client(); }
// Needs a joined room, so callers run it before they disconnect; afterwards nobody new can be
// matched into the abandoned battle.
void closeRoom() {
    room().setRoomOpen(false);
    room().setRoomVisible(false);
}
// A missing key or a value of another kind, a float for example, is logged and read as 0, so a
// damaged result still restores.
int readInt(const engine::ValueMap& props, const char* key) {
    auto it = props.find(key);
    if (it == props.end() || !it->second.is(engine::Value::Kind::Int)) {
        engine::log::warning(std::string("result properties: ") + key + " is missing or not an int; taken as 0");
        return 0;
    }
    return it->second.asInt();
}
}  // namespace

void PhotonCallbacks::fields(engine::Fields& f) {
    f("reconnectPanel", reconnectPanel);
    f("objMenuFeching", objMenuFeching);
}

void PhotonCallbacks::awake() {
    instance = this;
    expose("reconnectTryAgain", &PhotonCallbacks::reconnectTryAgain);
    // Kept so that onDestroy unregisters from the very client registered with here, even if room()
    // would return another one by then.
    client_ = &room();
    client_->addListener(this);
}

void PhotonCallbacks::onDestroy() {
    if (client_) client_->removeListener(this);
    client_ = nullptr;
    // Another instance may have taken the pointer in its own awake, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

bool PhotonCallbacks::onlineMatch() { return !LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode; }

bool PhotonCallbacks::panelShowing() const { return reconnectPanel && reconnectPanel->activeSelf(); }
void PhotonCallbacks::showPanel(bool on) {
    if (auto* p = reconnectPanel.get()) p->setActive(on);
}
void PhotonCallbacks::showIndicator(bool on) {
    if (auto* p = objMenuFeching.get()) p->setActive(on);
}
void PhotonCallbacks::refreshHud() {
    if (!HudCrown::instance) return;
    HudCrown::instance->UpdateCrownCount();
    HudCrown::instance->UpdateHealthCount();
}

void PhotonCallbacks::update() { OnDisconnectInBoatMode(); }

void PhotonCallbacks::onApplicationPause(bool paused) {
    if (!paused) return;
    GloalConstants::Log("PhotonCallbacks : app paused");
    // A pause while an ad is visible keeps the link and leaves the panel alone.
    if (AdMobSdkManager::Instance && AdMobSdkManager::Instance->ISAdVisible) return;
    isDisconnected = false;
    MatchSummary::Step("paused");
    // In an online match the panel comes up through onDisconnected once the link drops; boat mode
    // gets it directly from the call below.
    room().disconnect();
    OnDisconnectInBoatModeOnPause();
    wasApplicationPaused = true;
}

void PhotonCallbacks::onApplicationFocus(bool focused) {
    if (!focused) isDisconnected = false;
}

void PhotonCallbacks::onDisconnected(engine::room::DisconnectCause cause) {
    GloalConstants::Log(std::string("Dissconected called...........: ") + engine::room::disconnectCauseName(cause));
    // With the result fixed, or offline, there is nothing to rejoin: only the hub is told, and the
    // panel and flags stay as they are.
    if (GloalConstants::isWinLoseOccured || LoadingScene::IS_OFFLINE_MODE) {
        if (UtilSingleton::refrence) UtilSingleton::refrence->OnDissConnectionAtResult();
        return;
    }
    MatchSummary::Step("disconnected");
    isProperlyConnected = false;
    isDisconnecting = false;
    isDisconnected = true;
    isDisconnectedShown = true;
    showPanel(true);
    showIndicator(false);
    checkDisconnect = true;
    // Runs last because, with the loading screen still up, it hides the panel just shown and
    // returns home.
    OnSelfDisconnectAtLoadTime(false);
}

void PhotonCallbacks::reconnectTryAgain() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (!GloalConstants::isOpponentBoatMode) {
        isDisconnectedShown = false;
        showPanel(false);
        showIndicator(true);
        if (!LoadingScene::IS_OFFLINE_MODE) refreshHud();
        GloalConstants::Log("ReconnectAndRejoin============================");
        MatchSummary::Step("ReconnectAndRejoin");
        // One rejoin at a time. One that cannot start (the old link still closing) leaves the
        // panel up for another try rather than the indicator for ever.
        if (!room().reconnectAndRejoin()) {
            engine::log::warning("reconnect: the rejoin could not start; the panel stays");
            showIndicator(false);
            showPanel(true);
            isDisconnectedShown = true;
        }
        return;
    }
    // Boat mode only looks at the network again. If it is still gone, the panel and the pause flag
    // stay, and the next press tries once more.
    if (GloalConstants::CheckInternetConnectionNew() && panelShowing()) {
        isDisconnected = false;
        isDisconnectedShown = false;
        showIndicator(false);
        showPanel(false);
        GloalConstants::PauseUserGameInBoatMode = false;
    }
}

// Reads the current room's custom properties, so without a room it finds nothing unless the result
// is already fixed. The HUD is refreshed either way.
bool PhotonCallbacks::checkForResult() {
    bool found = false;
    // Once this client's result is fixed, the stored one (meant for the opponent, perhaps written
    // by this very client) must not overwrite it.
    if (GloalConstants::isWinLoseOccured) {
        found = true;
    } else if (const auto* r = room().currentRoom()) {
        const engine::ValueMap& props = r->customProperties;
        auto it = props.find("WIN_LOOSE_OCCURED");
        // A flag that is missing, false or not a bool means the match is still undecided.
        if (it != props.end() && it->second.is(engine::Value::Kind::Bool) && it->second.asBool()) {
            MenuWinLose::DisableReMatchForcefully = true;
            EnemyMovement::HERO_STAR_COUNT = readInt(props, "HERO_STAR_COUNT");
            EnemyMovement::ENEMY_STAR_COUNT = readInt(props, "ENEMY_STAR_COUNT");
            HeroMovement::SELF_HERO_HEALTH = static_cast<float>(readInt(props, "SELF_HERO_HEALTH"));
            HeroMovement::ENEMY_HERO_HEALTH = static_cast<float>(readInt(props, "ENEMY_HERO_HEALTH"));
            MatchSummary::Step("result restored");
            // The four values above are in place before the hub is told. Without a hub the flag is
            // set here, so a later call takes the first branch and does not restore again.
            if (UtilSingleton::refrence) UtilSingleton::refrence->WonLoseOccured(PhotonSuperclass::MasterClientUpdated());
            else GloalConstants::isWinLoseOccured = true;
            GloalConstants::Log("checkForResult HERO_STAR_COUNT " + std::to_string(EnemyMovement::HERO_STAR_COUNT) +
                                " ENEMY_STAR_COUNT " + std::to_string(EnemyMovement::ENEMY_STAR_COUNT) +
                                " SELF_HERO_HEALTH " + std::to_string(HeroMovement::SELF_HERO_HEALTH) +
                                " ENEMY_HERO_HEALTH " + std::to_string(HeroMovement::ENEMY_HERO_HEALTH));
            found = true;
        }
    }
    refreshHud();
    return found;
}

void PhotonCallbacks::onJoinedLobby() { GloalConstants::Log("PhotonCallbacks : joined lobby"); }

void PhotonCallbacks::onJoinedRoom() {
    GloalConstants::Log("PhotonCallbacks : joined room again");
    MatchSummary::Step("rejoined");
    showIndicator(false);
    isProperlyConnected = true;
    if (HudCrown::instance && onlineMatch()) {
        // The opponent's presence matters only while the match is undecided, so it is checked only
        // when no result was found.
        if (!checkForResult() && UtilSingleton::refrence) UtilSingleton::refrence->CheckOpponentIsPresent();
        refreshHud();
    }
    if (!EnemySpwaner::IS_ONLINE_BOTH_PLAYER_CONNECTED && !GameStarter::isOpponentHeroSpwan &&
        !LoadingScene::IS_OFFLINE_MODE) {
        // The battle never had both players: search again instead.
        GloalConstants::Log("PhotonCallbacks : the battle never started; searching again");
        // The room is closed and hidden while the link is still up, since disconnecting would
        // leave nothing to send the change through.
        closeRoom();
        room().disconnect();
        MenuBattle::OnlinePlayRandom();
        return;
    }
    if (auto* cam = engine::Camera::main())
        if (cam->orthographicSize != 7.25f) cam->orthographicSize = 7.25f;
}

void PhotonCallbacks::onJoinRoomFailed(int code, const std::string& message) {
    if (LoadingScene::IS_OFFLINE_MODE) return;
    MatchSummary::Step("joinFailed " + std::to_string(code));
    if (code == engine::room::ErrorCode::RoomNotFound) {
        // With no result found and both star counts at 0, the score is settled as own hero health
        // 0 and ENEMY_STAR_COUNT 3. A score that has begun, such as 1 to 0, is kept as it stands.
        if (!checkForResult() && EnemyMovement::HERO_STAR_COUNT == 0 && EnemyMovement::ENEMY_STAR_COUNT == 0) {
            HeroMovement::SELF_HERO_HEALTH = 0;
            EnemyMovement::ENEMY_STAR_COUNT = 3;
        }
        if (UtilSingleton::refrence) UtilSingleton::refrence->WonLoseOccured(PhotonSuperclass::MasterClientUpdated());
    } else {
        // The player would otherwise be left under the indicator with no way to try again; the
        // link goes too, so that the retry can reconnect and rejoin.
        room().disconnect();
        isDisconnected = true;
        isDisconnectedShown = true;
        showIndicator(false);
        showPanel(true);
    }
    GloalConstants::Log("OnJoinRoomFailed =====================" + message + " : " + std::to_string(code));
}

void PhotonCallbacks::onLeftRoom() {
    GloalConstants::Log("===================== OnLeftRoom called");
    isProperlyConnected = false;
    OnSelfDisconnectAtLoadTime(false);
}

// Acts only while objLoadingGame is visible; in a running battle it returns at once. When the
// opponent left, this client still has its link and must close the room and disconnect first;
// after its own drop or leave that step is skipped.
void PhotonCallbacks::OnSelfDisconnectAtLoadTime(bool isopponent) {
    auto* spwaner = EnemySpwaner::GetEnemySpwaner();
    if (!spwaner || !spwaner->objLoadingGame || !spwaner->objLoadingGame->activeInHierarchy()) return;
    if (isopponent) {
        closeRoom();
        room().disconnect();
    }
    showPanel(false);
    LoadingScene::ResetHome();
    if (UtilSingleton::refrence) UtilSingleton::refrence->restartTheInGameToHome();
}

void PhotonCallbacks::onPlayerLeft(const engine::room::Player& p) {
    SSTools::ShowMessage("Opponent left", SSTools::Position::top, SSTools::Time::twoSecond);
    // Records when the opponent went away; onPlayerEntered puts back -1, which marks that nobody
    // is missing.
    GloalConstants::initialTimeCapturedOnPlayerLeftRoom = EnemySpwaner::GetCurrentTime();
    GloalConstants::isOpponentConnected = false;
    MatchSummary::Step("Opponent left");
    GloalConstants::Log("PhotonCallbacks : player " + std::to_string(p.actor) + " left; master " +
                        (room().isMasterClient() ? "True" : "False"));
    // A battle that has not begun is started without the opponent. The master flag is read afresh
    // first, because the departure may have made this client the master.
    if (!GameStarter::isStartGameProcessCall && !GameStarter::isOpponentHeroSpwan)
        if (auto* starter = engine::GameObject::findObjectOfType<GameStarter>()) {
            GloalConstants::isMasterClient = room().isMasterClient();
            starter->StartGameProcess();
        }
    if (HudCrown::instance && onlineMatch()) checkForResult();
    // Comes last because it may disconnect and go home, while checkForResult above still needs the
    // room.
    OnSelfDisconnectAtLoadTime(true);
}

void PhotonCallbacks::onPlayerEntered(const engine::room::Player& p) {
    auto* hub = UtilSingleton::refrence;
    // Only another player's arrival triggers the send, and the target is Others, so this client
    // never receives its own objectsOffline map back.
    if (p.actor != room().localActor() && hub) {
        GloalConstants::Log(" Offline Dictionary Send");
        engine::ValueIntMap offline;
        for (auto& [id, mine] : SceneResync::objectsOffline) offline[id] = engine::Value(mine);
        hub->callRPC("SendOfflineDictionary", engine::room::RpcTarget::Others, {engine::Value(std::move(offline))});
    }
    GloalConstants::isOpponentConnected = true;
    GloalConstants::initialTimeCapturedOnPlayerLeftRoom = -1;
    SSTools::ShowMessage("Opponent Joined", SSTools::Position::top, SSTools::Time::twoSecond);
    MatchSummary::Step("Opponent Joined");
    GloalConstants::Log("PhotonCallbacks : player " + std::to_string(p.actor) + " entered");
    // Overrides the true set above while IS_ONLINE_CONNECTION is false, so it has to stay after
    // that line.
    if (!EnemySpwaner::IS_ONLINE_CONNECTION) GloalConstants::isOpponentConnected = false;
    if (!hub) return;
    // A fixed result takes precedence over resending data. With no result and nowGameConnected
    // set, nothing is sent.
    if (GloalConstants::isWinLoseOccured) hub->SendWonLoseOccuredDone();
    else if (!PhotonLauncher::nowGameConnected) hub->ResendData();
}

// Runs each frame from update. The flags are tested first, so the network is checked only in an
// undecided boat match with the panel down; once the panel is up, it stops checking.
void PhotonCallbacks::OnDisconnectInBoatMode() {
    if (GloalConstants::isWinLoseOccured || !GloalConstants::isOpponentBoatMode || panelShowing()) return;
    if (GloalConstants::CheckInternetConnectionNew()) return;
    isDisconnected = true;
    isDisconnectedShown = true;
    showPanel(true);
    showIndicator(false);
}

// Here the pause alone raises the panel, without a network check, and PauseUserGameInBoatMode then
// holds until reconnectTryAgain clears it.
void PhotonCallbacks::OnDisconnectInBoatModeOnPause() {
    if (GloalConstants::isWinLoseOccured || !GloalConstants::isOpponentBoatMode || panelShowing()) return;
    isDisconnected = true;
    isDisconnectedShown = true;
    showPanel(true);
    showIndicator(false);
    GloalConstants::PauseUserGameInBoatMode = true;
}
