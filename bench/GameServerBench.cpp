// The game server under simulated players that talk as the game does: at arrival the time, the
// country and the welcome, a fetch (the sign-in), then every 30 s a store followed by its progress
// update. 1,000 players arrive over the run and their stores are spread over the 30 s, against
// the real kolvane-game-server on SQLite and on PostgreSQL. Reports requests per second, p50/p99
// latency and the server's CPU (share of one core). Then the saturation on PostgreSQL: clients
// store as fast as one process answers, and again spread over two processes on one database
// ("scaling" = two processes' requests per second over one's). There each process has a core of
// its own, as it would have its own machine; the database and the load share the rest, so the
// figure shows what the processes' shared state costs, not how many cores this machine has left.
// (With two cores each, the database's own cost at twice one process's rate outgrew the cores left.)
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <queue>
#include <random>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"
#include "tests/support/GameServerProcess.h"
#include "tests/support/PgCluster.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

const std::string Secret = "secret_be0cbe0cbe0cb";
constexpr int Players = 1000;
constexpr double RunSeconds = 12.0;
constexpr double StoreGapSeconds = 30.0;
constexpr int SaturationCores = 1;
constexpr int SaturationClients = 64;

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(s.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> f; ++i) {
        if (i == 14) utime = std::stod(f);
        if (i == 15) stime = std::stod(f);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double>& v, int pct) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

Json head(Json members) {
    Json b = {{"appId", 21}, {"secretKey", Secret}};
    for (auto it = members.begin(); it != members.end(); ++it) b[it.key()] = it.value();
    return b;
}

