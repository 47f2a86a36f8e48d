// The matchmaking controller's connection, its step sequences, room-service events and the ways out.
#include "net/PhotonLauncher.h"

#include <cstdio>
#include <random>

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "menus/SSTools.h"
#include "net/MatchSummary.h"
#include "net/NetworkTemplates.h"
#include "net/MenuPlayWithFriend.h"
#include "net/MenuSearchingTarvoent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Text.h"

KR_COMPONENT(PhotonLauncher);

using engine::room::ClientState;

namespace {
// PeerCreated is the state before a first connect and Disconnected the one after a link has ended.
// States in between count as neither, so the polling loops below wait them out instead of
// connecting twice.
bool noConnection(const engine::room::RoomClient& c) {
    return c.state() == ClientState::PeerCreated || c.state() == ClientState::Disconnected;
}
// A room can be joined from the master connection as well as from the lobby, so either one ends
// the polling.
bool atMasterOrLobby(const engine::room::RoomClient& c) {
    return c.inLobby() || c.state() == ClientState::ConnectedToMaster;
}
void loadHome() { engine::SceneManager::loadScene(toIndex(SceneIndex::Home)); }
}  // namespace

// This class and PhotonCallbacks both reach the client through here, so setting clientForTests
// redirects the two together.
engine::room::RoomClient& PhotonLauncher::Client() {
    return clientForTests ? *clientForTests : engine::room::RoomService::client();
}

const std::string& PhotonLauncher::UserId() {
    static const std::string id = [] {
        std::random_device rd;
        // The prefix takes 7 characters and the two numbers 8 hex digits each: 23 in all, plus the
        // terminator, which fills the 24 bytes exactly. The id is built once per run, so it stays
        // the same across reconnects but changes after a restart.
        char buf[24];
        std::snprintf(buf, sizeof buf, "player-%08x%08x", rd(), rd());
        return std::string(buf);
    }();
    return id;
}

void PhotonLauncher::fields(engine::Fields& f) {
    f("pleaseWaitPanel", pleaseWaitPanel);
    f("pleaseWaitText", pleaseWaitText);
    f("menuSearchingTarvoent", menuSearchingTarvoent);
}

void PhotonLauncher::awake() {
    exposeRpc("sendPlayerData", &PhotonLauncher::sendPlayerData);
    exposeRpc("receivedPlayerData", &PhotonLauncher::receivedPlayerData);
    exposeRpc("OnGameStart", &PhotonLauncher::OnGameStart);
    Client().addListener(this);
}

void PhotonLauncher::onDestroy() {
    Client().removeListener(this);
    // If this object still holds back dispatch when it dies, nobody else would release it and the
    // client's events would stay held.
    if (startHeld_) Client().resumeDispatch();
}

// The handle is emptied as well as stopped, because handles are also tested as a sign that a
// sequence is running.
void PhotonLauncher::stop(engine::CoroutineHandle& h) {
    stopCoroutine(h);
    h = {};
}

// ---- connecting

void PhotonLauncher::ConnectToPhotonNew() {
    stop(connectToPhoton);
    stop(disconnectEnumarator);
    // Checked after the stops, so a pending disconnect is cancelled even when the lobby connection
    // is kept.
    if (Client().inLobby()) return;
    Client().setDisconnectTimeoutMs(10000);
    nowGameConnected = false;
    connectToPhoton = startCoroutine(ConnectSequence());
}

