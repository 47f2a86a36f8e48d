// Room-server relay on loopback ENet, the server in a forked process of its own (as in play) and the
// clients in this one. Rooms of two clients, each client sending 10 stream updates and 5 remote
// calls a second, spread over time as players' messages are. Arguments: rooms, then the machine:
// 0 quiet, 1 busy (one spinning process per core, started and stopped by the bench), 2 saturated
// (every room but the first streams as fast as its clients can; the first is the quiet room measured).
//
// The client side reports the relay latency of the remote calls (relay_p50/p99_ms; in the saturated
// case the quiet room's alone) and how long one thread's pass over its clients takes
// (client_pass_p99_ms: how long a delivered call can wait to be read). The server reports its own
// time: CPU per message (server_msg_us_p50/p99/max, one sample per service() call that had work,
// its CPU time over its messages), CPU and wall time of such a call (server_cpu_p99_ms,
// server_loop_p99_ms), its share of one core over the run (server_cpu_share), the stream updates it
// replaced with newer ones (superseded_dropped), and heap bytes per connected peer and per room with
// its two players and objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Rpc.h"
#include "platform/room/wire/EnetTransport.h"
#include "platform/room/RoomClient.h"
#include "platform/room/server/RoomServer.h"

namespace {
using namespace engine::room;
using engine::Value;

constexpr double RunSeconds = 3.0;
constexpr int ClientsPerThread = 250;

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadCpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double processCpuNow() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(ru.ru_utime) + s(ru.ru_stime);
}

double heapBytes() {
    struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd);
}

double percentile(std::vector<double>& v, double pct) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * pct / 100.0))];
}

// ---- the server process

enum Command : char { NotePeers = 'p', NoteRooms = 'r', Measure = 'm', Report = 's' };

struct ServerReport {
    double msgUsP50 = 0, msgUsP99 = 0, msgUsMax = 0;
    double loopP99Ms = 0, cpuP99Ms = 0, cpuShare = 0;
    double handled = 0, superseded = 0, seconds = 0;
    double heapBase = 0, heapPeers = 0, heapRooms = 0;
};

