/*
 * Runs a room server and several clients in one thread over a simulated network, where time passes
 * only as a test pumps it. A test adds clients, each wired to its own recorder, then calls client
 * methods and pumps; each pump step services the server, then the clients, then moves the clock.
 * Callbacks end up as short strings in the recorder, so tests check what happened, and in which
 * order, by comparing text.
 */
#pragma once
// Shared pieces of the room tests: a listener that records callbacks as text, a remote-call target,
// and a fixture running a server and clients over the in-memory network on a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Rpc.h"
#include "platform/room/wire/MemoryTransport.h"
#include "platform/room/RoomClient.h"
#include "platform/room/server/RoomServer.h"

namespace roomtest {

using namespace engine::room;
using engine::Value;
using engine::ValueArray;
using engine::ValueMap;

struct Recorder : RoomListener {
    std::vector<std::string> events;
    std::vector<RoomInfo> lastList;
    void onConnected() override { events.push_back("connected"); }
    void onConnectedToMaster() override { events.push_back("connectedToMaster"); }
    void onJoinedLobby() override { events.push_back("joinedLobby"); }
    // One "name/count" pair per room: a list holding room r with two players becomes "list r/2",
    // and an empty list is just "list".
    void onRoomListUpdate(const std::vector<RoomInfo>& l) override {
        std::string s = "list";
        for (auto& r : l) s += " " + r.name + "/" + std::to_string(r.playerCount);
        events.push_back(s);
        lastList = l;
    }
    void onJoinedRoom() override { events.push_back("joinedRoom"); }
    void onCreateRoomFailed(int c, const std::string&) override { events.push_back("createFailed " + std::to_string(c)); }
    void onJoinRoomFailed(int c, const std::string&) override { events.push_back("joinFailed " + std::to_string(c)); }
    void onLeftRoom() override { events.push_back("leftRoom"); }
    void onPlayerEntered(const Player& p) override { events.push_back("entered " + std::to_string(p.actor)); }
    // The suffix separates a player whose seat is still held ("left 2 inactive") from one who has
    // gone for good ("left 2").
    void onPlayerLeft(const Player& p) override {
        events.push_back("left " + std::to_string(p.actor) + (p.inactive ? " inactive" : ""));
    }
    void onMasterClientSwitched(const Player& p) override { events.push_back("master " + std::to_string(p.actor)); }
    void onRoomPropertiesChanged(const ValueMap& m) override {
        std::string s = "props";
        for (auto& [k, v] : m) s += " " + k + "=" + v.describe();
        events.push_back(s);
    }
    void onDisconnected(DisconnectCause c) override { events.push_back(std::string("disconnected ") + disconnectCauseName(c)); }

    // Matches the whole string, so saw("left 2") does not find "left 2 inactive".
    bool saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    // Position of the first occurrence, or -1 if the event was not recorded; used to check that
    // one callback came before another.
    int indexOf(const std::string& e) const {
        auto it = std::find(events.begin(), events.end(), e);
        return it == events.end() ? -1 : static_cast<int>(it - events.begin());
    }
};

// Records every remote call it receives, with its sender.
struct CallTarget {
    engine::RpcTable table;
    std::vector<std::string> calls;
    // The names are the ones a sender passes to rpc. The handlers are bound to this object, so it
    // has to stay in place while the table is in use.
    CallTarget() {
        table.expose("Ping", this, &CallTarget::ping);
        table.expose("Damage", this, &CallTarget::damage);
        table.expose("Spawn", this, &CallTarget::spawn);
    }
    void ping(engine::RpcInfo info) { calls.push_back("Ping from " + std::to_string(info.senderActor)); }
    // Formatted through Value, so the type shows in the text: 12.5f is recorded as "Damage 12.5f".
    void damage(float health) { calls.push_back("Damage " + Value(health).describe()); }
    void spawn(int32_t kind, int64_t cup, double t) {
        calls.push_back("Spawn " + std::to_string(kind) + " " + std::to_string(cup) + " " + Value(t).describe());
    }
};

// Writes or reads one float per update.
struct FloatStream : Observed {
    float value = 0;
    std::vector<float> received;
    void serialize(SerializeStream& s, const MessageInfo&) override {
        if (s.isWriting()) {
            s.sendNext(value);
        } else {
            float f;
            // A read that fails adds nothing, so received holds just the floats that really
            // arrived.
            if (s.receiveFloat(f)) received.push_back(f);
        }
    }
};

// Two seats, so that a pair fills the room and a third client meets the "full" refusal.
inline RoomOptions twoPlayerRoom() {
    RoomOptions o;
    o.maxPlayers = 2;
    return o;
}

// Member order matters: destruction runs backwards, so the clients go first, then the server, then
// the log it writes to, its transport and finally the network.
class MemoryRoomFixture : public ::testing::Test {
protected:
    MemoryNetwork net;
    // Port 1 has to match the port that connect() puts in its settings.
    std::unique_ptr<ServerTransport> serverNet = net.makeServer(1);
    std::vector<std::string> serverLog;
    std::unique_ptr<RoomServer> server;
    struct Peer {
        std::unique_ptr<RoomClient> client;
        Recorder rec;
    };
    // Held by pointer, because each client keeps the address of its recorder and add() hands out
    // references; both must survive the vector growing.
    std::vector<std::unique_ptr<Peer>> peers;

