// The matchmaking controller's handshake and match start, and the bot fallback.
#include "battle/MenuChallenges.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "net/MatchSummary.h"
#include "net/MenuSearchingTarvoent.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsData.h"
#include "services/CustomAnalytics.h"

namespace {
OnlinePlayerData profileOf(std::string name, int photoId, int cups, int totalGames, int onlineWins,
                           int highestTrophies, int cardsFound, int highestWinStreak, std::string photoUrl,
                           int bgIndex) {
    return OnlinePlayerData{std::move(name), photoId,          cups, totalGames, onlineWins, highestTrophies,
                            cardsFound,      highestWinStreak, std::move(photoUrl), bgIndex};
}

}  // namespace

// One sender serves both directions of the handshake, because sendPlayerData and
// receivedPlayerData take the same ten parameters; toArgs has to list the values in that order.
// The target Others keeps a client from answering its own profile.
void PhotonLauncher::sendProfile(const char* method) {
    OnlinePlayerData own = OnlinePlayerData::Own();
    GloalConstants::Log(std::string("======== matchmaking : ") + method + " " + own.describe());
    MatchSummary::Step(std::string("sent ") + method);
    auto* nv = gameObject()->getComponent<engine::room::NetworkView>();
    if (!nv) {
        engine::log::error("matchmaking: the controller has no network view; " + std::string(method) + " not sent");
        return;
    }
    nv->rpc(method, engine::room::RpcTarget::Others, own.toArgs());
}

// The opponent goes into the match summary before the screen is looked up, so it is recorded even
// when there is no search screen to play the effect.
void PhotonLauncher::showOpponent(const OnlinePlayerData& d) {
    MatchSummary::Set("opponent", d.toJson());
    auto* screen = menuSearchingTarvoent.get();
    if (!screen) return;
    screen->MatchPlayEffect();
    screen->MatchFound(d.cups, d.name, d.photoId, d.totalGames, d.onlineWins, d.highestTrophies, d.cardsFound,
                       d.highestWinStreak, d.photoUrl, d.bgIndex);
}

void PhotonLauncher::onJoinedRoom() {
    LoadingScene::IS_OFFLINE_MODE = false;
    friendRetries = 0;
    if (auto* t = pleaseWaitText.get()) t->setText("Room Created Waiting..");
    const auto* room = Client().currentRoom();
    GloalConstants::Log("======== matchmaking : joined room " + (room ? room->name : std::string("?")));
    if (room) {
        MatchSummary::Set("room", room->name);
        MatchSummary::Step("joinedRoom " + std::to_string(room->playerCount()));
    }
    // The creator arrives alone, with a count of 1, and sends nothing. The second in, with a count
    // of 2, opens the handshake: sendPlayerData from here, receivedPlayerData back from the
    // creator, then OnGameStart to both.
    if (room && room->playerCount() > 1) {
        // Second in: nobody else may take the seat, and the creator (the master) hears from us first.
        Client().setRoomOpen(false);
        Client().setRoomVisible(false);
        sendProfile("sendPlayerData");
    }
    // Friend rooms get no timer, so waiting for a friend does not turn into a bot match here. In
    // other rooms both members start it, and it ends by itself when it finds two players in the
    // room.
    if (!LoadingScene::IS_PLAY_WITH_FREIND) startCoroutine(WaitTimeForBoatHero());
}

void PhotonLauncher::sendPlayerData(std::string name, int photoId, int cups, int totalGames, int onlineWins,
                                    int highestTrophies, int cardsFound, int highestWinStreak, std::string photoUrl,
                                    int bgIndex) {
    MatchSummary::Step("got sendPlayerData");
    sendProfile("receivedPlayerData");
    showOpponent(profileOf(std::move(name), photoId, cups, totalGames, onlineWins, highestTrophies, cardsFound,
                           highestWinStreak, std::move(photoUrl), bgIndex));
}

// Runs on the second in, as the answer to its sendPlayerData. Both profiles have crossed by now,
// so this side gives the start signal; RpcTarget::All brings it back here too, and both clients go
// through the same OnGameStart.
void PhotonLauncher::receivedPlayerData(std::string name, int photoId, int cups, int totalGames, int onlineWins,
                                        int highestTrophies, int cardsFound, int highestWinStreak,
                                        std::string photoUrl, int bgIndex) {
    MatchSummary::Step("got receivedPlayerData");
    if (auto* nv = gameObject()->getComponent<engine::room::NetworkView>()) {
        MatchSummary::Step("sent OnGameStart");
        nv->rpc("OnGameStart", engine::room::RpcTarget::All, {engine::Value("Hello there!")});
    }
    if (menuSearchingTarvoent) nowGameConnected = true;
    showOpponent(profileOf(std::move(name), photoId, cups, totalGames, onlineWins, highestTrophies, cardsFound,
                           highestWinStreak, std::move(photoUrl), bgIndex));
}

void PhotonLauncher::OnGameStart(std::string) {
    MatchSummary::Step("got OnGameStart");
    // The other client may reach its battle scene first: its battle start and its side must wait
    // for this one's, not fall on the matchmaking scene (a call for a view not here is lost, and
    // what is created here goes with the scene).
    HoldDispatchUntilBattleScene();
    startHeld_ = true;
    startCoroutine(WaitForGameStart());
}

