// Room-server throughput: 200 rooms of two clients on loopback ENet, each client sending 10 stream
// updates and 5 remote calls a second. Reports messages handled per second and the 99th-percentile
// relay latency of the remote calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Rpc.h"
#include "platform/room/EnetTransport.h"
#include "platform/room/RoomClient.h"
#include "platform/room/server/RoomServer.h"

namespace {
using namespace engine::room;
using engine::Value;

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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

void BM_RoomServerRelay(benchmark::State& state) {
    engine::log::setStderr(false);
    constexpr int Rooms = 200;
    auto net = makeEnetServer("127.0.0.1", 0);
    if (!net) {
        state.SkipWithError("cannot listen");
        return;
    }
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    RoomServer server(*net, cfg);
    std::atomic<bool> stop{false};
    std::thread serverThread([&] {
        while (!stop) server.service(1);
    });
    int port = enetServerPort(*net);

    std::vector<double> latencies;
    std::vector<std::unique_ptr<RoomClient>> clients;
    std::vector<std::unique_ptr<Stamp>> stamps;
    std::vector<std::unique_ptr<Pos>> streams;
    std::vector<View*> views;
    auto pumpAll = [&] {
        for (auto& c : clients) c->service();
    };
    auto waitFor = [&](auto pred, double seconds) {
        double end = wallNow() + seconds;
        while (wallNow() < end && !pred()) {
            pumpAll();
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
    for (auto& c : clients) {
        auto st = std::make_unique<Stamp>();
        st->latencies = &latencies;
        auto pos = std::make_unique<Pos>();
        View* hub = c->registerSceneView(1);
        hub->addRpcTable(&st->table);
        View* v = c->instantiate("Unit", {}, {});
        v->syncMode = SyncMode::Unreliable;
        v->addObserved(pos.get());
        c->setSerializationRate(10);
        stamps.push_back(std::move(st));
        streams.push_back(std::move(pos));
        views.push_back(hub);
    }
    waitFor([] { return false; }, 0.5);

    uint64_t handled = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Messages handled are counted from the server after the run, so the thread is not raced.
        latencies.clear();
        double start = wallNow(), nextCall = start;
        while (wallNow() - start < 3.0) {
            if (wallNow() >= nextCall) {
                nextCall += 0.2;  // 5 calls a second per client
                for (View* hub : views) hub->rpc("Stamp", RpcTarget::Others, {Value(wallNow())});
            }
            pumpAll();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        seconds += wallNow() - start;
    }
    stop = true;
    serverThread.join();
    handled = server.messagesHandled();
    std::sort(latencies.begin(), latencies.end());
    double p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    state.counters["msgs_per_s"] = benchmark::Counter(double(handled) / std::max(seconds, 1e-9));
    state.counters["relay_p99_ms"] = p99 * 1000.0;
    state.counters["calls_received"] = double(latencies.size());
}
BENCHMARK(BM_RoomServerRelay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
