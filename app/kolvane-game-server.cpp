// kolvane-game-server: the game's own server (see --help). Prints "listening on HOST:PORT" on
// stdout once it serves; the log goes to stderr (and --log). SIGTERM or SIGINT ends it cleanly.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "gameserver/GameApi.h"
#include "gameserver/GameHttpServer.h"
#include "gameserver/GameStore.h"
#include "gameserver/RemoteConfig.h"
#include "gameserver/ServerOptions.h"
#include "platform/engine/Log.h"

using namespace gameserver;

namespace {

// Reads the system clock because its zero is the Unix epoch, which utcText can turn into a date; a
// steady clock has no such fixed zero.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The integer division drops the milliseconds, so 1500 prints as 1970-01-01T00:00:01Z. gmtime_r
// works in UTC, which is what makes the literal Z in the format true.
std::string utcText(int64_t ms) {
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The result is the exit status of the process. An unknown user or one without copies still gives
// 0: the header line then says so with its state and a count of 0.
int listCopies(GameStore& store, int64_t user) {
    auto copies = store.copies(user);
    const char* state = store.userState(user) == UserState::Live ? "live" : store.userState(user) == UserState::Deleted ? "deleted" : "unknown";
    std::printf("user %lld (%s): %zu kept copies, newest first\n", static_cast<long long>(user), state, copies.size());
    for (const auto& c : copies)
        std::printf("  copy %lld  key %s  stored %s  %zu bytes  checksum %s\n", static_cast<long long>(c.id), c.key.c_str(),
                    utcText(c.storedMs).c_str(), c.bytes, c.checksum.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions opt;
    std::string why;
    // Status 2 marks a bad command line; the failures further down return 1.
    if (!opt.parse(argc, argv, &why)) {
        std::fprintf(stderr, "%s: %s\n%s", argv[0], why.c_str(), ServerOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(ServerOptions::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    // Signals are taken by sigwait below; every thread started after this inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A stop signal that arrives during start-up stays pending instead of killing the process, and
    // sigwait below then returns with it at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const auto started = std::chrono::steady_clock::now();
    engine::log::setClock([started] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); });
    if (!opt.logFile.empty() && !engine::log::openFile(opt.logFile)) std::fprintf(stderr, "cannot open the log file %s\n", opt.logFile.c_str());

    GameApi::Options api;
    if (!opt.readSecrets(api, &why)) {
        engine::log::error("game server: " + why);
        return 1;
    }
    // Handed over as soon as the keys are read, ahead of the log lines about the database, the
    // configuration and the port.
    engine::log::addSecretValue(api.secretKey);
    engine::log::addSecretValue(api.analyticsSecretKey);
    api.country = opt.country;

    std::error_code ec;
    // ec keeps the call from throwing. Its value is not read, so the next sign of trouble is
    // openStore failing with its own reason.
    std::filesystem::create_directories(opt.dataDir, ec);
    const std::string url = opt.databaseUrl();
    auto store = openStore(url, &why);
    if (!store) {
        engine::log::error("game server: cannot open the database " + shownUrl(url) + ": " + why);
        return 1;
    }
    // Only a negative number skips these two modes, so user 0 is a real request. Both end before
    // the configuration is loaded or a port is bound: they work on the store alone.
    if (opt.listCopiesOf >= 0) return listCopies(*store, opt.listCopiesOf);
    if (opt.restoreUser >= 0) {
        if (!store->restoreCopy(opt.restoreUser, opt.restoreCopy, nowMs())) {
            std::fprintf(stderr, "no copy %lld, or user %lld is not a live profile\n", opt.restoreCopy, opt.restoreUser);
            return 1;
        }
        std::printf("copy %lld is now the newest saved game of user %lld\n", opt.restoreCopy, opt.restoreUser);
        return 0;
    }

    api.config = RemoteConfig::load(opt.configPath(), &why);
    if (api.config.is_null()) {
        engine::log::error("game server: " + why);
        return 1;
    }
    // The store, the API and the HTTP server each get the one before, so they are built in this
    // order and destroyed in reverse.
    GameApi game(*store, api);
    GameHttpServer http(game, opt.http);
    int port = http.bind();
    if (port < 0) {
        engine::log::error("game server: cannot listen on " + opt.http.bind + ":" + std::to_string(opt.http.port));
        return 1;
    }
    engine::log::info("game server: database " + shownUrl(url) + ", configuration " + opt.configPath() + ", country " + api.country);
    std::printf("listening on %s:%d\n", opt.http.bind.c_str(), port);
    // A piped stdout is buffered in full, so without the flush a parent process waiting for this
    // line would not see it.
    std::fflush(stdout);
    // serve() needs its own thread because the main one blocks in sigwait.
    std::thread serving([&http] { http.serve(); });
    int sig = 0;
    sigwait(&stopSignals, &sig);
    engine::log::info(std::string("game server: ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT") + "; shutting down");
    // Must come before join, which waits until serve() has returned.
    http.stop();
    serving.join();
    engine::log::info("game server: stopped");
    return 0;
}
