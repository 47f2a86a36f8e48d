// The whole scenario in one process: a RoomServer and two RoomClients over real ENet on loopback.
#include <map>
#include <set>

#include "EnetScenario.h"

using namespace roomtest;

namespace {
struct InProcessServer {
    std::unique_ptr<ServerTransport> net = makeEnetServer("127.0.0.1", 0);
    std::unique_ptr<RoomServer> server;
    InProcessServer(const Impairment& imp = {}) {
        engine::log::setStderr(false);
        if (!net) return;
        net->setImpairment(imp);
        ServerConfig cfg;
        cfg.log = [](const std::string&) {};
        server = std::make_unique<RoomServer>(*net, cfg);
    }
    int port() const { return enetServerPort(*net); }
};
}  // namespace

TEST(RoomEnet, IntegrationScenarioOnLoopback) {
    InProcessServer s;
    ASSERT_TRUE(s.server);
    EnetPair pair;
    pair.tick = [&] { s.server->service(0); };
    pair.run(s.port());
}

TEST(RoomEnet, ScenarioSurvivesTenPercentLossAndDelayEachWay) {
    Impairment imp{10, 100, 7};
    InProcessServer s(imp);
    ASSERT_TRUE(s.server);
    EnetPair pair;
    pair.impair = imp;
    // Loss detection waits for the time-out plus retransmissions in flight.
    pair.lossWindowS = 4;
    pair.tick = [&] { s.server->service(0); };
    pair.run(s.port());
    EXPECT_GT(pair.b.roundTripTimeMs(), 150);
}

// Past its peer limit the server lets a newcomer go at once and says so; a seat that frees up
// takes the next one.
TEST(RoomEnet, ConnectionPastThePeerLimitIsRefusedWithALogLine) {
    engine::log::setStderr(false);
    std::vector<std::string> lines;
    int listener = engine::log::addListener([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    auto net = makeEnetServer("127.0.0.1", 0, 2);
    ASSERT_TRUE(net);
    int port = enetServerPort(*net);
    std::vector<std::unique_ptr<ClientTransport>> clients;
    std::vector<int> state(3, 0);  // 1 connected, -1 disconnected
    int serverSide = 0;
    auto pump = [&](auto done) {
        std::vector<TransportEvent> evs;
        for (int i = 0; i < 3000 && !done(); ++i) {
            evs.clear();
            net->poll(evs, 1);
            for (auto& e : evs) serverSide += e.type == TransportEvent::Type::Connected ? 1 : e.type == TransportEvent::Type::Disconnected ? -1 : 0;
            for (size_t c = 0; c < clients.size(); ++c) {
                evs.clear();
                clients[c]->poll(evs);
                for (auto& e : evs)
                    if (e.type != TransportEvent::Type::Received) state[c] = e.type == TransportEvent::Type::Connected ? 1 : -1;
            }
        }
    };
    for (int i = 0; i < 2; ++i) {
        clients.push_back(makeEnetClient());
        ASSERT_TRUE(clients.back()->connect("127.0.0.1", port));
    }
    pump([&] { return state[0] == 1 && state[1] == 1 && serverSide == 2; });
    ASSERT_EQ(serverSide, 2);
    clients.push_back(makeEnetClient());
    ASSERT_TRUE(clients.back()->connect("127.0.0.1", port));
    pump([&] { return state[2] == -1; });
    EXPECT_EQ(state[2], -1) << "the third connection must be let go";
    EXPECT_EQ(serverSide, 2);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("room: refused a connection: the server is full (2 peers)") != std::string::npos;
    }));
    // One leaves; the next newcomer gets in.
    clients[0]->disconnect();
    pump([&] { return serverSide == 1; });
    ASSERT_EQ(serverSide, 1);
    state[2] = 0;
    ASSERT_TRUE(clients[2]->connect("127.0.0.1", port));
    pump([&] { return state[2] == 1 && serverSide == 2; });
    EXPECT_EQ(state[2], 1);
    EXPECT_EQ(serverSide, 2);
    engine::log::removeListener(listener);
}

