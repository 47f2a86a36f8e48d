/*
 * Lets a launcher on one client meet scripted opponents on others in the rooms of one in-memory
 * server. Handshake calls go out on scene view 1 and end in a peer's record, where a test checks
 * them and can answer through peerCall. Network time moves with the engine frames, or alone
 * through pumpNetwork, which shows what arrives while no component runs. makeLauncher must come
 * before makeScreen, and the statics and settings are reset on both sides of a test because they
 * outlive it.
 */
#pragma once
// The matchmaking controller against an in-process room server on the in-memory network, driven by
// the headless engine (each frame: server, clients, 20 ms of network time). Other players are plain
// room clients that answer the handshake calls on scene view 1 as a test wants.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/PlayerProfileManager.h"
#include "net/MatchSummary.h"
#include "net/MenuPlayWithFriend.h"
#include "net/MenuSearchingTarvoent.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/room/wire/MemoryTransport.h"
#include "platform/room/NetworkView.h"
#include "platform/room/server/RoomServer.h"
#include "tests/platform_engine/EngineFixture.h"

// Another player's matchmaking controller, as far as the handshake goes.
struct PeerLauncher {
    engine::RpcTable table;
    std::vector<std::string> calls;
    OnlinePlayerData received;
    PeerLauncher() {
        table.expose("sendPlayerData", this, &PeerLauncher::sendPlayerData);
        table.expose("receivedPlayerData", this, &PeerLauncher::receivedPlayerData);
        table.expose("OnGameStart", this, &PeerLauncher::OnGameStart);
    }
    void keep(const char* what, std::string n, int p, int c, int g, int w, int h, int f, int s, std::string u, int b) {
        calls.push_back(what);
        // The braces fill OnlinePlayerData by position, so the parameters here and in both
        // handlers must keep the order of its fields.
        received = OnlinePlayerData{std::move(n), p, c, g, w, h, f, s, std::move(u), b};
    }
    void sendPlayerData(std::string n, int p, int c, int g, int w, int h, int f, int s, std::string u, int b) {
        keep("sendPlayerData", std::move(n), p, c, g, w, h, f, s, std::move(u), b);
    }
    void receivedPlayerData(std::string n, int p, int c, int g, int w, int h, int f, int s, std::string u, int b) {
        keep("receivedPlayerData", std::move(n), p, c, g, w, h, f, s, std::move(u), b);
    }
    void OnGameStart(std::string) { calls.push_back("OnGameStart"); }
};

// The battle scene's start receiver (scene view 2): how many battle starts reached it.
struct BattleStartCount {
    engine::RpcTable table;
    int started = 0;
    BattleStartCount() { table.expose("StartGameProcess", this, &BattleStartCount::StartGameProcess); }
    void StartGameProcess() { ++started; }
};

