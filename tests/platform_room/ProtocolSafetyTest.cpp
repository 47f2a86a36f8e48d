// Peer traffic that is legal but awkward, or hostile in ways the basic checks miss: races with a
// destroy, reused view ids, lobby lists past the packet cap, numbers that do not fit, relays past
// the cap on real ENet.
#include <chrono>
#include <thread>

#include "EnetScenario.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/room/NetworkView.h"

using namespace roomtest;

class RoomPeerSafety : public MemoryRoomFixture {
protected:
    std::unique_ptr<ClientTransport> raw;
    void sendRaw(const Message& m) { raw->send(ChannelReliable, encodeMessage(m)); }
    // A hand-driven peer that creates the room "m", so it is actor 1 there.
    void rawPeerInRoom() {
        raw = net.makeClient();
        raw->connect("", 1);
        pump(3);
        sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "raw"));
        sendRaw(Message(MsgType::JoinOrCreateRoom).set("name", "m"));
        pump(5);
    }
    bool rawDisconnected() {
        std::vector<TransportEvent> evs;
        raw->poll(evs);
        return std::any_of(evs.begin(), evs.end(), [](auto& e) { return e.type == TransportEvent::Type::Disconnected; });
    }
};

// Calls on an object the owner has just destroyed are an ordinary race, not abuse.
TEST_F(RoomPeerSafety, CallsRacingADestroyDoNotCutTheCallerOff) {
    pairInRoom();
    View* unit = client(0).instantiate("Unit", {}, {});
    int id = unit->id();
    settle();
    View* copy = client(1).view(id);
    ASSERT_NE(copy, nullptr);
    client(0).destroy(unit);
    for (int i = 0; i < 40; ++i) copy->rpc("Damage", RpcTarget::Others, {Value(1.0f)});
    settle();
    EXPECT_TRUE(client(1).inRoom());
    EXPECT_EQ(client(1).state(), ClientState::Joined);
    EXPECT_FALSE(rec(1).saw("disconnected ClientTimeout"));
}

// A view id used again after DestroyPlayerObjects starts its stream from scratch.
TEST_F(RoomPeerSafety, AReusedViewIdStreamsAgainAfterDestroyPlayerObjects) {
    add("a");
    rawPeerInRoom();
    client(0).joinRoom("m");
    ASSERT_TRUE(pumpUntil([&] { return client(0).inRoom(); }));
    auto instantiate = [&] {
        sendRaw(Message(MsgType::Instantiate).set("view", int32_t(1001)).set("tpl", "Unit"));
        settle();
    };
    auto stream = [&](int64_t seq, float v) {
        sendRaw(Message(MsgType::Serialize).set("view", int32_t(1001)).set("seq", seq).set("data", ValueArray{Value(v)}));
        settle();
    };
    instantiate();
    stream(50, 1.0f);
    sendRaw(Message(MsgType::DestroyPlayerObjects).set("actor", int32_t(1)));
    settle();
    ASSERT_EQ(client(0).view(1001), nullptr);
    instantiate();
    ASSERT_NE(client(0).view(1001), nullptr);
    FloatStream in;
    client(0).view(1001)->addObserved(&in);
    stream(1, 3.0f);
    EXPECT_EQ(in.received, (std::vector<float>{3.0f}));
}

// Rooms with many large lobby-visible properties: the full list must still reach a newcomer.
TEST_F(RoomPeerSafety, AFullListLargerThanOnePacketStillArrivesWhole) {
    RoomOptions o = twoPlayerRoom();
    for (int k = 0; k < 32; ++k) {
        std::string key = "k" + std::to_string(k);
        o.customProps[key] = Value(std::string(1015, 'x'));
        o.lobbyPropNames.push_back(key);
    }
    add("a");
    add("b");
    add("c");
    enter(0, "big-1", o);
    enter(1, "big-2", o);
    client(2).joinLobby();
    ASSERT_TRUE(pumpUntil([&] { return client(2).inLobby(); }));
    int joined = rec(2).indexOf("joinedLobby");
    int one = rec(2).indexOf("list big-1/1"), two = rec(2).indexOf("list big-2/1");
    bool both = rec(2).indexOf("list big-1/1 big-2/1") >= 0;
    EXPECT_TRUE(both || (one >= 0 && two >= 0)) << "a room is missing from the full list";
    if (!both) {
        EXPECT_LT(one, joined);
        EXPECT_LT(two, joined);
    }
}

// A double too large for a float parameter is a wrong type, not infinity.
TEST_F(RoomPeerSafety, ADoubleOutsideTheFloatRangeIsNoFloatArgument) {
    pairInRoom();
    CallTarget t;
    client(1).registerSceneView(7)->addRpcTable(&t.table);
    View* hub = client(0).registerSceneView(7);
    hub->rpc("Damage", RpcTarget::Others, {Value(1e300)});
    hub->rpc("Damage", RpcTarget::Others, {Value(-1e300)});
    hub->rpc("Damage", RpcTarget::Others, {Value(2.5)});
    settle();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"Damage " + Value(2.5f).describe()}));
}

// A call that fits the cap coming in but not once relayed is dropped without leaking the packet
// (the leak checker of the sanitised build catches it), and the link carries on.
TEST(RoomEnetSafety, ARelayPastThePacketCapIsDroppedCleanly) {
    engine::log::setStderr(false);
    auto net = makeEnetServer("127.0.0.1", 0);
    ASSERT_TRUE(net);
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    RoomServer server(*net, cfg);
    EnetPair pair;
    pair.tick = [&] { server.service(0); };
    pair.connect(pair.a, "player-a", enetServerPort(*net));
    pair.connect(pair.b, "player-b", enetServerPort(*net));
    pair.a.joinOrCreateRoom("cap", twoPlayerRoom());
    ASSERT_TRUE(pair.until([&] { return pair.a.inRoom(); }));
    pair.b.joinRoom("cap");
    ASSERT_TRUE(pair.until([&] { return pair.b.inRoom() && pair.ra.saw("entered 2"); }));
    View* hubA = pair.a.registerSceneView(3);
    pair.b.registerSceneView(3)->addRpcTable(&pair.tb.table);

    // Pad the call to a few bytes under the cap; the relay adds sender and server time.
    ValueArray args(65, Value(std::string(1000, 'p')));
    args.emplace_back(std::string());
    auto size = [&] {
        return encodeMessage(Message(MsgType::Rpc).set("view", int32_t(3)).set("method", "Big").set("target", int32_t(1)).set("args", args)).size();
    };
    size_t target = MaxPacketBytes - 4;
    ASSERT_LT(size(), target);
    args.back() = Value(std::string(target - size(), 'q'));
    ASSERT_EQ(size(), target);
    for (int i = 0; i < 3; ++i) hubA->rpc("Big", RpcTarget::Others, args);
    hubA->rpc("Ping", RpcTarget::Others);
    ASSERT_TRUE(pair.until([&] { return !pair.tb.calls.empty(); }));
    EXPECT_EQ(pair.tb.calls.at(0), "Ping from 1");
    EXPECT_TRUE(pair.b.inRoom());
}

namespace {
// The 64-bit Mersenne Twister, enough to continue it from 312 outputs seen in a row.
uint64_t untemper(uint64_t y) {
    y ^= y >> 43;
    y ^= (y << 37) & 0xFFF7EEE000000000ULL;
    uint64_t r = y;
    for (int i = 0; i < 4; ++i) r = y ^ ((r << 17) & 0x71D67FFFEDA60000ULL);
    y = r;
    for (int i = 0; i < 3; ++i) r = y ^ ((r >> 29) & 0x5555555555555555ULL);
    return r;
}
uint64_t temper(uint64_t y) {
    y ^= (y >> 29) & 0x5555555555555555ULL;
    y ^= (y << 17) & 0x71D67FFFEDA60000ULL;
    y ^= (y << 37) & 0xFFF7EEE000000000ULL;
    return y ^ (y >> 43);
}
}  // namespace

// Tokens a peer collects from its own joins must tell it nothing about the next player's token.
TEST_F(RoomPeerSafety, RejoinTokensCannotBePredictedFromEarlierOnes) {
    raw = net.makeClient();
    raw->connect("", 1);
    pump(3);
    sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "raw"));
    std::vector<uint64_t> words;
    for (int i = 0; i < 156; ++i) {
        sendRaw(Message(MsgType::JoinOrCreateRoom).set("name", "t" + std::to_string(i)));
        sendRaw(Message(MsgType::LeaveRoom).set("inactive", false));
    }
    pump(5);
    std::vector<TransportEvent> evs;
    raw->poll(evs);
    for (auto& e : evs) {
        auto m = decodeMessage(e.data.data(), e.data.size());
        if (!m || m->type != MsgType::JoinResult || !m->string("token")) continue;
        const std::string& t = *m->string("token");
        ASSERT_EQ(t.size(), 32u);
        words.push_back(std::stoull(t.substr(0, 16), nullptr, 16));
        words.push_back(std::stoull(t.substr(16), nullptr, 16));
    }
    ASSERT_EQ(words.size(), 312u);
    std::vector<uint64_t> x;
    for (uint64_t w : words) x.push_back(untemper(w));
    for (int k = 0; k < 2; ++k) {
        size_t i = x.size() - 312;
        uint64_t y = (x[i] & 0xFFFFFFFF80000000ULL) | (x[i + 1] & 0x7FFFFFFFULL);
        x.push_back(x[i + 156] ^ (y >> 1) ^ ((y & 1) ? 0xB5026F5AA96619E9ULL : 0));
    }
    char guess[33];
    snprintf(guess, sizeof guess, "%016llx%016llx", (unsigned long long)temper(x[312]), (unsigned long long)temper(x[313]));

    add("victim");
    enter(0, "victim-room");
    // A second connection claims the victim's user id and tries the guessed token.
    raw = net.makeClient();
    raw->connect("", 1);
    pump(3);
    sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "victim"));
    sendRaw(Message(MsgType::RejoinRoom).set("name", "victim-room").set("token", std::string(guess)));
    pump(5);
    evs.clear();
    raw->poll(evs);
    bool refused = false;
    for (auto& e : evs) {
        auto m = decodeMessage(e.data.data(), e.data.size());
        if (m && m->type == MsgType::JoinResult) refused = !m->boolean("ok").value_or(false);
    }
    EXPECT_TRUE(refused) << "the seat was taken with a predicted token";
    EXPECT_TRUE(client(0).inRoom());
}

namespace {
class Damageable : public engine::Component {
public:
    void awake() override { exposeRpc("Damage", &Damageable::Damage); }
    void Damage(float v) { hits += v; }
    float hits = 0;
};
}  // namespace

// A component removed from a networked object on its own is no longer reachable by remote calls.
TEST_F(RoomPeerSafety, AComponentRemovedAloneIsNoLongerCalled) {
    engine::Engine::reset();
    engine::Engine::setHeadless(true);
    pairInRoom();
    auto* go = engine::GameObject::create("Hub");
    auto* netView = go->addComponent<NetworkView>();
    auto* target = go->addComponent<Damageable>();
    netView->bind(client(1).registerSceneView(9));
    View* hub = client(0).registerSceneView(9);
    hub->rpc("Damage", RpcTarget::Others, {Value(1.0f)});
    settle();
    EXPECT_FLOAT_EQ(target->hits, 1.0f);
    engine::destroy(target);
    engine::Engine::frame(engine::Time::FixedStep);
    hub->rpc("Damage", RpcTarget::Others, {Value(1.0f)});
    settle();  // reaching the freed component would trip the sanitizer
    EXPECT_TRUE(go->getComponents<Damageable>().empty());
    engine::Engine::reset();
}