engine::Coroutine PhotonLauncher::ConnectSequence() {
    co_await engine::WaitForSeconds(0.1);
    while (Client().hasLink()) co_await engine::WaitForSeconds(0.1);
    if (Client().state() == ClientState::Disconnecting) Client().disconnect();
    if (auto* p = pleaseWaitPanel.get()) p->setActive(true);
    if (auto* t = pleaseWaitText.get()) t->setText("Please Wait...");
    // Rooms listed over the old link may be gone, and completeJoin would otherwise pick from them.
    roomInfoList.clear();
    engine::room::ClientSettings s;
    s.host = engine::Settings::getString("room.host", s.host);
    s.port = engine::Settings::getInt("room.port", s.port);
    s.appVersion = GameVersion;
    GloalConstants::Log("======== matchmaking : connecting to the room service");
    MatchSummary::Step("connect");
    // Must come before connect, so that the limit on what a peer may create is in force before any
    // room is joined.
    NetworkTemplates::AllowOn(Client());
    Client().connect(s, UserId());
    // The handle is given up here, so a later stop(connectToPhoton) does not reach the wait and
    // the join below.
    connectToPhoton = {};
    co_await engine::WaitForSeconds(0.2);
    callJoinRoomNew();
}

void PhotonLauncher::callJoinRoomNew() {
    stop(joinRoomPhoton);
    joinRoomPhoton = startCoroutine(joinRoomPhotonNew());
}

// Polls until a room can be joined. Without a connection it starts ConnectToPhotonNew, whose
// sequence ends in callJoinRoomNew; that stops this loop and starts a fresh one, so two never poll
// side by side.
engine::Coroutine PhotonLauncher::joinRoomPhotonNew() {
    while (true) {
        if (atMasterOrLobby(Client())) {
            joinRoomPhoton = {};
            JoinNCreateRoomAndConnect();
            co_return;
        }
        if (noConnection(Client())) {
            ConnectToPhotonNew();
            co_await engine::WaitForSeconds(0.5);
            co_await engine::WaitForNextFrame();
        } else {
            co_await engine::WaitForNextFrame();
        }
    }
}

// ---- choosing and joining a room

std::string PhotonLauncher::friendRoomCode() const {
    // Creator and guest arrive at the same room name, and joinOrCreateRoom lets whichever comes
    // first open the room.
    return MenuPlayWithFriend::IS_CREATE_ROOM ? std::to_string(GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE)
                                              : MenuPlayWithFriend::STR_JOIN_ROOM_CODE;
}

void PhotonLauncher::JoinNCreateRoomAndConnect() {
    maxPlayers = 2;
    if (LoadingScene::IS_PLAY_WITH_FREIND) {
        joinOrCreateRoom(friendRoomCode(), 1);
        return;
    }
    completeJoin(false);
}

void PhotonLauncher::joinListed(size_t index) {
    // The name is copied before the erase removes its entry. Dropping the room from the list keeps
    // onJoinRoomFailed from picking it again unless an update lists it anew, so repeated failures
    // run the list down until a room is created.
    std::string name = roomInfoList[index].name;
    roomInfoList.erase(roomInfoList.begin() + static_cast<long>(index));
    GloalConstants::Log("======== matchmaking : joining room " + name);
    Client().joinRoom(name);
}

void PhotonLauncher::completeJoin(bool again) {
    auto pick = again ? getRoomAvailableAgain() : getRoomAvailable();
    if (pick) {
        joinListed(*pick);
        return;
    }
    // createCorr lets the relax timer start once; later passes create a room without restarting
    // the wait. The pass made from inside corrMatchMaking therefore does not stop the coroutine it
    // runs in.
    if (createCorr) {
        stop(matchMakingCorr);
        matchMakingCorr = startCoroutine(corrMatchMaking());
    }
    createCorr = false;
    joinOrCreateRoom("", 0);
}

void PhotonLauncher::joinOrCreateRoom(const std::string& name, int playWithFriend) {
    // The given name counts only when playWithFriend is 1; a random match passes an empty one and
    // takes its name from getRandomName.
    std::string room = playWithFriend == 1 ? name : getRandomName();
    GloalConstants::Log("======== matchmaking : join or create room " + room);
    Client().joinOrCreateRoom(room, RoomSettings(playWithFriend, GloalConstants::getMyCups(), maxPlayers));
}