engine::Coroutine PhotonLauncher::WaitForGameStart() {
    co_await engine::WaitForSeconds(1);
    GameStar();
}

void PhotonLauncher::GameStar() {
    // The bot match raises this flag in its setup; a start signal still waiting out its second
    // must then not load the online battle on top of it.
    if (LoadingScene::IS_OFFLINE_MODE) return;
    LoadingScene::IsGameOver = false;
    GloalConstants::isOpponentConnected = true;
    // Taken once here: MasterClientUpdated reads this copy during the online battle, so a later
    // change of master on the room service does not alter its answer mid-match.
    GloalConstants::isMasterClient = Client().isMasterClient();
    if (battle.ResetBgImage) battle.ResetBgImage();
    if (battle.Reset) battle.Reset();
    HeroMovement::cameraInit = false;
    HeroMovement::isCameraFliped = false;
    // Has to come before the battle's units start: ReconnectSync takes an id left in these tables
    // for a returning unit and hides it until the other client answers.
    SceneResync::Clear();
    if (battle.ResetCrowns) battle.ResetCrowns();
    // The crown display's names and counts are set by the battle HUD itself: it is part of the
    // battle scene, which is not loaded yet at this point.
    GloalConstants::DestroyAllGameObjects = false;
    if (auto* analytics = CustomAnalytics::Instance()) {
        analytics->OnlineMatch(1, AnalyticsData::OnlineMatchCount + 1, GloalConstants::isOpponentBoatMode);
        if (LoadingScene::IS_PLAY_WITH_FREIND) analytics->FriendMatchStarted(AnalyticsData::FriendMatchCount + 1);
    }
    bool master = GloalConstants::isMasterClient;
    MatchSummary::Set("master", master);
    // The master plays from the left; each side shows the master's background.
    MatchSummary::Set("side", master ? "left" : "right");
    MatchSummary::Set("background", master ? GloalConstants::PlayerBgIndex : GloalConstants::OpponentBgIndex);
    MatchSummary::Set("friend", LoadingScene::IS_PLAY_WITH_FREIND);
    MatchSummary::Set("bot", false);
    MatchSummary::Step("GameStar");
    engine::log::info("============== scene 2 : online battle");
    HoldDispatchUntilBattleScene();
    startHeld_ = false;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
}

void PhotonLauncher::HoldDispatchUntilBattleScene() {
    Client().pauseDispatch();
    static int handler = 0;
    // A handler of 0 means no listener is registered. OnGameStart and GameStar both call this for
    // one match; the second call pauses again but adds no second listener.
    if (handler) return;
    handler = engine::SceneManager::sceneLoaded().add([](int index) {
        // Loading another scene leaves the hold on, which matters for the bot match: it goes to
        // the Loading scene first.
        if (index != toIndex(SceneIndex::Battle)) return;
        engine::SceneManager::sceneLoaded().remove(handler);
        handler = 0;
        Client().resumeDispatch();
    });
}

// ---- the bot match

engine::Coroutine PhotonLauncher::WaitTimeForBoatHero() {
    co_await engine::WaitForSeconds(GloalConstants::OPPONENT_SEARCHING_TIME - MenuSearchingTarvoent::randomBaotTime);
    // The room is read after the wait, since the player may have left or an opponent may have come
    // in meanwhile; either one ends the timer without a bot match.
    const auto* room = Client().currentRoom();
    if (!room || room->playerCount() >= 2) co_return;
    // Closing and hiding come before the disconnect, while this client is still in the room, so
    // that nobody picks it from the lobby list as the bot match begins.
    Client().setRoomOpen(false);
    Client().setRoomVisible(false);
    DisconnectStatic();
    OnClickLevelBtn();
}

void PhotonLauncher::OnClickLevelBtn() {
    SoundManager::Play(SOUND::ATTACK_BUTTON);
    MenuChallenges::levelCurrentSelected = 0;
    // Two classes keep an offline flag, and both are needed: PhotonSuperclass::isOffline makes
    // view ids 0 and selects the static master flag, while IS_OFFLINE_MODE makes isMineUpdated go
    // by isAllies_InOfflineMode and stops a pending GameStar.
    PhotonSuperclass::isOffline = true;
    LoadingScene::IS_OFFLINE_MODE = true;
    GloalConstants::isOpponentBoatMode = true;
    GloalConstants::isOpponentConnected = false;
    Client().setOfflineMode(true);
    if (battle.SetCurrentLevel) battle.SetCurrentLevel(0);
    MatchSummary::Set("bot", true);
    MatchSummary::Step("bot");
    if (auto* screen = menuSearchingTarvoent.get()) screen->Found();
    startCoroutine(WaitForFoundEffect());
}

engine::Coroutine PhotonLauncher::WaitForFoundEffect() {
    co_await engine::WaitForSeconds(2);
    // The clock restarts after the two seconds given to the found effect, so they do not count as
    // battle time.
    if (battle.Reset) battle.Reset();
    HoldDispatchUntilBattleScene();
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}