// Bad messages count within a minute: the odd race spread over a long match never cuts a peer off,
// a burst does.
TEST_F(RoomPeerSafety, StrikesAreForgivenAfterAMinuteButABurstDisconnects) {
    double clock = 0;
    ServerConfig cfg;
    cfg.log = [this](const std::string& s) { serverLog.push_back(s); };
    cfg.clock = [&clock] { return clock; };
    server = std::make_unique<RoomServer>(*serverNet, cfg);
    rawPeerInRoom();
    auto strikes = [&](int n) {
        for (int i = 0; i < n; ++i) sendRaw(Message(MsgType::Serialize).set("view", int32_t(999999)).set("seq", int64_t(1)));
        pump(3);
    };
    strikes(30);
    clock += 61;
    strikes(30);
    EXPECT_FALSE(rawDisconnected());
    strikes(5);  // 35 inside one minute
    pump(3);
    EXPECT_TRUE(rawDisconnected());
}

TEST_F(RoomPeerSafety, APeersTextCannotForgeALogLine) {
    rawPeerInRoom();
    ValueMap props;
    ValueArray big(8, Value(std::string(200, 'a')));
    props["x\nroom: forged line"] = Value(big);  // too large: refused, and its key is logged
    sendRaw(Message(MsgType::SetProps).set("props", props));
    pump(5);
    bool mentioned = false;
    for (const std::string& line : serverLog) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        mentioned = mentioned || line.find("x?room: forged line") != std::string::npos;
    }
    EXPECT_TRUE(mentioned) << ::testing::PrintToString(serverLog);
}

// A room that has used up its actor numbers refuses further joins instead of overflowing view ids.
TEST_F(RoomPeerSafety, ARoomOutOfActorNumbersRefusesJoins) {
    ServerConfig cfg;
    cfg.log = [this](const std::string& s) { serverLog.push_back(s); };
    cfg.maxActor = 2;
    server = std::make_unique<RoomServer>(*serverNet, cfg);
    pairInRoom();  // actors 1 and 2
    client(1).leaveRoom();
    settle();
    add("c").joinRoom("r");
    settle();
    EXPECT_FALSE(client(2).inRoom());
    EXPECT_TRUE(rec(2).saw("joinFailed 32765")) << ::testing::PrintToString(rec(2).events);
}

// A request that breaks its fields is still answered: a bad Hello is turned away with the reason,
// a bad join gets its failure, and neither reaches the handlers.
TEST_F(RoomPeerSafety, RequestsPastTheirBoundsAreAnsweredNotHandled) {
    auto received = [this] {
        std::vector<Message> out;
        std::vector<TransportEvent> evs;
        raw->poll(evs);
        for (auto& e : evs)
            if (auto m = decodeMessage(e.data.data(), e.data.size())) out.push_back(*m);
        return out;
    };
    raw = net.makeClient();
    raw->connect("", 1);
    pump(3);
    sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "raw"));
    pump(3);
    received();
    sendRaw(Message(MsgType::CreateRoom).set("name", std::string(MaxNameBytes + 1, 'r')));
    pump(5);
    auto got = received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, MsgType::JoinResult);
    EXPECT_EQ(got[0].boolean("ok"), false);
    EXPECT_EQ(got[0].integer("code"), ErrorCode::BadRequest);
    EXPECT_FALSE(server->hasRoom("1", std::string(MaxNameBytes + 1, 'r')));

    raw = net.makeClient();
    raw->connect("", 1);
    pump(3);
    sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", std::string(MaxUserBytes + 1, 'u')));
    pump(5);
    std::vector<TransportEvent> evs;
    raw->poll(evs);
    bool rejected = false, closed = false;
    for (auto& e : evs) {
        closed = closed || e.type == TransportEvent::Type::Disconnected;
        if (auto m = decodeMessage(e.data.data(), e.data.size()); m && m->type == MsgType::Rejected) rejected = true;
    }
    EXPECT_TRUE(rejected);
    EXPECT_TRUE(closed);
}
