// Room-server relay on loopback ENet, the server in a forked process of its own (as in play) and the
// clients in this one. Rooms of two clients, each client sending 10 stream updates and 5 remote
// calls a second, spread over time as players' messages are. Arguments: rooms, then the machine:
// 0 quiet, 1 busy (one spinning process per core, started and stopped by the bench), 2 saturated
// (every room but the first streams as fast as its clients can; the first is the quiet room measured).
//
// The client side reports the relay latency of the remote calls (relay_p50/p99_ms; in the saturated
// case the quiet room's alone) and how long one thread takes to service the clients it woke for
// (client_pass_p99_ms: how long a delivered call can wait to be read). The server reports its own
// time: CPU per message of the room logic's thread (server_msg_us_p50/p99/max, one sample per timed
// service() call that had work, its CPU time over its messages; every fourth call is timed), CPU
// and wall time of such a call (server_cpu_p99_ms, server_loop_p99_ms), the whole process's share
// of one core over the run, its I/O threads included (server_cpu_share; server_sys_share of it in
// the system, mostly sending and receiving datagrams),
// how long over the run it was ready but waited for a processor (server_runqueue_wait_ms: the
// machine's part in its latency), the stream updates it replaced with newer ones
// (superseded_dropped), and heap bytes per connected peer and per room with its two players and
// objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Rpc.h"
#include "platform/room/wire/EnetTransport.h"
#include "platform/room/wire/ShortSlices.h"
#include "platform/room/RoomClient.h"
#include "platform/room/server/RoomServer.h"

