// The battle controller's connection watch against an in-process room server on the in-memory
// network: the slow-network icon from the round trip every 2 s, the short disconnect time-out once
// both players are present, and the closed, hidden room when the opponent never arrived.
#include "BattleSceneFixture.h"

#include "battle/GameStarter.h"
#include "core/StringConstants.h"
#include "net/PhotonLauncher.h"
#include "net/UtilSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/room/server/RoomServer.h"
#include "platform/room/wire/MemoryTransport.h"
#include "platform/ui/Text.h"

namespace {

using G = GloalConstants;

// Runs a real room client against a room server in one process. Tests first connect, then build a
// controller and call StartProcess; the frames they run move both the game and the simulated
// network.
class ConnectionWatchTest : public BattleScene {
protected:
    engine::room::MemoryNetwork net;
    // Made from net, so net must be declared above it. Members are destroyed in reverse order,
    // which takes the client and the server down before the transport and the network they use.
    std::unique_ptr<engine::room::ServerTransport> serverNet = net.makeServer(1);
    std::unique_ptr<engine::room::RoomServer> server;
    std::unique_ptr<engine::room::RoomClient> client;
    int pumpSystem_ = 0;

    void SetUp() override {
        BattleScene::SetUp();
        engine::room::ServerConfig cfg;
        cfg.log = [](const std::string&) {};
        server = std::make_unique<engine::room::RoomServer>(*serverNet, cfg);
        client = std::make_unique<engine::room::RoomClient>([this] { return net.makeClient(); });
        // The client reads the simulated time, so its time-outs follow the pump below and not the
        // speed of the machine.
        client->setLocalClock([this] { return net.nowMs() / 1000.0; });
        PhotonLauncher::clientForTests = client.get();
        // Each run lets the server and then the client handle their messages before time moves on
        // by 20 ms. Waiting 200 frames for a connection therefore allows 4 s of network time.
        pumpSystem_ = engine::Engine::addSystem(engine::Phase::Network, [this] {
            server->service(0);
            client->service();
            net.advance(20);
        });
    }
    void TearDown() override {
        // The pump uses server and client through this, so it goes first. The engine is reset
        // while the client still exists, and only then is the launcher's pointer to it cleared.
        engine::Engine::removeSystem(pumpSystem_);
        engine::Engine::reset();
        PhotonLauncher::clientForTests = nullptr;
        BattleScene::TearDown();
    }
    // Connected, and in a room of its own when asked.
    void connect(bool inRoom) {
        // Connecting takes several message exchanges, so each stage is awaited before the next: a
        // room can be created only once the client is ready.
        client->connect(engine::room::ClientSettings{"mem", 1, "1"}, "me");
        for (int i = 0; i < 200 && !client->isConnectedAndReady(); ++i) frames(1);
        ASSERT_TRUE(client->isConnectedAndReady());
        if (!inRoom) return;
        client->createRoom("battle", engine::room::RoomOptions{});
        for (int i = 0; i < 200 && !client->inRoom(); ++i) frames(1);
        ASSERT_TRUE(client->inRoom());
    }
    // The delay is given per direction, hence the half: a round trip of 400 ms is 200 ms each way.
    void roundTrip(double ms) { net.setImpairment(engine::room::Impairment{0, ms / 2, 1}); }
    enum class Mode { Online, Bot, Campaign };
    // A controller and a hub with the slow-network icon, nothing else.
    EnemySpwaner* controller(Mode m) {
        // Two flags encode three modes: online clears both, a bot battle sets both, and the
        // campaign is offline without the bot flag.
        LoadingScene::IS_OFFLINE_MODE = m != Mode::Online;
        G::isOpponentBoatMode = m == Mode::Bot;
        auto* hub = engine::GameObject::create("Hub")->addComponent<UtilSingleton>();
        hub->noNetIcon = engine::GameObject::create("noNetIcon");
        // Hidden at the start, so an icon seen later was raised by the watch.
        hub->noNetIcon->setActive(false);
        hub->noNetIconText = engine::GameObject::create("txtNetworkSlow", hub->noNetIcon.get())->addComponent<engine::Text>();
        auto* c = engine::GameObject::create("Controller")->addComponent<EnemySpwaner>();
        frames(1);
        return c;
    }
    static bool iconShown() { return UtilSingleton::refrence->noNetIcon->activeSelf(); }
};

// The checks fall 2, 4 and 6 s after StartProcess. The asserts stand at 1.9 and 2.05 s around the
// first, at 3.85 and 4.05 s around the second, and at 6.05 s after the third. A changed wait
// shifts all the later ones.
TEST_F(ConnectionWatchTest, ARoundTripPastThreeHundredMsShowsTheSlowNetworkIconAtTheNextCheck) {
    connect(false);
    EnemySpwaner* c = controller(Mode::Online);
    roundTrip(400);
    c->StartProcess();
    seconds(1.9);
    EXPECT_FALSE(iconShown()) << "the first check comes 2 s after the start";
    seconds(0.15);
    EXPECT_TRUE(iconShown());
    EXPECT_EQ(UtilSingleton::refrence->noNetIconText->text, StringConstants::Network_Slow);
    roundTrip(300);  // not above the limit
    seconds(1.8);
    EXPECT_TRUE(iconShown()) << "kept until the next check";
    seconds(0.2);
    EXPECT_FALSE(iconShown());
    roundTrip(320);
    seconds(2);
    EXPECT_TRUE(iconShown());
}

TEST_F(ConnectionWatchTest, OfflineAndBotBattlesNeverShowTheIcon) {
    for (Mode m : {Mode::Bot, Mode::Campaign}) {
        SCOPED_TRACE(m == Mode::Bot ? "bot" : "campaign");
        resetFlags();
        connect(false);
        EnemySpwaner* c = controller(m);
        // Three times the limit, held past the checks at 2 and 4 s, so only the mode can keep the
        // icon away.
        roundTrip(900);
        c->StartProcess();
        seconds(4.1);
        EXPECT_FALSE(iconShown());
        // The next pass builds its own hub and controller; the frame lets the old ones go before
        // that.
        engine::destroy(c->gameObject());
        engine::destroy(UtilSingleton::refrence->gameObject());
        frames(1);
    }
}

// Either sign of the opponent is enough by itself. The asserts follow StartProcess with no frame
// between, so the time-out and flags must be set within the call.
TEST_F(ConnectionWatchTest, WithBothPlayersPresentASilentPeerIsGivenUpAfter3000Ms) {
    struct Case {
        const char* name;
        bool connected, heroReported;
    } cases[] = {{"opponent connected", true, false}, {"opponent's hero reported", false, true}};
    connect(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        resetFlags();
        client->setDisconnectTimeoutMs(10000);  // the matchmaking's wait
        G::isOpponentConnected = k.connected;
        GameStarter::isOpponentHeroSpwan = k.heroReported;
        EnemySpwaner* c = controller(Mode::Online);
        c->StartProcess();
        EXPECT_EQ(client->disconnectTimeoutMs(), 3000);
        EXPECT_TRUE(EnemySpwaner::IS_ONLINE_BOTH_PLAYER_CONNECTED);
        EXPECT_TRUE(EnemySpwaner::IS_ONLINE_CONNECTION);
        EXPECT_TRUE(client->currentRoom()->open);
        engine::destroy(c->gameObject());
        engine::destroy(UtilSingleton::refrence->gameObject());
        frames(1);
        // A static outlives the test, so it is put back by hand.
        GameStarter::isOpponentHeroSpwan = false;
    }
}

// Neither sign of an opponent is set here, which is what sends StartProcess down the other branch.
TEST_F(ConnectionWatchTest, AnOpponentWhoNeverArrivedLeavesTheRoomClosedAndHidden) {
    connect(true);
    client->setDisconnectTimeoutMs(10000);
    EnemySpwaner* c = controller(Mode::Online);
    c->StartProcess();
    EXPECT_TRUE(logged("2 ======================================= StartProcess"));
    ASSERT_TRUE(client->inRoom());
    EXPECT_FALSE(client->currentRoom()->open);
    EXPECT_FALSE(client->currentRoom()->visible);
    EXPECT_FALSE(EnemySpwaner::IS_ONLINE_BOTH_PLAYER_CONNECTED);
    EXPECT_FALSE(EnemySpwaner::IS_ONLINE_CONNECTION);
    EXPECT_EQ(client->disconnectTimeoutMs(), 10000) << "alone, the long wait stays";
    // Another player can no longer come in.
    engine::room::RoomClient other([this] { return net.makeClient(); });
    other.setLocalClock([this] { return net.nowMs() / 1000.0; });
    // The second client needs its own pump; the server is already served by the fixture's. The
    // lambda holds a reference to a local, so the system is removed before the test returns.
    int sys = engine::Engine::addSystem(engine::Phase::Network, [&] { other.service(); });
    other.connect(engine::room::ClientSettings{"mem", 1, "1"}, "other");
    for (int i = 0; i < 200 && !other.isConnectedAndReady(); ++i) frames(1);
    ASSERT_TRUE(other.isConnectedAndReady());
    other.joinRoom("battle");
    seconds(1);
    EXPECT_FALSE(other.inRoom());
    engine::Engine::removeSystem(sys);
}

}  // namespace
