// Client-side rules: deferred callbacks, offline mode, dispatch hold, server time, bad traffic.
#include "RoomTestKit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/room/NetworkView.h"

using namespace roomtest;

class RoomClientRules : public MemoryRoomFixture {};

TEST_F(RoomClientRules, NoCallbackRunsInsideAnApiCall) {
    RoomClient& a = add("a");
    rec(0).events.clear();
    a.disconnect();
    EXPECT_TRUE(rec(0).events.empty());
    EXPECT_EQ(a.state(), ClientState::Disconnecting);
    settle();
    EXPECT_EQ(rec(0).events, (std::vector<std::string>{"disconnected DisconnectByClientLogic"}));
    EXPECT_EQ(a.state(), ClientState::Disconnected);

    connect(a, "a");
    rec(0).events.clear();
    a.joinOrCreateRoom("r", twoPlayerRoom());
    a.setOfflineMode(true);
    EXPECT_TRUE(rec(0).events.empty());
    settle();
    EXPECT_EQ(rec(0).events, (std::vector<std::string>{"disconnected OfflineMode"}));
}

TEST_F(RoomClientRules, ReconnectAndRejoinNeedsALastRoomAndNoConnection) {
    RoomClient& a = add("a");
    EXPECT_FALSE(a.reconnectAndRejoin());  // no last room
    enter(0);
    EXPECT_FALSE(a.reconnectAndRejoin());  // connected
    EXPECT_EQ(a.state(), ClientState::Joined);
}

TEST_F(RoomClientRules, OfflineModeIsLocalAndDeliversNoRemoteCall) {
    RoomClient& a = add("a", false);
    a.setOfflineMode(true);
    CallTarget t;
    std::vector<int> built;
    a.setSpawner([&](View& v) { v.addRpcTable(&t.table); built.push_back(v.id()); return true; }, nullptr);
    EXPECT_FALSE(a.inRoom());
    EXPECT_EQ(a.currentRoom(), nullptr);
    EXPECT_TRUE(a.isMasterClient());
    EXPECT_EQ(a.localActor(), 1);
    View* x = a.instantiate("Hero", {}, {});
    View* y = a.instantiate("Hero", {}, {});
    EXPECT_NE(x->id(), y->id());
    EXPECT_TRUE(x->isMine());
    EXPECT_EQ(built.size(), 2u);
    FloatStream s;
    x->syncMode = SyncMode::Unreliable;
    x->addObserved(&s);
    x->rpc("Damage", RpcTarget::All, {Value(1.0f)});
    x->rpc("Ping", RpcTarget::Others);
    pump(200);
    EXPECT_TRUE(t.calls.empty());
    EXPECT_TRUE(a.destroy(x));
    EXPECT_EQ(a.view(built[0]), nullptr);
    EXPECT_EQ(a.roundTripTimeMs(), 0);

    // connect() turns offline mode off.
    ClientSettings st;
    st.port = 1;
    a.connect(st, "a");
    EXPECT_FALSE(a.offlineMode());
}

// An offline battle numbers its objects from the first actor's range. Its objects go with its scene
// and the room is joined later: the room's creator numbers its own from the same start, and every
// one must reach this client (none "in use" by what the offline battle left).
TEST_F(RoomClientRules, ObjectsOfOfflinePlayHoldNoIdsIntoTheNextRoom) {
    engine::Engine::reset();
    engine::Engine::setHeadless(true);
    RoomClient& a = add("a");
    RoomClient& b = add("b", false);
    // As the game builds a view's object: a NetworkView bound to it.
    b.setSpawner(
        [](View& v) {
            engine::GameObject::create(v.templateName())->addComponent<NetworkView>()->bind(&v);
            return true;
        },
        [](View& v) {
            engine::GameObject* go = v.gameObject;
            if (!go) return;
            go->getComponent<NetworkView>()->unbind();
            engine::destroy(go);
        });
    b.setOfflineMode(true);
    std::vector<int> offline;
    for (const char* t : {"Hero", "Tower", "Castle", "Unit"}) offline.push_back(b.instantiate(t, {}, {})->id());
    EXPECT_EQ(offline, (std::vector<int>{1001, 1002, 1003, 1004}));
    // The scene goes: the objects are destroyed by the engine, not over the room.
    engine::Ref<engine::GameObject> kept = b.view(1004)->gameObject;
    for (int id : {1001, 1002, 1003}) engine::destroy(b.view(id)->gameObject);
    engine::Engine::frame(engine::Time::FixedStep);
    for (int id : {1001, 1002, 1003}) EXPECT_EQ(b.view(id), nullptr) << id;
    ASSERT_NE(b.view(1004), nullptr);

    // One object of offline play still stands when the room is joined: it ends there.
    connect(b, "b");
    enter(0);
    enter(1);
    EXPECT_EQ(b.view(1004), nullptr);
    engine::Engine::frame(engine::Time::FixedStep);
    EXPECT_FALSE(kept);

    std::vector<int> online;
    for (const char* t : {"Hero", "Tower", "Castle", "Unit"}) online.push_back(a.instantiate(t, {}, {})->id());
    EXPECT_EQ(online, (std::vector<int>{1001, 1002, 1003, 1004}));
    settle();
    for (size_t i = 0; i < online.size(); ++i) {
        View* v = b.view(online[i]);
        ASSERT_NE(v, nullptr) << online[i];
        EXPECT_EQ(v->creatorActor(), 1);
        ASSERT_NE(v->gameObject, nullptr) << online[i];
        EXPECT_EQ(v->gameObject->name, v->templateName());
    }
    engine::Engine::reset();
}