engine::Coroutine PhotonLauncher::corrMatchMaking() {
    // Time allowed for the first, narrower search. If another player enters meanwhile,
    // onPlayerEntered stops this coroutine and the room is kept.
    co_await engine::WaitForSeconds(GloalConstants::cupsGapHardCapWaitTime);
    GloalConstants::Log("======== matchmaking : nobody near in trophies; any room will do");
    MatchSummary::Step("relax");
    // LeaveRoomNew would not do here: it stops matchMakingCorr, which is this very coroutine.
    LeaveRoomNewMatchmaking();
    while (true) {
        if (atMasterOrLobby(Client())) {
            completeJoin(true);
            matchMakingCorr = {};
            co_return;
        }
        if (noConnection(Client())) {
            ConnectToPhotonNew();
            co_await engine::WaitForSeconds(0.1);
            co_await engine::WaitForNextFrame();
        } else {
            co_await engine::WaitForNextFrame();
        }
    }
}

engine::Coroutine PhotonLauncher::RetryFriendRoom() {
    co_await engine::WaitForSeconds(FriendRetryDelay);
    joinOrCreateRoom(friendRoomCode(), 1);
}

// ---- room-service events

void PhotonLauncher::onConnectedToMaster() {
    GloalConstants::Log("======== matchmaking : connected to master");
    Client().joinLobby();
}

void PhotonLauncher::onJoinedLobby() { GloalConstants::Log("======== matchmaking : joined lobby"); }

void PhotonLauncher::onRoomListUpdate(const std::vector<RoomInfo>& update) { UpdateRoomList(roomInfoList, update); }

void PhotonLauncher::onPlayerEntered(const engine::room::Player& p) {
    // This client's own entry must not end the wait; only a second player does.
    if (matchMakingCorr && p.actor != Client().localActor()) stopCoroutine(matchMakingCorr);
}

void PhotonLauncher::onPlayerLeft(const engine::room::Player&) {
    // The disconnect ends in onDisconnected, which loads Home outside boat mode.
    DisconnectPhotonNew();
    SSTools::ShowMessage("Opponent left", SSTools::Position::top, SSTools::Time::twoSecond);
}

void PhotonLauncher::onLeftRoom() { GloalConstants::Log("======== matchmaking : left room"); }

void PhotonLauncher::onCreateRoomFailed(int code, const std::string& message) {
    GloalConstants::Log("======== matchmaking : create room failed " + std::to_string(code) + " " + message);
}

void PhotonLauncher::onJoinRandomFailed(int code, const std::string& message) {
    GloalConstants::Log("======== matchmaking : join random failed " + std::to_string(code) + " " + message);
}

// A friend room's creator retries refusals, while a guest sees the full-room screen or is
// disconnected. In a random match the next listed room is tried, first by the narrower search and
// then by the wider one, before a new room is created.
void PhotonLauncher::onJoinRoomFailed(int code, const std::string& message) {
    engine::log::info("matchmaking: join failed " + std::to_string(code) + " " + message);
    MatchSummary::Step("joinFailed " + std::to_string(code));
    auto* screen = menuSearchingTarvoent.get();
    bool shown = screen && screen->gameObject()->activeInHierarchy();
    if (LoadingScene::IS_PLAY_WITH_FREIND) {
        bool full = code == engine::room::ErrorCode::RoomFull;
        if (MenuPlayWithFriend::IS_CREATE_ROOM) {
            // A full room ends the attempt at once. Other refusals count up first and compare
            // after: with a limit of 3, failures one to three each schedule a retry and the fourth
            // gives up.
            if (full) {
                if (shown) screen->RoomAlreadyOccupiedActive();
            } else if (++friendRetries <= FriendRetryLimit) {
                // The code's room may still be closing from the last match: try again, spaced out.
                startCoroutine(RetryFriendRoom());
            } else {
                engine::log::warning("matchmaking: the friend room stays refused after " +
                                     std::to_string(FriendRetryLimit) + " tries");
                if (shown) screen->RoomAlreadyOccupiedActive();
            }
        } else if (full) {
            if (shown) screen->RoomFullActive();
        } else {
            disconnectPhoton();
        }
        return;
    }
    auto pick = getRoomAvailable();
    if (!pick) pick = getRoomAvailableAgain();
    if (!pick) joinOrCreateRoom("", 0);
    else joinListed(*pick);
}