class MatchFlow : public EngineTest {
protected:
    engine::room::MemoryNetwork net;
    std::unique_ptr<engine::room::ServerTransport> serverNet = net.makeServer(1);
    std::unique_ptr<engine::room::RoomServer> server;
    std::unique_ptr<engine::room::RoomClient> game;
    struct Peer {
        std::unique_ptr<engine::room::RoomClient> client;
        PeerLauncher launcher;
    };
    // Held by pointer, so a peer stays put when the vector grows: its handlers are bound to its
    // address, and addPeer hands out references to it.
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<int> loads;
    PhotonLauncher* launcher = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GloalConstants::ResetStatics();
        PlayerProfileManager::ResetStatics();
        LoadingScene::resetFlags();
        MatchSummary::Reset();
        MenuPlayWithFriend::IS_CREATE_ROOM = false;
        MenuPlayWithFriend::STR_JOIN_ROOM_CODE.clear();
        PhotonLauncher::nowGameConnected = false;
        PhotonLauncher::battle = {};
        PhotonSuperclass::isOffline = false;
        engine::Settings::reset();
        // Port 1 is the number makeServer was given; addPeer sets the same one by hand.
        engine::Settings::setJson(R"({"room":{"host":"mem","port":1}})");
        engine::room::ServerConfig cfg;
        cfg.log = [](const std::string&) {};
        server = std::make_unique<engine::room::RoomServer>(*serverNet, cfg);
        game = makeClient();
        PhotonLauncher::clientForTests = game.get();
        pumpSystem_ = engine::Engine::addSystem(engine::Phase::Network, [this] { pump(); });
        engine::SceneManager::setLoader([this](int index, std::string& name) {
            loads.push_back(index);
            name = "scene " + std::to_string(index);
            // Runs inside the load, before the loader returns, so a test can let network time pass
            // here with pumpNetwork as if the loading took long.
            if (onLoad) onLoad(index);
            return true;
        });
    }
    void TearDown() override {
        // The pump captures this fixture, so it is taken out before the things it uses go.
        engine::Engine::removeSystem(pumpSystem_);
        engine::Engine::reset();  // objects first: they hold views of the clients
        PhotonLauncher::clientForTests = nullptr;
        PhotonLauncher::battle = {};
        PhotonSuperclass::isOffline = true;
        LoadingScene::resetFlags();
        GloalConstants::ResetStatics();
        engine::Settings::reset();
    }

    std::unique_ptr<engine::room::RoomClient> makeClient() {
        auto c = std::make_unique<engine::room::RoomClient>([this] { return net.makeClient(); });
        // All clients read the same simulated clock, so their times agree and a run does not
        // depend on the speed of the machine.
        c->setLocalClock([this] { return net.nowMs() / 1000.0; });
        return c;
    }
    void pump() {
        server->service(0);
        game->service();
        for (auto& p : peers) p->client->service();
        net.advance(20);
    }
    // Network only, no engine frame: what happens while a scene is loading.
    void pumpNetwork(double seconds) {
        // One pump is 20 ms, so 0.1 s makes five. A remainder shorter than a pump is dropped.
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) pump();
    }
    // Tests before each frame and once more after the last, and returns false on a timeout instead
    // of failing, so the caller must check the result. The default of 10 s is 500 frames.
    bool framesUntil(const std::function<bool()>& pred, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }

    PhotonLauncher* makeLauncher() {
        auto* go = engine::GameObject::create("PhotonLauncher");
        launcher = go->addComponent<PhotonLauncher>();
        auto* nv = go->addComponent<engine::room::NetworkView>();
        // addPeer registers the same number, which is what pairs the launcher with the peers'
        // handlers.
        nv->bind(game->registerSceneView(1));
        return launcher;
    }
    // A matchmaking screen around the launcher; its start begins the search.
    MenuSearchingTarvoent* makeScreen() {
        auto* go = engine::GameObject::create("Screen");
        auto* popup = engine::GameObject::create("RoomFull");
        popup->setActive(false);
        auto* screen = go->addComponent<MenuSearchingTarvoent>();
        // The launcher is null until makeLauncher has run, and it is dereferenced below.
        screen->photonLauncher = launcher;
        screen->menuRoomFull = popup;
        launcher->menuSearchingTarvoent = screen;
        return screen;
    }
    Peer& addPeer(const std::string& user) {
        // Listed before it connects: the loop at the end waits through pump, which serves only the
        // peers in this list.
        peers.push_back(std::make_unique<Peer>());
        Peer& p = *peers.back();
        p.client = makeClient();
        engine::room::ClientSettings s;
        s.port = 1;
        s.appVersion = PhotonLauncher::GameVersion;
        p.client->connect(s, user);
        // Registered before a room is joined, so the first handshake call already finds its
        // handlers.
        p.client->registerSceneView(1)->addRpcTable(&p.launcher.table);
        for (int i = 0; i < 500 && !p.client->isConnectedAndReady(); ++i) pump();
        return p;
    }
    // The peer makes (or joins) a room as matchmaking would, and waits in it.
    void peerEnters(Peer& p, const std::string& name, int friendFlag, int64_t cups) {
        p.client->joinOrCreateRoom(name, PhotonLauncher::RoomSettings(friendFlag, cups, 2));
        for (int i = 0; i < 500 && !p.client->inRoom(); ++i) pump();
        ASSERT_TRUE(p.client->inRoom());
        pumpNetwork(0.1);
    }
    // This client takes the seat in a waiting creator's room, as the second player in.
    Peer& enterCreatorsRoom() {
        Peer& creator = addPeer("creator");
        // The peer must be seated first: whoever comes first creates the room, and the launcher is
        // to find it waiting.
        peerEnters(creator, "their-room", 0, 420);
        makeLauncher()->ConnectToPhotonNew();
        // EXPECT and not ASSERT, as ASSERT returns without a value and this function must return a
        // Peer.
        EXPECT_TRUE(framesUntil([&] { return !creator.launcher.calls.empty(); }));
        return creator;
    }
    void peerCall(Peer& p, const std::string& method, engine::room::RpcTarget target, engine::ValueArray args) {
        p.client->view(1)->rpc(method, target, std::move(args));
    }
    bool launcherIn(const std::string& room) const {
        return game->currentRoom() && game->currentRoom()->name == room;
    }
    // Gives the time of the first entry with this text, or -1 when there is none, which a plain
    // "earlier than" comparison would accept.
    static double stepTime(const std::string& step) {
        for (auto& e : MatchSummary::Get()["steps"])
            if (e["step"] == step) return e["t"].get<double>();
        return -1;
    }
    static int stepCount(const std::string& step) {
        int n = 0;
        for (auto& e : MatchSummary::Get()["steps"]) n += e["step"] == step;
        return n;
    }
    static double now() { return engine::Time::time() - engine::Time::StartTime; }

    std::function<void(int)> onLoad;

private:
    int pumpSystem_ = 0;
};