TEST_F(RoomClientRules, OfflineServerTimeFollowsTheGivenClock) {
    RoomClient& a = add("a", false);
    a.setOfflineMode(true);
    double fake = 3.5;
    a.setLocalClock([&] { return fake; });
    EXPECT_EQ(a.serverTime(), 3.5);
    fake = 3.52;
    EXPECT_EQ(a.serverTime(), 3.52);
}

TEST_F(RoomClientRules, HeldDispatchKeepsMessagesInOrderUntilResumed) {
    pairInRoom();
    CallTarget t;
    View* hub = client(0).registerSceneView(5);
    client(1).pauseDispatch();
    hub->rpc("Ping", RpcTarget::Others);
    View* hero = client(0).instantiate("Hero", {}, {});
    hero->rpc("Damage", RpcTarget::Others, {Value(3.0f)});
    settle();
    EXPECT_EQ(client(1).view(hero->id()), nullptr);
    // The new scene registers its views, then resumes.
    client(1).registerSceneView(5)->addRpcTable(&t.table);
    client(1).setSpawner([&](View& v) { v.addRpcTable(&t.table); return true; }, nullptr);
    client(1).resumeDispatch();
    settle();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"Ping from 1", "Damage 3f"}));
}

TEST_F(RoomClientRules, ServerTimeNeverStepsBackAndRunsOnWhileDisconnected) {
    RoomClient& a = add("a");
    pump(600);
    double t0 = a.serverTime();
    EXPECT_GT(t0, 999.0);
    double last = t0;
    for (int i = 0; i < 50; ++i) {
        pump(10);
        double t = a.serverTime();
        EXPECT_GE(t, last);
        last = t;
    }
    a.dropConnectionForTest();
    settle();
    double before = a.serverTime();
    pump(1000);
    EXPECT_NEAR(a.serverTime() - before, 1.0, 0.05);
}

TEST_F(RoomClientRules, BadTrafficIsDroppedAndPersistentAbuseDisconnects) {
    pairInRoom();
    auto raw = net.makeClient();
    raw->connect("", 1);
    pump(3);
    auto sendRaw = [&](const Message& m) { raw->send(ChannelReliable, encodeMessage(m)); };
    sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "mallory"));
    sendRaw(Message(MsgType::JoinOrCreateRoom).set("name", "m"));
    pump(5);
    // Someone else's view id range, an oversized property, a server-only message, garbage bytes.
    sendRaw(Message(MsgType::Instantiate).set("view", int32_t(1005)).set("tpl", "Hero"));
    sendRaw(Message(MsgType::SetProps).set("props", ValueMap{{"k", Value(std::string(1000, 'x') + std::string(100, 'y'))}}));
    sendRaw(Message(MsgType::PlayerLeft).set("actor", int32_t(1)));
    raw->send(ChannelReliable, {1, 2, 3});
    pump(5);
    EXPECT_GE(serverLog.size(), 4u);
    for (int i = 0; i < 40; ++i) raw->send(ChannelReliable, {0xff});
    pump(5);
    std::vector<TransportEvent> evs;
    raw->poll(evs);
    bool closed = std::any_of(evs.begin(), evs.end(), [](auto& e) { return e.type == TransportEvent::Type::Disconnected; });
    EXPECT_TRUE(closed);
    // The honest room carries on.
    EXPECT_TRUE(client(0).inRoom());
    EXPECT_TRUE(client(1).inRoom());
}

TEST_F(RoomClientRules, ACallFromNoMemberOrForAnUnknownViewIsDropped) {
    pairInRoom();
    CallTarget t;
    client(1).registerSceneView(7)->addRpcTable(&t.table);
    View* hub = client(0).registerSceneView(7);
    client(0).registerSceneView(8)->rpc("Ping", RpcTarget::Others);  // no such view on the other side
    hub->rpc("Ping", RpcTarget::Others);
    settle();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"Ping from 1"}));
}