void PhotonLauncher::onDisconnected(engine::room::DisconnectCause cause) {
    GloalConstants::Log(std::string("======== matchmaking : disconnected ") + engine::room::disconnectCauseName(cause));
    // Left running, the relax timer would find no connection and reconnect on its own.
    stop(matchMakingCorr);
    roomInfoList.clear();
    nowGameConnected = false;
    // A boat match does not depend on the room, so losing the link must not throw the player out
    // of it.
    if (!GloalConstants::isOpponentBoatMode) loadHome();
}

// ---- leaving and disconnecting

void PhotonLauncher::LeaveRoomNew() {
    stop(matchMakingCorr);
    LeaveRoomNewMatchmaking();
}

void PhotonLauncher::LeaveRoomNewMatchmaking() {
    stop(leaveRoom);
    // Otherwise the join loop would see the master connection after the leave and enter a room
    // again.
    stop(joinRoomPhoton);
    leaveRoom = startCoroutine(LeaveRoomNewImpl());
}

engine::Coroutine PhotonLauncher::LeaveRoomNewImpl() {
    nowGameConnected = false;
    while (Client().state() == ClientState::Joining) co_await engine::WaitForNextFrame();
    if (Client().inRoom()) {
        // The actor number belongs to the room being left, so it is saved first for the cleanup
        // that follows. A join still in flight was waited out above; if it failed, there is
        // nothing to leave.
        int actor = Client().localActor();
        Client().leaveRoom(true);
        Client().destroyPlayerObjects(actor);
    }
    leaveRoom = {};
}

void PhotonLauncher::DisconnectPhotonNew() {
    // The relax, connect and join sequences could each bring the link back while
    // DisconnectSequence waits, so they are stopped before it starts.
    stop(matchMakingCorr);
    stop(disconnectEnumarator);
    stop(connectToPhoton);
    stop(joinRoomPhoton);
    stop(leaveRoom);
    disconnectEnumarator = startCoroutine(DisconnectSequence());
}

engine::Coroutine PhotonLauncher::DisconnectSequence() {
    while (true) {
        auto& c = Client();
        // Disconnects only from a settled state; a connect or join in progress is waited out frame
        // by frame.
        if (c.inLobby() || c.inRoom() || c.state() == ClientState::ConnectedToMaster) {
            DisconnectStatic();
            disconnectEnumarator = {};
            co_return;
        }
        co_await engine::WaitForNextFrame();
    }
}

void PhotonLauncher::DisconnectStatic() { Client().disconnect(); }

void PhotonLauncher::disconnectPhoton() {
    MatchSummary::Step("disconnectPhoton");
    DisconnectStatic();
    if (auto* p = pleaseWaitPanel.get()) p->setActive(false);
    else loadHome();
}

void PhotonLauncher::fourceLeaveGame() {
    LeaveRoomNew();
    loadHome();
    nowGameConnected = false;
}

void PhotonLauncher::onApplicationPause(bool paused) {
    // Only the matchmaking scene is handled here; during a battle PhotonCallbacks reacts to the
    // pause.
    if (!paused || engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Matchmaking)) return;
    DisconnectPhotonNew();
    fourceLeaveGame();
}

// Whether the rejoin could start is not passed on; PhotonCallbacks::reconnectTryAgain asks the
// client directly because it needs that answer.
void PhotonLauncher::Reconnect() { Client().reconnectAndRejoin(); }

void PhotonLauncher::goToCharactorSelectionScreen() { engine::SceneManager::loadScene(toIndex(SceneIndex::Loading)); }
