#pragma once
// The integration scenario over real ENet: two clients and a server reached at host:port. The
// server is pumped by `tick` (in-process) or runs on its own (a spawned binary).
#include <chrono>
#include <thread>

#include "RoomTestKit.h"
#include "platform/room/wire/EnetTransport.h"

namespace roomtest {

struct Counter {
    engine::RpcTable table;
    std::vector<int32_t> got;
    Counter() { table.expose("Count", this, &Counter::count); }
    void count(int32_t n) { got.push_back(n); }
};

class EnetPair {
public:
    std::function<void()> tick = [] {};
    Impairment impair;
    double lossWindowS = 1.5;
    RoomClient a, b;
    Recorder ra, rb;
    CallTarget ta, tb;
    Counter ca, cb;

    EnetPair() {
        a.addListener(&ra);
        b.addListener(&rb);
        a.setSpawner([this](View& v) { v.addRpcTable(&ta.table); v.addRpcTable(&ca.table); return true; }, nullptr);
        b.setSpawner([this](View& v) { v.addRpcTable(&tb.table); v.addRpcTable(&cb.table); return true; }, nullptr);
    }

    // Pumps everything until pred holds or the wall-clock budget ends.
    bool until(const std::function<bool()>& pred, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) return true;
            tick();
            a.service();
            b.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    void wait(double seconds) { until([] { return false; }, seconds); }

    void connect(RoomClient& c, const std::string& user, int port) {
        ClientSettings s;
        s.port = port;
        ASSERT_TRUE(c.connect(s, user));
        c.setImpairment(impair);
        ASSERT_TRUE(until([&] { return c.isConnectedAndReady(); })) << user << " did not connect";
    }

    void run(int port) {
        connect(a, "player-a", port);
        connect(b, "player-b", port);
        a.joinLobby();
        b.joinLobby();
        ASSERT_TRUE(until([&] { return a.inLobby() && b.inLobby(); }));
        RoomOptions o = twoPlayerRoom();
        o.customProps = {{"version", Value(int32_t(1))}, {"friend", Value(int32_t(0))}, {"cup", Value(int64_t(150))}};
        o.lobbyPropNames = {"version", "friend", "cup"};
        a.joinOrCreateRoom("match-1", o);
        ASSERT_TRUE(until([&] { return a.inRoom() && rb.saw("list match-1/1"); })) << "B never saw the room";
        auto& entry = rb.lastList.at(0);
        EXPECT_EQ(entry.customProps.at("cup").kind(), Value::Kind::Long);
        EXPECT_EQ(entry.customProps.at("version").kind(), Value::Kind::Int);
        b.joinRoom(entry.name);
        ASSERT_TRUE(until([&] { return b.inRoom() && ra.saw("entered 2"); }));

        // Remote calls both ways, on a scene view.
        View* hubA = a.registerSceneView(3);
        View* hubB = b.registerSceneView(3);
        hubA->addRpcTable(&ta.table);
        hubB->addRpcTable(&tb.table);
        hubA->rpc("Ping", RpcTarget::Others);
        hubB->rpc("Damage", RpcTarget::Others, {Value(12.5f)});
        ASSERT_TRUE(until([&] { return !ta.calls.empty() && !tb.calls.empty(); }));
        EXPECT_EQ(tb.calls.at(0), "Ping from 1");
        EXPECT_EQ(ta.calls.at(0), "Damage 12.5f");

        // A reliable run keeps its order and loses nothing.
        for (int i = 0; i < 200; ++i) hubA->rpc("Count", RpcTarget::Others, {Value(int32_t(i))});
        hubB->addRpcTable(&cb.table);
        ASSERT_TRUE(until([&] { return cb.got.size() >= 200; }, 20)) << "got " << cb.got.size();
        for (int i = 0; i < 200; ++i) ASSERT_EQ(cb.got[i], i);

        // Both clients read the same server time.
        until([] { return false; }, 0.6);
        double ta0 = a.serverTime(), tb0 = b.serverTime();
        EXPECT_NEAR(ta0, tb0, impair.delayMs > 0 ? 0.05 : 0.005);

        // A instantiates and streams.
        View* hero = a.instantiate("Hero", {1, 2, 0}, {}, 0, {Value(0.5f), Value(1000.25), Value(), Value(true)});
        int heroId = hero->id();
        FloatStream out, in;
        hero->syncMode = SyncMode::Unreliable;
        hero->addObserved(&out);
        out.value = 4.5f;
        ASSERT_TRUE(until([&] { return b.view(heroId) != nullptr; }));
        b.view(heroId)->addObserved(&in);
        ASSERT_TRUE(until([&] { return !in.received.empty(); }));
        EXPECT_EQ(in.received.back(), 4.5f);

        // A leaves cleanly: B sees it go inactive at once and becomes master.
        a.disconnect();
        ASSERT_TRUE(until([&] { return rb.saw("left 1 inactive") && b.isMasterClient(); }, 5));
        ASSERT_TRUE(until([&] { return a.state() == ClientState::Disconnected; }, 5));
        EXPECT_EQ(a.view(heroId), nullptr);

        // A rejoins: same actor, its object back with id and data, B told.
        ASSERT_TRUE(a.reconnectAndRejoin());
        ASSERT_TRUE(until([&] { return a.inRoom() && rb.saw("entered 1"); }));
        EXPECT_EQ(a.localActor(), 1);
        ASSERT_TRUE(until([&] { return a.view(heroId) != nullptr; }));
        const auto& data = a.view(heroId)->instantiationData();
        ASSERT_EQ(data.size(), 4u);
        EXPECT_EQ(data[0].kind(), Value::Kind::Float);
        EXPECT_EQ(data[1].kind(), Value::Kind::Double);
        EXPECT_TRUE(data[2].isNull());
        EXPECT_FALSE(a.isMasterClient());

        // Abrupt loss: the one-second time-out applies on the server too.
        a.setDisconnectTimeoutMs(1000);
        until([] { return false; }, 0.3);
        rb.events.clear();
        a.dropConnectionForTest();
        auto t0 = std::chrono::steady_clock::now();
        ASSERT_TRUE(until([&] { return rb.saw("left 1 inactive"); }, 10));
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_LT(took, lossWindowS) << "the loss took " << took << " s to notice";
    }
};

}  // namespace roomtest
