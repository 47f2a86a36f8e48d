/*
 * Puts the static game state into a running online battle, joins two clients in one room and only
 * then builds the scene objects. From there each engine frame runs pump in its network phase, so a
 * hub call or a room property written by one side reaches the other after a few frames. Calls for
 * the opponent end in PeerHub's record, results in the room properties read through peerSees. The
 * statics outlive a test, so SetUp resets them before setting its own values, and TearDown must
 * destroy the scene objects while both clients still exist.
 */
#pragma once
// The battle scene's end-of-match objects (hub, result screen, HUD, room callbacks) on a room client
// in a room with one other player, over an in-process room server on the in-memory network. The
// other player is a plain room client that records the calls reaching the hub's view and can send
// its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/EnemySpwaner.h"
#include "battle/GameStarter.h"
#include "battle/HudCrown.h"
#include "battle/MenuWinLose.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/PlayerProfileManager.h"
#include "net/MatchSummary.h"
#include "net/PhotonCallbacks.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/room/NetworkView.h"
#include "platform/room/server/RoomServer.h"
#include "platform/room/wire/MemoryTransport.h"
#include "tests/platform_engine/EngineFixture.h"
#include "shop/AdMobSdkManager.h"
#include "units/EnemyMovement.h"

// Both clients register a scene view under this number; it is how a call from one hub finds the
// other.
constexpr int HubViewId = 2;

// The opponent's hub, as far as these calls go.
struct PeerHub {
    engine::RpcTable table;
    std::vector<std::string> calls;
    std::vector<int> rematchActors;
    // Set to false, the peer records the presence question but stays silent, as an opponent who is
    // gone would.
    bool answerPresence = true;
    engine::room::RoomClient* client = nullptr;
    // The table keeps this pointer with each handler, so a PeerHub must stay where it was built.
    PeerHub() {
        table.expose("AreYouThere", this, &PeerHub::AreYouThere);
        table.expose("YesIAmHere", this, &PeerHub::YesIAmHere);
        table.expose("WonLoseOccured", this, &PeerHub::WonLoseOccured);
        table.expose("ReciveWonLoseOccuredDone", this, &PeerHub::ReciveWonLoseOccuredDone);
        table.expose("LetsPlayAgain", this, &PeerHub::LetsPlayAgain);
        table.expose("SenderConfirmRematch", this, &PeerHub::SenderConfirmRematch);
        table.expose("SendOfflineDictionary", this, &PeerHub::SendOfflineDictionary);
        table.expose("receivedOppenetPlayerData", this, &PeerHub::receivedOppenetPlayerData);
    }
    void AreYouThere() {
        calls.push_back("AreYouThere");
        // Others leaves the peer itself out, so its own record of YesIAmHere counts only the
        // answers the game client sent.
        if (answerPresence) client->view(HubViewId)->rpc("YesIAmHere", engine::room::RpcTarget::Others);
    }
    void YesIAmHere() { calls.push_back("YesIAmHere"); }
    void WonLoseOccured(bool) { calls.push_back("WonLoseOccured"); }
    void ReciveWonLoseOccuredDone(bool, int, int, float, float) { calls.push_back("ReciveWonLoseOccuredDone"); }
    void LetsPlayAgain(int a) {
        calls.push_back("LetsPlayAgain");
        rematchActors.push_back(a);
    }
    void SenderConfirmRematch(int) { calls.push_back("SenderConfirmRematch"); }
    void SendOfflineDictionary(engine::ValueIntMap) { calls.push_back("SendOfflineDictionary"); }
    void receivedOppenetPlayerData(std::string, int, int, int, int, int, int, int, std::string, int) {
        calls.push_back("receivedOppenetPlayerData");
    }
    // Nothing clears the record, so counts add up over a whole test, and a test with several cases
    // must allow for that.
    int count(const std::string& c) const {
        int n = 0;
        for (auto& s : calls) n += s == c;
        return n;
    }
};

class MatchEnd : public EngineTest {
protected:
    // Declared before the transport, server and clients that use it: members are initialised in
    // this order and destroyed in reverse, so the network outlives its users.
    engine::room::MemoryNetwork net;
    std::unique_ptr<engine::room::ServerTransport> serverNet = net.makeServer(1);
    std::unique_ptr<engine::room::RoomServer> server;
    std::unique_ptr<engine::room::RoomClient> game, peer;
    PeerHub peerHub;
    UtilSingleton* hub = nullptr;
    MenuWinLose* screen = nullptr;
    engine::Text* enemyCrowns = nullptr;
    PhotonCallbacks* callbacks = nullptr;
    std::vector<int> loads;