// The time-out runs from a peer's last word: one that keeps its link alive outlives several
// time-outs, one that falls silent is let go about one time-out later.
TEST(RoomEnet, SilentPeerIsReapedAndALiveOneIsNot) {
    engine::log::setStderr(false);
    auto net = makeEnetServer("127.0.0.1", 0, 8);
    ASSERT_TRUE(net);
    auto live = makeEnetClient(), silent = makeEnetClient();
    live->setTimeoutMs(1000);
    silent->setTimeoutMs(1000);
    ASSERT_TRUE(live->connect("127.0.0.1", enetServerPort(*net)));
    ASSERT_TRUE(silent->connect("127.0.0.1", enetServerPort(*net)));
    std::vector<PeerId> ids;
    std::vector<PeerId> gone;
    bool silentPolled = true;
    auto pump = [&](double seconds, auto done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::vector<TransportEvent> evs;
        while (std::chrono::steady_clock::now() < end && !done()) {
            evs.clear();
            net->poll(evs, 1);
            for (auto& e : evs) {
                if (e.type == TransportEvent::Type::Connected) {
                    ids.push_back(e.peer);
                    net->setPeerTimeoutMs(e.peer, 1000);
                }
                if (e.type == TransportEvent::Type::Disconnected) gone.push_back(e.peer);
            }
            evs.clear();
            live->poll(evs);
            if (silentPolled) silent->poll(evs);
        }
    };
    pump(5, [&] { return ids.size() == 2; });
    ASSERT_EQ(ids.size(), 2u);
    pump(2.5, [] { return false; });
    EXPECT_TRUE(gone.empty()) << "a peer that keeps its link alive was reaped";
    silentPolled = false;
    silent->reset();
    auto t0 = std::chrono::steady_clock::now();
    pump(5, [&] { return !gone.empty(); });
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0], ids[1]);
    EXPECT_LT(took, 2.5);
}

// A server large enough to listen through several sockets on its port: every peer is heard and
// answered on its own connection, and all their departures are seen.
TEST(RoomEnet, EveryPeerOfALargeServerIsHeardAndAnsweredOnItsOwnLink) {
    engine::log::setStderr(false);
    auto net = makeEnetServer("127.0.0.1", 0, 1024);
    ASSERT_TRUE(net);
    constexpr int N = 48;
    std::vector<std::unique_ptr<ClientTransport>> clients;
    for (int i = 0; i < N; ++i) {
        clients.push_back(makeEnetClient());
        ASSERT_TRUE(clients.back()->connect("127.0.0.1", enetServerPort(*net)));
    }
    std::set<PeerId> connected;
    size_t gone = 0;
    std::vector<int> connectedAt(N, 0), answer(N, -1);
    std::vector<TransportEvent> evs;
    auto pump = [&](auto done) {
        for (int round = 0; round < 4000 && !done(); ++round) {
            evs.clear();
            net->poll(evs, 1);
            for (auto& e : evs) {
                if (e.type == TransportEvent::Type::Connected) connected.insert(e.peer);
                if (e.type == TransportEvent::Type::Disconnected) ++gone;
                // Echo what a peer says, to that peer alone.
                if (e.type == TransportEvent::Type::Received) net->send(e.peer, ChannelReliable, e.data);
            }
            net->flush();
            for (int i = 0; i < N; ++i) {
                evs.clear();
                clients[i]->poll(evs);
                for (auto& e : evs) {
                    if (e.type == TransportEvent::Type::Connected) connectedAt[i] = 1;
                    if (e.type == TransportEvent::Type::Received && e.data.size() == 1) answer[i] = e.data[0];
                }
            }
        }
    };
    pump([&] { return connected.size() == N && std::count(connectedAt.begin(), connectedAt.end(), 1) == N; });
    ASSERT_EQ(connected.size(), size_t(N));
    for (int i = 0; i < N; ++i) clients[i]->send(ChannelReliable, {static_cast<uint8_t>(i)});
    pump([&] { return std::count(answer.begin(), answer.end(), -1) == 0; });
    for (int i = 0; i < N; ++i) EXPECT_EQ(answer[i], i) << "client " << i;
    for (auto& c : clients) c->disconnect();
    pump([&] { return gone == N; });
    EXPECT_EQ(gone, size_t(N));
}

// Sharing a port between sockets must not let a second server in beside a running one.
TEST(RoomEnet, SecondServerOnATakenPortIsRefused) {
    engine::log::setStderr(false);
    auto first = makeEnetServer("127.0.0.1", 0, 1024);
    ASSERT_TRUE(first);
    EXPECT_EQ(makeEnetServer("127.0.0.1", enetServerPort(*first), 1024), nullptr);
    EXPECT_EQ(makeEnetServer("127.0.0.1", enetServerPort(*first), 2), nullptr);
}

// A server whose logic falls behind a peer's stream keeps every reliable message, in order, and of
// the waiting state updates lets only those go that a newer update of the same view replaced.
TEST(RoomEnet, ALaggingServerRelaysEachViewsNewestUpdateAndEveryReliableMessage) {
    engine::log::setStderr(false);
    auto net = makeEnetServer("127.0.0.1", 0, 8);
    ASSERT_TRUE(net);
    auto client = makeEnetClient();
    ASSERT_TRUE(client->connect("127.0.0.1", enetServerPort(*net)));
    std::vector<TransportEvent> evs;
    bool connected = false, heard = false;
    for (int i = 0; i < 3000 && !(connected && heard); ++i) {
        evs.clear();
        net->poll(evs, 1);
        for (auto& e : evs) connected = connected || e.type == TransportEvent::Type::Connected;
        evs.clear();
        client->poll(evs);
        for (auto& e : evs) heard = heard || e.type == TransportEvent::Type::Connected;
    }
    ASSERT_TRUE(connected && heard);
    // The logic reads nothing while the peer streams two views and says something reliable now and then.
    constexpr int Updates = 2000;
    int reliableSent = 0;
    for (int i = 0; i < Updates; ++i) {
        Message m(MsgType::Serialize);
        m.set("view", int32_t(i % 2 ? 1001 : 1002)).set("seq", int64_t(i)).set("data", engine::ValueArray{engine::Value(i)});
        client->send(ChannelUnreliable, encodeMessage(m));
        if (i % 10 == 0) {
            client->send(ChannelReliable, {static_cast<uint8_t>(reliableSent & 0xff), static_cast<uint8_t>(reliableSent >> 8)});
            ++reliableSent;
        }
        if (i % 25 == 0) {
            client->flush();
            evs.clear();
            client->poll(evs);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (int i = 0; i < 300; ++i) {
        client->flush();
        evs.clear();
        client->poll(evs);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<int> reliable;
    std::map<int64_t, std::vector<int64_t>> seqs;  // view -> seqs as relayed
    for (int quiet = 0; quiet < 200;) {
        evs.clear();
        net->poll(evs, 1);
        quiet = evs.empty() ? quiet + 1 : 0;
        for (auto& e : evs) {
            if (e.type != TransportEvent::Type::Received) continue;
            if (e.channel == ChannelReliable) {
                reliable.push_back(e.data[0] | (e.data[1] << 8));
                continue;
            }
            auto m = decodeMessage(e.data.data(), e.data.size());
            ASSERT_TRUE(m);
            seqs[*m->integer("view")].push_back(*m->integer("seq"));
        }
        client->poll(evs);
    }
    ASSERT_EQ(reliable.size(), size_t(reliableSent));
    for (int i = 0; i < reliableSent; ++i) EXPECT_EQ(reliable[i], i);
    size_t relayed = 0;
    for (auto& [view, got] : seqs) {
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << "view " << view;
        relayed += got.size();
    }
    // The newest of each view goes out (ENet itself may throttle an unreliable packet or two on a busy machine).
    ASSERT_FALSE(seqs[1001].empty() || seqs[1002].empty());
    EXPECT_GE(seqs[1001].back(), Updates - 20);
    EXPECT_GE(seqs[1002].back(), Updates - 20);
    EXPECT_GT(net->updatesSuperseded(), 0u);
    EXPECT_LE(relayed + net->updatesSuperseded(), size_t(Updates));
}