namespace {
using namespace engine::room;
using engine::Value;

constexpr double RunSeconds = 3.0;
constexpr double ConnectSpreadSeconds = 2.0;
constexpr int ClientsPerThread = 500;
constexpr int SaturatingClientsPerThread = 250;

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadCpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Seconds of CPU this process spent in the system (its socket calls) and in all.
double processCpuNow(double* system = nullptr) {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    if (system) *system = s(ru.ru_stime);
    return s(ru.ru_utime) + s(ru.ru_stime);
}

// Seconds this thread has been ready to run but waited for a processor.
double runQueueWaitNow() {
    FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f) return 0;
    unsigned long long onCpu = 0, waiting = 0;
    int n = std::fscanf(f, "%llu %llu", &onCpu, &waiting);
    std::fclose(f);
    return n == 2 ? static_cast<double>(waiting) * 1e-9 : 0;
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

enum Command : char { NotePeers = 'p', NoteRooms = 'r', Measure = 'm', Report = 's', Sample = 'h' };

// What the server holds now: its heap, peers and rooms.
struct ServerSample {
    double heap = 0, peers = 0, rooms = 0;
};

struct ServerReport {
    double msgUsP50 = 0, msgUsP99 = 0, msgUsMax = 0;
    double loopP99Ms = 0, cpuP99Ms = 0, cpuShare = 0, sysShare = 0, waitMs = 0;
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
    askForShortSlices();
    ServerReport rep;
    std::vector<double> perMsg, loops, cpus;
    perMsg.reserve(1 << 20);
    loops.reserve(1 << 20);
    cpus.reserve(1 << 20);
    rep.heapBase = heapBytes();
    bool measuring = false;
    double measureStart = 0, cpuStart = 0, sysStart = 0, waitStart = 0;
    uint64_t handledStart = 0, supersededStart = 0;
    double nextCommandCheck = 0;
    uint64_t calls = 0;
    fcntl(cmdFd, F_SETFL, O_NONBLOCK);
    for (;;) {
        // Reading the thread's CPU clock is a system call: every fourth call is timed, so the
        // measuring does not weigh on what it measures.
        bool timed = measuring && ++calls % 4 == 0;
        uint64_t before = server.messagesHandled();
        double t = timed ? wallNow() : 0, cpu = timed ? threadCpuNow() : 0;
        server.service(1);
        uint64_t n = server.messagesHandled() - before;
        if (timed && n) {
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
                case Sample: {
                    ServerSample now{heapBytes(), double(server.peerCount()), double(server.roomCount())};
                    writeAll(repFd, &now, sizeof now);
                    break;
                }
                case Measure:
                    measuring = true;
                    measureStart = wallNow();
                    cpuStart = processCpuNow(&sysStart);
                    waitStart = runQueueWaitNow();
                    handledStart = server.messagesHandled();
                    supersededStart = server.updatesSuperseded();
                    break;
                case Report: {
                    rep.seconds = wallNow() - measureStart;
                    double sys = 0;
                    rep.cpuShare = (processCpuNow(&sys) - cpuStart) / std::max(rep.seconds, 1e-9);
                    rep.sysShare = (sys - sysStart) / std::max(rep.seconds, 1e-9);
                    rep.waitMs = (runQueueWaitNow() - waitStart) * 1e3;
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
    bool sample(ServerSample& out) {
        tell(Sample);
        return readAll(rep, &out, sizeof out, 10000);
    }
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

// What one client thread owns: its clients, their call tables and what it measured. A thread waits
// on all its clients' sockets at once and services a client when it has something to read, when
// its call is due (sent at once) and every ServicePeriod for its streams, as a game would each
// frame; saturating clients are serviced on every pass instead.
struct ClientGroup {
    std::vector<RoomClient*> clients;
    std::vector<View*> hubs;
    std::vector<std::unique_ptr<Stamp>> stamps;
    std::vector<double> phases;  // when in the call period each client calls, as a fraction of it
    std::vector<double> latencies, passes;
    bool saturating = false;

    void run(double seconds) {
        constexpr double Period = 0.2;          // 5 calls a second per client
        constexpr double ServicePeriod = 0.05;  // streams go at 10 a second
        constexpr double NapSeconds = 100e-6;
        // The clients stand for players on other machines: beside the spinners they should not
        // wait out another program's slice any more than the server does.
        askForShortSlices();
        double start = wallNow();
        std::vector<double> nextCall, nextService;
        for (double p : phases) {
            nextCall.push_back(start + p * Period);
            nextService.push_back(start + p * ServicePeriod);
        }
        int ep = epoll_create1(EPOLL_CLOEXEC);
        for (size_t i = 0; i < clients.size(); ++i) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u32 = static_cast<uint32_t>(i);
            epoll_ctl(ep, EPOLL_CTL_ADD, clients[i]->waitHandle(), &e);
        }
        std::vector<epoll_event> ready(clients.size());
        while (wallNow() - start < seconds) {
            double now = wallNow(), soonest = now + 0.001;
            for (size_t i = 0; i < clients.size(); ++i) {
                bool call = now >= nextCall[i];
                if (call) {
                    nextCall[i] += Period;
                    hubs[i]->rpc("Stamp", RpcTarget::Others, {Value(wallNow())});
                }
                if (call || saturating || now >= nextService[i]) {
                    clients[i]->service();
                    if (now >= nextService[i]) nextService[i] = std::max(nextService[i] + ServicePeriod, now);
                }
                soonest = std::min({soonest, nextCall[i], nextService[i]});
            }
            if (saturating) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            // Napping rather than blocking, as a game polls each frame: a datagram for a client
            // then costs the server no wake-up of this thread, which a remote client would not.
            int n = epoll_wait(ep, ready.data(), static_cast<int>(ready.size()), 0);
            if (n == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(soonest - wallNow(), 0.0, NapSeconds)));
                continue;
            }
            double pass = wallNow();
            for (int k = 0; k < n; ++k) clients[ready[static_cast<size_t>(k)].data.u32]->service();
            if (n > 0) passes.push_back(wallNow() - pass);
        }
        close(ep);
    }
};

// The server in a process of its own, with room for a socket per client in this one; null (the
// run marked skipped) when it did not start.
std::unique_ptr<ServerChild> startServer(benchmark::State& state) {
    engine::log::setStderr(false);
    rlimit fds{};
    if (getrlimit(RLIMIT_NOFILE, &fds) == 0 && fds.rlim_cur < fds.rlim_max) {
        fds.rlim_cur = fds.rlim_max;
        setrlimit(RLIMIT_NOFILE, &fds);
    }
    auto server = std::make_unique<ServerChild>();
    if (server->port > 0) return server;
    state.SkipWithError("the server process did not start");
    return nullptr;
}

void BM_RoomServerRelay(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const int machine = static_cast<int>(state.range(1));
    const bool saturated = machine == 2;
    auto server = startServer(state);
    if (!server) return;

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
    // Players do not connect in step: the connections are spread over a clock-check period of the
    // clients (2 s), or every client would check the server's clock in the same few milliseconds.
    const double connectStart = wallNow();
    for (int i = 0; i < 2 * rooms; ++i) {
        while (wallNow() < connectStart + ConnectSpreadSeconds * i / (2.0 * rooms)) {
            for (auto& c : clients) c->service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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
    // Waiting clients cost nothing, so a few threads carry them all; saturating ones spin, on more.
    const int perThread = saturated ? SaturatingClientsPerThread : ClientsPerThread;
    const int threads = std::clamp((2 * rooms + perThread - 1) / perThread, saturated ? 4 : 2, saturated ? 8 : 4);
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
        // The others send 10 a second: serviced every 50 ms, a rate a little over 10 sends on every
        // second service whatever its jitter.
        c->setSerializationRate(saturated && !quiet ? 400 : 11);
        g.saturating = saturated && !quiet;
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
    state.counters["server_sys_share"] = rep.sysShare;
    state.counters["server_runqueue_wait_ms"] = rep.waitMs;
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

// A minute of churn: 1,000 clients in rooms of two, each pair staying 2 to 6 s (streaming and
// calling), then one leaving the server and the other the room, both meeting again in a new room.
// The server's heap per peer and per room is measured before and after (all in rooms, then all in
// the lobby only, then all gone), with what it kept once everyone left (heap_growth_bytes).
// Long, so a filter of its own: --benchmark_filter=RoomChurn.
void BM_RoomChurn(benchmark::State& state) {
    const int clientsTotal = static_cast<int>(state.range(0));
    const double churnSeconds = static_cast<double>(state.range(1));
    const int pairs = clientsTotal / 2;
    auto server = startServer(state);
    if (!server) return;
    struct Pair {
        RoomClient a, b;
        Pos pa, pb;
        Stamp sa, sb;
        int index = 0, generation = 0, phase = 0;  // phase 0: in the room, 1: apart, 2: joining
        double until = 0, nextCall = 0;
    };
    std::vector<std::unique_ptr<Pair>> ps;
    ClientSettings settings;
    settings.port = server->port;
    std::mt19937 rng(7);
    auto stay = [&] { return std::uniform_real_distribution<double>(2, 6)(rng); };
    constexpr double ServicePeriod = 0.02;
    auto serviceAll = [&] {
        for (auto& p : ps) {
            p->a.service();
            p->b.service();
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(ServicePeriod));
    };
    auto waitFor = [&](auto pred, double seconds) {
        double end = wallNow() + seconds;
        while (wallNow() < end && !pred()) serviceAll();
        return pred();
    };
    auto allPairs = [&](auto pred) { return [&ps, pred] { return std::all_of(ps.begin(), ps.end(), [&](auto& p) { return pred(*p); }); }; };
    auto join = [&](Pair& p) {
        // A seat left by a lost connection is kept a second, not for ever, so rooms come and go.
        RoomOptions o;
        o.playerTtlMs = 1000;
        std::string name = "churn-" + std::to_string(p.index) + "-" + std::to_string(p.generation);
        p.a.joinOrCreateRoom(name, o);
        p.b.joinOrCreateRoom(name, o);
        p.phase = 2;
    };
    // Apart: whoever is off the server comes back; once both are, they meet in the next room.
    auto rejoin = [&](Pair& p) {
        for (RoomClient* c : {&p.a, &p.b})
            if (c->state() == ClientState::Disconnected || c->state() == ClientState::PeerCreated) c->connect(settings, c->userId());
        if (p.a.isConnectedAndReady() && p.b.isConnectedAndReady()) {
            ++p.generation;
            join(p);
        }
    };
    // In a room: each streams one object and calls the other.
    auto settle = [&](Pair& p, double now) {
        for (auto [c, pos, st] : {std::tuple{&p.a, &p.pa, &p.sa}, std::tuple{&p.b, &p.pb, &p.sb}}) {
            View* hub = c->registerSceneView(1);
            hub->addRpcTable(&st->table);
            View* v = c->instantiate("Unit", {}, {});
            v->syncMode = SyncMode::Unreliable;
            v->addObserved(pos);
        }
        p.phase = 0;
        p.until = now + stay();
        p.nextCall = now;
    };

    ServerSample base, peers, rooms, roomsEnd, peersEnd, baseEnd;
    server->sample(base);
    for (int i = 0; i < pairs; ++i) {
        auto p = std::make_unique<Pair>();
        p->index = i;
        p->a.connect(settings, "churn-a-" + std::to_string(i));
        p->b.connect(settings, "churn-b-" + std::to_string(i));
        ps.push_back(std::move(p));
    }
    bool ok = waitFor(allPairs([](Pair& p) { return p.a.isConnectedAndReady() && p.b.isConnectedAndReady(); }), 60);
    server->sample(peers);
    for (auto& p : ps) join(*p);
    ok = ok && waitFor(allPairs([](Pair& p) { return p.a.inRoom() && p.b.inRoom(); }), 60);
    for (auto& p : ps) settle(*p, wallNow());
    waitFor([] { return false; }, 0.5);
    server->sample(rooms);
    if (!ok) {
        state.SkipWithError("clients did not get into their rooms");
        return;
    }

    uint64_t cycles = 0, stuck = 0;
    std::vector<double> heapDuring;
    for (auto _ : state) {
        double start = wallNow(), nextSample = start + 10;
        while (wallNow() - start < churnSeconds) {
            double now = wallNow();
            for (auto& pp : ps) {
                Pair& p = *pp;
                if (p.phase == 0 && now >= p.until) {
                    p.a.disconnect();
                    p.b.leaveRoom();
                    p.phase = 1;
                    p.until = now + 10;
                } else if (p.phase == 0 && now >= p.nextCall) {
                    p.nextCall = now + 0.2;
                    if (View* hub = p.a.view(1)) hub->rpc("Stamp", RpcTarget::Others, {Value(now)});
                } else if (p.phase == 1) {
                    rejoin(p);
                } else if (p.phase == 2 && p.a.inRoom() && p.b.inRoom()) {
                    ++cycles;
                    settle(p, now);
                }
                if (p.phase != 0 && now > p.until + 10) {
                    // Lost its way (a join that raced a leave): start the pair over.
                    ++stuck;
                    p.a.disconnect();
                    p.b.disconnect();
                    p.phase = 1;
                    p.until = now + 10;
                }
            }
            serviceAll();
            if (wallNow() >= nextSample) {
                nextSample += 10;
                ServerSample s;
                if (server->sample(s)) heapDuring.push_back(s.heap);
            }
        }
    }
    // Everyone back in a room, then in the lobby only, then gone.
    for (auto& p : ps)
        if (p->phase == 0) p->until = 1e300;
    bool settled = waitFor(
        [&] {
            double now = wallNow();
            bool all = true;
            for (auto& pp : ps) {
                Pair& p = *pp;
                if (p.phase == 1) {
                    rejoin(p);
                } else if (p.phase == 2 && p.a.inRoom() && p.b.inRoom()) {
                    settle(p, now);
                    p.until = 1e300;
                }
                all = all && p.phase == 0;
            }
            return all;
        },
        60);
    waitFor([] { return false; }, 0.5);
    server->sample(roomsEnd);
    for (auto& p : ps) {
        p->a.leaveRoom();
        p->b.leaveRoom();
    }
    settled = settled && waitFor([&] {
        ServerSample s;
        return server->sample(s) && s.rooms == 0;
    }, 30);
    server->sample(peersEnd);
    for (auto& p : ps) {
        p->a.disconnect();
        p->b.disconnect();
    }
    settled = settled && waitFor([&] {
        ServerSample s;
        return server->sample(s) && s.peers == 0;
    }, 30);
    server->sample(baseEnd);
    if (!settled) state.SkipWithError("the clients did not settle after the churn");
    const double n = clientsTotal, r = pairs;
    state.counters["room_cycles"] = double(cycles);
    state.counters["pairs_restarted"] = double(stuck);
    state.counters["mem_per_peer_bytes_start"] = (peers.heap - base.heap) / n;
    state.counters["mem_per_peer_bytes_end"] = (peersEnd.heap - baseEnd.heap) / n;
    state.counters["mem_per_room_bytes_start"] = (rooms.heap - peers.heap) / r;
    state.counters["mem_per_room_bytes_end"] = (roomsEnd.heap - peersEnd.heap) / r;
    state.counters["heap_growth_bytes"] = baseEnd.heap - base.heap;
    if (!heapDuring.empty()) {
        auto [lo, hi] = std::minmax_element(heapDuring.begin(), heapDuring.end());
        state.counters["heap_during_min_bytes"] = *lo;
        state.counters["heap_during_max_bytes"] = *hi;
    }
}
BENCHMARK(BM_RoomChurn)->ArgNames({"clients", "seconds"})->Args({1000, 60})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