    void SetUp() override {
        EngineTest::SetUp();
        GloalConstants::ResetStatics();
        PlayerProfileManager::ResetStatics();
        LoadingScene::resetFlags();
        EnemySpwaner::ResetStatics();
        EnemyMovement::ResetBattleStatics();
        MatchSummary::Reset();
        SceneResync::Clear();
        MenuWinLose::DisableReMatchForcefully = false;
        PhotonLauncher::nowGameConnected = true;
        GameStarter::isStartGameProcessCall = true;
        GameStarter::isOpponentHeroSpwan = true;
        PhotonSuperclass::isOffline = false;
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = true;
        engine::room::ServerConfig cfg;
        cfg.log = [](const std::string&) {};
        server = std::make_unique<engine::room::RoomServer>(*serverNet, cfg);
        game = makeClient();
        peer = makeClient();
        peerHub.client = peer.get();
        PhotonLauncher::clientForTests = game.get();
        pumpSystem_ = engine::Engine::addSystem(engine::Phase::Network, [this] { pump(); });
        engine::SceneManager::setLoader([this](int index, std::string& name) {
            loads.push_back(index);
            name = "scene " + std::to_string(index);
            return true;
        });
        connect(*game, "a");
        connect(*peer, "b");
        peer->registerSceneView(HubViewId)->addRpcTable(&peerHub.table);
        engine::room::RoomOptions o;
        o.maxPlayers = 2;
        game->createRoom("battle", o);
        pumpUntil([&] { return game->inRoom(); });
        peer->joinRoom("battle");
        // Waits on both ends: the peer can be in the room before the game client has heard of it,
        // and the scene must start with two players known.
        pumpUntil([&] { return peer->inRoom() && game->currentRoom()->playerCount() == 2; });
        GloalConstants::isMasterClient = game->isMasterClient();
        buildScene();
    }
    void TearDown() override {
        // The order matters: first the pump stops, then the objects go while the views they are
        // bound to still exist, and only then is the test client pointer cleared.
        engine::Engine::removeSystem(pumpSystem_);
        engine::Engine::reset();
        PhotonLauncher::clientForTests = nullptr;
        PhotonSuperclass::isOffline = true;
        LoadingScene::resetFlags();
        GloalConstants::ResetStatics();
        EnemyMovement::ResetBattleStatics();
        engine::SceneManager::setLoader(nullptr);
    }

    void buildScene() {
        auto* resultGo = engine::GameObject::create("MenuWinLose");
        screen = resultGo->addComponent<MenuWinLose>();
        // The screen starts hidden; its becoming active is how the tests see that the end sequence
        // has finished.
        resultGo->setActive(false);
        auto* hud = engine::GameObject::create("Hud")->addComponent<HudCrown>();
        enemyCrowns = engine::GameObject::create("EnemyCrowns")->addComponent<engine::Text>();
        hud->txtEnemyCrownCount = enemyCrowns;
        auto* hubGo = engine::GameObject::create("Hub");
        hub = hubGo->addComponent<UtilSingleton>();
        hub->menuWinLose = screen;
        hubGo->addComponent<engine::room::NetworkView>()->bind(game->registerSceneView(HubViewId));
        auto* cbGo = engine::GameObject::create("PhotonCallbacks");
        callbacks = cbGo->addComponent<PhotonCallbacks>();
        panel = engine::GameObject::create("ReconnectPanel");
        panel->setActive(false);
        indicator = engine::GameObject::create("Fetching");
        indicator->setActive(false);
        callbacks->reconnectPanel = panel;
        callbacks->objMenuFeching = indicator;
    }
    engine::GameObject* panel = nullptr;
    engine::GameObject* indicator = nullptr;

    std::unique_ptr<engine::room::RoomClient> makeClient() {
        // The client gets a factory instead of a finished transport, so it can open another one
        // when it reconnects. Its clock is the simulated network time in seconds, so one pump
        // moves it by 0.02.
        auto c = std::make_unique<engine::room::RoomClient>([this] { return net.makeClient(); });
        c->setLocalClock([this] { return net.nowMs() / 1000.0; });
        return c;
    }
    void connect(engine::room::RoomClient& c, const std::string& user) {
        engine::room::ClientSettings s;
        // Must be the number given to makeServer above.
        s.port = 1;
        c.connect(s, user);
        pumpUntil([&] { return c.isConnectedAndReady(); });
    }
    void pump() {
        server->service(0);
        game->service();
        peer->service();
        net.advance(20);
    }
    // Runs at most 500 pumps of 20 ms, so 10 s of network time. The ASSERT leaves only this
    // function: the caller goes on after a failure.
    template <class P>
    void pumpUntil(P pred) {
        for (int i = 0; i < 500 && !pred(); ++i) pump();
        ASSERT_TRUE(pred());
    }
    void peerCall(const std::string& method, engine::ValueArray args = {}) {
        peer->view(HubViewId)->rpc(method, engine::room::RpcTarget::Others, std::move(args));
    }
    // The peer writes the result it wants this client to read.
    void peerStoresResult(int heroStar, int enemyStar, int selfHealth, int enemyHealth) {
        // HERO means the reader here: the arguments 0, 3, 120, 800 tell the game client that it
        // lost 0 to 3 with 120 health left.
        peer->setCustomProperties({{"WIN_LOOSE_OCCURED", engine::Value(true)},
                                   {"HERO_STAR_COUNT", engine::Value(heroStar)},
                                   {"ENEMY_STAR_COUNT", engine::Value(enemyStar)},
                                   {"SELF_HERO_HEALTH", engine::Value(selfHealth)},
                                   {"ENEMY_HERO_HEALTH", engine::Value(enemyHealth)}});
        frames(5);
    }
    // This is the peer's own copy of the room, so a write by the game client found here has gone
    // through the server.
    const engine::ValueMap& peerSees() const { return peer->currentRoom()->customProperties; }
    static int intProp(const engine::ValueMap& m, const char* k) {
        auto it = m.find(k);
        // A missing key and a value of another kind both give -999, so a float 17.5 stored in
        // place of 17 fails as well.
        return it == m.end() || !it->second.is(engine::Value::Kind::Int) ? -999 : it->second.asInt();
    }
    static bool hasStep(const std::string& step) {
        for (auto& e : MatchSummary::Get()["steps"])
            if (e["step"] == step) return true;
        return false;
    }

private:
    int pumpSystem_ = 0;
};