    void SetUp() override {
        engine::log::setStderr(false);
        ServerConfig cfg;
        cfg.log = [this](const std::string& s) { serverLog.push_back(s); };
        server = std::make_unique<RoomServer>(*serverNet, cfg);
    }

    // Clients are numbered in the order they are added, and the same user id may be added twice.
    // Pass connectNow as false to connect with other settings afterwards.
    RoomClient& add(const std::string& user, bool connectNow = true) {
        auto p = std::make_unique<Peer>();
        p->client = std::make_unique<RoomClient>([this] { return net.makeClient(); });
        // The network counts milliseconds and the client clock seconds: 1500 ms reads as 1.5.
        p->client->setLocalClock([this] { return net.nowMs() / 1000.0; });
        // Attached before connecting, so the connection callbacks are recorded too.
        p->client->addListener(&p->rec);
        peers.push_back(std::move(p));
        RoomClient& c = *peers.back()->client;
        users.push_back(user);
        if (connectNow) connect(c, user);
        return c;
    }
    void connect(RoomClient& c, const std::string& user) {
        ClientSettings s;
        s.port = 1;
        c.connect(s, user);
        pumpUntil([&] { return c.isConnectedAndReady(); });
    }
    Recorder& rec(size_t i) { return peers[i]->rec; }
    RoomClient& client(size_t i) { return *peers[i]->client; }

    // Runs server and clients in 1 ms steps of the manual clock until pred holds (or the budget ends).
    bool pumpUntil(const std::function<bool()>& pred, double budgetMs = 5000) {
        for (double t = 0; t < budgetMs; t += 1) {
            // Checked before pumping, so a condition that already holds costs no simulated time.
            if (pred()) return true;
            pump();
        }
        // One more look, since the last pump may have made the condition true.
        return pred();
    }
    // The server is serviced before the clients, so what a client sends in one step reaches the
    // server in the next step at the earliest.
    void pump(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            server->service(0);
            for (auto& p : peers) p->client->service();
            net.advance(1);
        }
    }
    // A fixed 20 ms, for letting messages spread to everyone or for checking that something did
    // not happen, where there is no condition to wait for.
    void settle() { pump(20); }

    // Client i creates (or joins) the room "r" and waits until it is in.
    void enter(size_t i, const std::string& room = "r", RoomOptions o = twoPlayerRoom()) {
        client(i).joinOrCreateRoom(room, o);
        // A failed ASSERT returns from this helper only; the calling test carries on, with the
        // failure recorded.
        ASSERT_TRUE(pumpUntil([&] { return client(i).inRoom(); })) << "client " << i << " did not get in";
        settle();
    }
    // Clients "a" (actor 1, master) and "b" (actor 2) in the room "r".
    void pairInRoom() {
        add("a");
        add("b");
        enter(0);
        enter(1);
    }
    std::vector<std::string> users;
};

}  // namespace roomtest