std::string crcText(const std::string& s) {
    return std::to_string(::crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// A saved game about the size the game sends: Base64 of a compressed record, which neither side
// can compress further.
std::string copyText(int player, int n) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 rng(static_cast<unsigned>(player * 7919 + n));
    std::string s = "eJ";
    while (s.size() < 3000) s += alphabet[rng() % 64];
    return s;
}

Json storeBody(const std::string& user, const std::string& data) {
    return head({{"userId", user}, {"data", Json::array({{{"key", "gameData"}, {"data", data}, {"checksum", crcText(data)}}})}});
}

struct Servers {
    std::string dir;
    std::vector<std::unique_ptr<GameServerProcess>> procs;
    bool up = false;
    Servers(const std::string& name, const std::string& database, int count, int coresEach = 0) {
        dir = (std::filesystem::temp_directory_path() / ("kolvane-bench-gs-" + name + "-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        up = true;
        for (int i = 0; i < count; ++i) {
            procs.push_back(std::make_unique<GameServerProcess>(dir + "/" + std::to_string(i), Secret));
            procs.back()->database = database;
            for (int c = 0; c < coresEach; ++c) procs.back()->cpus.push_back(1 + i * coresEach + c);
            up = up && procs.back()->start({"--threads", "64"});
        }
    }
    ~Servers() {
        procs.clear();
        std::filesystem::remove_all(dir);
    }
    double cpu() const {
        double s = 0;
        for (auto& p : procs) s += cpuSeconds(p->pid);
        return s;
    }
};

struct Result {
    std::vector<double> latencyMs;
    long failures = 0;
};

// Players as the game talks, over RunSeconds.
void players(benchmark::State& state, const std::string& backend) {
    std::string db = backend == "postgres" ? PgCluster::freshDatabase() : "";
    if (backend == "postgres" && db.empty()) return state.SkipWithError("no PostgreSQL");
    Servers servers("players-" + backend, db, 1);
    if (!servers.up) return state.SkipWithError("the game server did not start");
    const int port = servers.procs[0]->port;
    for (auto _ : state) {
        struct Event {
            double at;
            int player, kind;  // 0 arrival, 1 store
            bool operator>(const Event& o) const { return at > o.at; }
        };
        std::priority_queue<Event, std::vector<Event>, std::greater<Event>> queue;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> arrive(0, RunSeconds), gap(0, StoreGapSeconds);
        for (int p = 0; p < Players; ++p) {
            queue.push({arrive(rng), p, 0});
            for (double t = gap(rng); t < RunSeconds; t += StoreGapSeconds) queue.push({t, p, 1});
        }
        std::vector<std::string> ids(Players);
        std::mutex m;
        std::vector<Result> results(32);
        const auto start = Clock::now();
        const double cpu0 = servers.cpu();
        std::vector<std::thread> workers;
        for (int w = 0; w < 32; ++w)
            workers.emplace_back([&, w] {
                httplib::Client c("127.0.0.1", port);
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                auto send = [&](const std::string& path, const Json& body) {
                    auto t0 = Clock::now();
                    auto r = c.Post(("/" + path).c_str(), body.dump(), "application/json");
                    results[w].latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    // A first run's fetch finds no saved game (404): an answer, not a failure.
                    if (!r || (r->status != 200 && !(r->status == 404 && path.find("Fetch") != std::string::npos))) ++results[w].failures;
                    return r ? Json::parse(r->body, nullptr, false) : Json();
                };
                for (;;) {
                    Event e;
                    {
                        std::lock_guard l(m);
                        if (queue.empty()) return;
                        e = queue.top();
                        queue.pop();
                    }
                    std::this_thread::sleep_until(start + std::chrono::duration<double>(e.at));
                    std::string id;
                    {
                        std::lock_guard l(m);
                        id = ids[e.player];
                    }
                    if (e.kind == 0 || id.empty()) {
                        send("util/GetCountry.php", head({}));
                        send("util/GetCountry.php", head({}));
                        auto r = send("com/tarvo/api/client/profile/WelcomeAPI.php", head({{"mode", "Guest"}, {"userId", "-1"}}));
                        if (!r.is_object() || !r.contains("Data")) continue;
                        id = r["Data"]["Profile"]["Data"]["userId"];
                        {
                            std::lock_guard l(m);
                            ids[e.player] = id;
                        }
                        send("com/tarvo/api/client/storage/FetchDataMultiple.php", head({{"userId", id}, {"keys", {"gameData"}}}));
                        if (e.kind == 0) continue;
                    }
                    send("com/tarvo/api/client/storage/StoreData.php", storeBody(id, copyText(e.player, static_cast<int>(e.at))));
                    send("com/tarvo/api/client/profile/UpdateProfile.php",
                         head({{"mode", "Guest"}, {"userId", id}, {"XpLevel", 3}, {"XpCount", 40}, {"OfflineLevelCount", 5}}));
                }
            });
        for (auto& w : workers) w.join();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = servers.cpu() - cpu0;
        std::vector<double> all;
        long failures = 0;
        for (auto& r : results) {
            all.insert(all.end(), r.latencyMs.begin(), r.latencyMs.end());
            failures += r.failures;
        }
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / wall;
        state.counters["p50_ms"] = percentile(all, 50);
        state.counters["p99_ms"] = percentile(all, 99);
        state.counters["server_cpu"] = cpu / wall;
        state.counters["failures"] = static_cast<double>(failures);
    }
}

pid_t postmaster() {
    std::ifstream pidFile(PgCluster::dir() + "/db/postmaster.pid");
    pid_t pid = 0;
    return pidFile >> pid ? pid : 0;
}

// The database's processes: the postmaster and its children (one per connection, and its helpers).
std::vector<pid_t> databaseProcesses() {
    const pid_t top = postmaster();
    if (!top) return {};
    std::vector<pid_t> out{top};
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        auto close = line.rfind(')');
        std::istringstream f(close == std::string::npos ? "" : line.substr(close + 2));
        std::string st;
        pid_t parent = 0;
        if (f >> st >> parent && parent == top) out.push_back(std::stoi(e.path().filename().string()));
    }
    return out;
}

double databaseCpu() {
    double s = 0;
    for (pid_t p : databaseProcesses()) s += cpuSeconds(p);
    return s;
}

double ownCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Keeps the database's processes and this one's threads off the servers' cores.
void keepOffServerCores(int servers) {
    cpu_set_t rest;
    CPU_ZERO(&rest);
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    for (int c = 0; c < cores; ++c)
        if (c < 1 || c > servers * SaturationCores) CPU_SET(c, &rest);
    sched_setaffinity(0, sizeof rest, &rest);
    for (pid_t p : databaseProcesses()) sched_setaffinity(p, sizeof rest, &rest);
}

// Stores as fast as the first `used` servers answer, from SaturationClients clients, for a few seconds; requests
// per second, and the CPU of all the servers.
struct Round {
    double rps = 0, serverCpu = 0, databaseCpu = 0, loadCpu = 0;  // CPU as a share of one core
};

Round saturate(Servers& servers, size_t used, double seconds, std::vector<double>& latencies) {
    std::vector<std::string> ids;
    httplib::Client c("127.0.0.1", servers.procs[0]->port);
    for (int i = 0; i < SaturationClients; ++i) {
        auto r = c.Post("/com/tarvo/api/client/profile/WelcomeAPI.php", head({{"mode", "Guest"}, {"userId", "-1"}}).dump(), "application/json");
        ids.push_back(Json::parse(r->body)["Data"]["Profile"]["Data"]["userId"]);
    }
    std::atomic<long> done{0};
    std::mutex m;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const double cpu0 = servers.cpu(), db0 = databaseCpu(), own0 = ownCpu();
    const auto start = Clock::now();
    std::vector<std::thread> ts;
    for (int t = 0; t < SaturationClients; ++t)
        ts.emplace_back([&, t] {
            httplib::Client k("127.0.0.1", servers.procs[static_cast<size_t>(t) % used]->port);
            k.set_keep_alive(true);
            k.set_tcp_nodelay(true);
            // Bodies are made before the clock starts: the load's own JSON work would otherwise
            // cost this process more than the servers it measures.
            std::vector<std::string> bodies;
            for (int n = 0; n < 8; ++n) bodies.push_back(storeBody(ids[t], copyText(t, n)).dump());
            std::vector<double> mine;
            for (size_t n = 0; Clock::now() < end; ++n) {
                auto t0 = Clock::now();
                auto r = k.Post("/com/tarvo/api/client/storage/StoreData.php", bodies[n % bodies.size()], "application/json");
                if (r && r->status == 200) ++done;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            std::lock_guard l(m);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    for (auto& t : ts) t.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {static_cast<double>(done) / wall, (servers.cpu() - cpu0) / wall, (databaseCpu() - db0) / wall, (ownCpu() - own0) / wall};
}

void postgresScaling(benchmark::State& state) {
    std::string db = PgCluster::freshDatabase();
    if (db.empty()) return state.SkipWithError("no PostgreSQL");
    if (static_cast<int>(std::thread::hardware_concurrency()) < 2 * SaturationCores + 4)
        return state.SkipWithError("too few cores to give two servers cores of their own");
    keepOffServerCores(2);
    Servers s("sat", db, 2, SaturationCores);
    if (!s.up) return state.SkipWithError("the game server did not start");
    for (auto _ : state) {
        // One process, then both, three times over; the median of each, so a burst of other work
        // on the machine moves one round, not the figure.
        std::vector<double> l1, l2;
        std::vector<Round> ones, twos;
        for (int round = 0; round < 3; ++round) {
            ones.push_back(saturate(s, 1, 2.5, l1));
            twos.push_back(saturate(s, 2, 2.5, l2));
        }
        auto median = [](std::vector<Round> rounds) {
            std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.rps < b.rps; });
            return rounds[rounds.size() / 2];
        };
        const Round one = median(ones), two = median(twos);
        state.counters["one_process_rps"] = one.rps;
        state.counters["two_processes_rps"] = two.rps;
        state.counters["scaling"] = one.rps > 0 ? two.rps / one.rps : 0;
        state.counters["one_p99_ms"] = percentile(l1, 99);
        state.counters["two_p99_ms"] = percentile(l2, 99);
        state.counters["one_server_cpu"] = one.serverCpu;
        state.counters["two_servers_cpu"] = two.serverCpu;
        state.counters["one_database_cpu"] = one.databaseCpu;
        state.counters["two_database_cpu"] = two.databaseCpu;
        state.counters["one_load_cpu"] = one.loadCpu;
        state.counters["two_load_cpu"] = two.loadCpu;
    }
}

const bool registered = [] {
    engine::log::setStderr(false);
    for (const char* backend : {"sqlite", "postgres"})
        benchmark::RegisterBenchmark((std::string("GameServerPlayers/") + backend).c_str(), [backend](benchmark::State& s) { players(s, backend); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GameServerSaturation/postgres", postgresScaling)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