bool writeAll(int fd, const void* p, size_t n) {
    auto* b = static_cast<const char*>(p);
    while (n) {
        ssize_t w = write(fd, b, n);
        if (w <= 0) return false;
        b += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool readAll(int fd, void* p, size_t n, int timeoutMs) {
    auto* b = static_cast<char*>(p);
    while (n) {
        pollfd pf{fd, POLLIN, 0};
        if (poll(&pf, 1, timeoutMs) <= 0) return false;
        ssize_t r = read(fd, b, n);
        if (r <= 0) return false;
        b += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

[[noreturn]] void serverMain(int cmdFd, int repFd) {
    engine::log::setStderr(false);
    auto net = makeEnetServer("127.0.0.1", 0);
    int port = net ? enetServerPort(*net) : 0;
    writeAll(repFd, &port, sizeof port);
    if (!net) _exit(1);
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    RoomServer server(*net, cfg);
    ServerReport rep;
    std::vector<double> perMsg, loops, cpus;
    perMsg.reserve(1 << 20);
    loops.reserve(1 << 20);
    cpus.reserve(1 << 20);
    rep.heapBase = heapBytes();
    bool measuring = false;
    double measureStart = 0, cpuStart = 0;
    uint64_t handledStart = 0, supersededStart = 0;
    double nextCommandCheck = 0;
    fcntl(cmdFd, F_SETFL, O_NONBLOCK);
    for (;;) {
        uint64_t before = server.messagesHandled();
        double t = wallNow(), cpu = threadCpuNow();
        server.service(1);
        uint64_t n = server.messagesHandled() - before;
        if (measuring && n) {
            double c = threadCpuNow() - cpu;
            loops.push_back(wallNow() - t);
            cpus.push_back(c);
            perMsg.push_back(c / static_cast<double>(n));
        }
        if (wallNow() < nextCommandCheck) continue;
        nextCommandCheck = wallNow() + 0.005;
        char c = 0;
        while (read(cmdFd, &c, 1) == 1) {
            switch (c) {
                case NotePeers: rep.heapPeers = heapBytes(); break;
                case NoteRooms: rep.heapRooms = heapBytes(); break;
                case Measure:
                    measuring = true;
                    measureStart = wallNow();
                    cpuStart = processCpuNow();
                    handledStart = server.messagesHandled();
                    supersededStart = server.updatesSuperseded();
                    break;
                case Report: {
                    rep.seconds = wallNow() - measureStart;
                    rep.cpuShare = (processCpuNow() - cpuStart) / std::max(rep.seconds, 1e-9);
                    rep.handled = static_cast<double>(server.messagesHandled() - handledStart);
                    rep.superseded = static_cast<double>(server.updatesSuperseded() - supersededStart);
                    rep.msgUsP50 = percentile(perMsg, 50) * 1e6;
                    rep.msgUsP99 = percentile(perMsg, 99) * 1e6;
                    rep.msgUsMax = perMsg.empty() ? 0 : *std::max_element(perMsg.begin(), perMsg.end()) * 1e6;
                    rep.loopP99Ms = percentile(loops, 99) * 1e3;
                    rep.cpuP99Ms = percentile(cpus, 99) * 1e3;
                    writeAll(repFd, &rep, sizeof rep);
                    _exit(0);
                }
                default: break;
            }
        }
        // The bench is gone: so is its server.
        if (c == 0 && getppid() == 1) _exit(0);
    }
}

struct ServerChild {
    pid_t pid = -1;
    int cmd = -1, rep = -1, port = 0;
    ServerChild() {
        int c[2], r[2];
        if (pipe(c) != 0 || pipe(r) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(c[1]);
            close(r[0]);
            serverMain(c[0], r[1]);
        }
        close(c[0]);
        close(r[1]);
        cmd = c[1];
        rep = r[0];
        if (!readAll(rep, &port, sizeof port, 10000)) port = 0;
    }
    void tell(Command c) { writeAll(cmd, &c, 1); }
    bool report(ServerReport& out) {
        tell(Report);
        return readAll(rep, &out, sizeof out, 30000);
    }
    ~ServerChild() {
        if (cmd >= 0) close(cmd);
        if (rep >= 0) close(rep);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// One spinning process per core for the busy-machine case; each ends itself after a minute should
// the bench die first.
struct Spinners {
    std::vector<pid_t> pids;
    void start(unsigned n) {
        for (unsigned i = 0; i < n; ++i) {
            pid_t p = fork();
            if (p == 0) {
                alarm(60);
                volatile uint64_t x = 0;
                for (;;) x = x + 1;
            }
            if (p > 0) pids.push_back(p);
        }
    }
    void stop() {
        for (pid_t p : pids) kill(p, SIGKILL);
        for (pid_t p : pids) waitpid(p, nullptr, 0);
        pids.clear();
    }
    ~Spinners() { stop(); }
};

// ---- the clients

struct Stamp {
    engine::RpcTable table;
    std::vector<double>* latencies = nullptr;
    Stamp() { table.expose("Stamp", this, &Stamp::stamp); }
    void stamp(double sent) {
        if (latencies) latencies->push_back(wallNow() - sent);
    }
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
    const int rooms = static_cast<int>(state.range(0));
    const int machine = static_cast<int>(state.range(1));
    const bool saturated = machine == 2;
    engine::log::setStderr(false);
    // Each client holds a socket of its own.
    rlimit fds{};
    if (getrlimit(RLIMIT_NOFILE, &fds) == 0 && fds.rlim_cur < fds.rlim_max) {
        fds.rlim_cur = fds.rlim_max;
        setrlimit(RLIMIT_NOFILE, &fds);
    }
    auto server = std::make_unique<ServerChild>();
    if (server->port <= 0) {
        state.SkipWithError("the server process did not start");
        return;
    }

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
    for (int i = 0; i < 2 * rooms; ++i) {
        auto c = std::make_unique<RoomClient>();
        ClientSettings s;
        s.port = server->port;
        c->connect(s, "bench-" + std::to_string(i));
        clients.push_back(std::move(c));
    }
    bool ok = waitFor([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->isConnectedAndReady(); }); }, 60);
    server->tell(NotePeers);
    for (int i = 0; ok && i < 2 * rooms; ++i) clients[i]->joinOrCreateRoom("bench-room-" + std::to_string(i / 2), RoomOptions{});
    ok = ok && waitFor([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->inRoom(); }); }, 60);
    if (!ok) {
        state.SkipWithError("clients did not get into their rooms");
        return;
    }
    const int threads = std::max(4, (2 * rooms + ClientsPerThread - 1) / ClientsPerThread);
    std::vector<ClientGroup> groups(static_cast<size_t>(threads));
    // In the saturated case the quiet room's two clients have a thread of their own.
    for (size_t i = 0; i < clients.size(); ++i) {
        bool quiet = saturated && i < 2;
        ClientGroup& g = quiet ? groups[0] : groups[saturated ? 1 + i % (threads - 1) : i % threads];
        RoomClient* c = clients[i].get();
        auto st = std::make_unique<Stamp>();
        if (!saturated || quiet) st->latencies = &g.latencies;
        auto pos = std::make_unique<Pos>();
        View* hub = c->registerSceneView(1);
        hub->addRpcTable(&st->table);
        View* v = c->instantiate("Unit", {}, {});
        v->syncMode = SyncMode::Unreliable;
        v->addObserved(pos.get());
        // Saturating clients stream as fast as they are served, within the server's per-peer rate.
        c->setSerializationRate(saturated && !quiet ? 400 : 10);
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
    server->tell(NoteRooms);

    Spinners spinners;
    for (auto _ : state) {
        if (machine == 1) spinners.start(std::max(1u, std::thread::hardware_concurrency()));
        server->tell(Measure);
        std::vector<std::thread> running;
        for (ClientGroup& g : groups) running.emplace_back([&g] { g.run(RunSeconds); });
        for (auto& t : running) t.join();
        spinners.stop();
    }
    ServerReport rep;
    if (!server->report(rep)) {
        state.SkipWithError("the server process sent no report");
        return;
    }
    std::vector<double> latencies, passes;
    for (ClientGroup& g : groups) {
        latencies.insert(latencies.end(), g.latencies.begin(), g.latencies.end());
        passes.insert(passes.end(), g.passes.begin(), g.passes.end());
    }
    state.counters["msgs_per_s"] = benchmark::Counter(rep.handled / std::max(rep.seconds, 1e-9));
    state.counters["calls_received"] = double(latencies.size());
    state.counters["relay_p99_ms"] = percentile(latencies, 99) * 1000.0;
    state.counters["relay_p50_ms"] = percentile(latencies, 50) * 1000.0;
    state.counters["client_pass_p99_ms"] = percentile(passes, 99) * 1000.0;
    state.counters["server_loop_p99_ms"] = rep.loopP99Ms;
    state.counters["server_cpu_p99_ms"] = rep.cpuP99Ms;
    state.counters["server_msg_us_p50"] = rep.msgUsP50;
    state.counters["server_msg_us_p99"] = rep.msgUsP99;
    state.counters["server_msg_us_max"] = rep.msgUsMax;
    state.counters["server_cpu_share"] = rep.cpuShare;
    state.counters["superseded_dropped"] = rep.superseded;
    state.counters["mem_per_peer_bytes"] = (rep.heapPeers - rep.heapBase) / (2.0 * rooms);
    state.counters["mem_per_room_bytes"] = (rep.heapRooms - rep.heapPeers) / rooms;
}
BENCHMARK(BM_RoomServerRelay)
    ->ArgNames({"rooms", "machine"})
    ->Args({200, 0})
    ->Args({1000, 0})
    ->Args({200, 1})
    ->Args({1000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace
