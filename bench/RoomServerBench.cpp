// Room-server throughput: 200 rooms of two clients on loopback ENet, each client sending 10 stream
// updates and 5 remote calls a second (spread over time, as players' messages are). Reports
// messages handled per second and the relay latency of the remote calls (99th percentile and median). The clients are pumped by threads of their own, so
// their load is not the server's; "client_pass_p99_ms" (one thread's pass over its clients: how long
// a delivered call can wait to be read) and "server_loop_p99_ms" (one server service() call that had
// work) say where the latency goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <time.h>

#include "platform/engine/Log.h"
#include "platform/engine/Rpc.h"
#include "platform/room/wire/EnetTransport.h"
#include "platform/room/RoomClient.h"
#include "platform/room/server/RoomServer.h"

namespace {
using namespace engine::room;
using engine::Value;

constexpr int Rooms = 200;
constexpr int ClientThreads = 4;
constexpr double RunSeconds = 3.0;

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadCpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double percentile(std::vector<double>& v, int pct) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

struct Stamp {
    engine::RpcTable table;
    std::vector<double>* latencies = nullptr;
    Stamp() { table.expose("Stamp", this, &Stamp::stamp); }
    void stamp(double sent) { latencies->push_back(wallNow() - sent); }
};

struct Pos : Observed {
    float x = 0;
    void serialize(SerializeStream& s, const MessageInfo&) override {
        if (s.isWriting()) s.sendNext(x += 0.01f);
        else s.receiveNext();
    }
};

// What one client thread owns: its clients, their call tables and what it measured.
struct ClientGroup {
    std::vector<RoomClient*> clients;
    std::vector<View*> hubs;
    std::vector<std::unique_ptr<Stamp>> stamps;
    std::vector<double> phases;  // when in the call period each client calls, as a fraction of it
    std::vector<double> latencies, passes;

    void run(double seconds) {
        constexpr double Period = 0.2;  // 5 calls a second per client
        double start = wallNow();
        std::vector<double> next;
        for (double p : phases) next.push_back(start + p * Period);
        while (wallNow() - start < seconds) {
            for (size_t i = 0; i < hubs.size(); ++i) {
                double now = wallNow();
                if (now < next[i]) continue;
                next[i] += Period;
                hubs[i]->rpc("Stamp", RpcTarget::Others, {Value(now)});
            }
            double pass = wallNow();
            for (RoomClient* c : clients) c->service();
            passes.push_back(wallNow() - pass);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
};

void BM_RoomServerRelay(benchmark::State& state) {
    engine::log::setStderr(false);
    auto net = makeEnetServer("127.0.0.1", 0);
    if (!net) {
        state.SkipWithError("cannot listen");
        return;
    }
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    RoomServer server(*net, cfg);
    std::atomic<bool> stop{false}, measuring{false};
    std::vector<double> serverLoops, serverCpu;
    std::thread serverThread([&] {
        while (!stop) {
            uint64_t before = server.messagesHandled();
            double t = wallNow(), cpu = threadCpuNow();
            server.service(1);
            if (measuring && server.messagesHandled() != before) {
                serverLoops.push_back(wallNow() - t);
                serverCpu.push_back(threadCpuNow() - cpu);
            }
        }
    });
    int port = enetServerPort(*net);

    // Connecting and joining run on this thread; the groups take their clients over afterwards.
    std::vector<std::unique_ptr<RoomClient>> clients;
    std::vector<std::unique_ptr<Pos>> streams;
    auto waitFor = [&](auto pred, double seconds) {
        double end = wallNow() + seconds;
        while (wallNow() < end && !pred()) {
            for (auto& c : clients) c->service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    };
    for (int i = 0; i < 2 * Rooms; ++i) {
        auto c = std::make_unique<RoomClient>();
        ClientSettings s;
        s.port = port;
        c->connect(s, "bench-" + std::to_string(i));
        clients.push_back(std::move(c));
    }
    bool ok = waitFor([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->isConnectedAndReady(); }); }, 30);
    for (int i = 0; ok && i < 2 * Rooms; ++i) clients[i]->joinOrCreateRoom("bench-room-" + std::to_string(i / 2), RoomOptions{});
    ok = ok && waitFor([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->inRoom(); }); }, 30);
    if (!ok) {
        stop = true;
        serverThread.join();
        state.SkipWithError("clients did not get into their rooms");
        return;
    }
    std::vector<ClientGroup> groups(ClientThreads);
    for (size_t i = 0; i < clients.size(); ++i) {
        ClientGroup& g = groups[i % ClientThreads];
        RoomClient* c = clients[i].get();
        auto st = std::make_unique<Stamp>();
        st->latencies = &g.latencies;
        auto pos = std::make_unique<Pos>();
        View* hub = c->registerSceneView(1);
        hub->addRpcTable(&st->table);
        View* v = c->instantiate("Unit", {}, {});
        v->syncMode = SyncMode::Unreliable;
        v->addObserved(pos.get());
        c->setSerializationRate(10);
        g.clients.push_back(c);
        g.hubs.push_back(hub);
        // Players do not call in step: the calls are spread over the period.
        g.phases.push_back(static_cast<double>(i) / static_cast<double>(clients.size()));
        g.stamps.push_back(std::move(st));
        streams.push_back(std::move(pos));
    }
    // Stream sends spread over their period too: each client is first served at its own phase.
    double warmStart = wallNow();
    while (wallNow() - warmStart < 0.5) {
        for (size_t i = 0; i < clients.size(); ++i)
            if (wallNow() - warmStart >= 0.1 * static_cast<double>(i) / static_cast<double>(clients.size()))
                clients[i]->service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    double seconds = 0;
    uint64_t handledBefore = server.messagesHandled();
    for (auto _ : state) {
        measuring = true;
        double start = wallNow();
        std::vector<std::thread> threads;
        for (ClientGroup& g : groups) threads.emplace_back([&g] { g.run(RunSeconds); });
        for (auto& t : threads) t.join();
        seconds += wallNow() - start;
        measuring = false;
    }
    stop = true;
    serverThread.join();
    uint64_t handled = server.messagesHandled() - handledBefore;
    std::vector<double> latencies, passes;
    for (ClientGroup& g : groups) {
        latencies.insert(latencies.end(), g.latencies.begin(), g.latencies.end());
        passes.insert(passes.end(), g.passes.begin(), g.passes.end());
    }
    state.counters["msgs_per_s"] = benchmark::Counter(double(handled) / std::max(seconds, 1e-9));
    state.counters["calls_received"] = double(latencies.size());
    state.counters["relay_p99_ms"] = percentile(latencies, 99) * 1000.0;
    state.counters["relay_p50_ms"] = percentile(latencies, 50) * 1000.0;
    state.counters["client_pass_p99_ms"] = percentile(passes, 99) * 1000.0;
    state.counters["server_loop_p99_ms"] = percentile(serverLoops, 99) * 1000.0;
    state.counters["server_cpu_p99_ms"] = percentile(serverCpu, 99) * 1000.0;
}
BENCHMARK(BM_RoomServerRelay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
