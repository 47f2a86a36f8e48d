// kolvane-room-server: the room service online matches go through.
//   kolvane-room-server [--bind HOST] [--port N] [--max-peers N]
// Binds 127.0.0.1:7777 by default; --port 0 picks a free port. --max-peers caps the connections
// (1 to 4094; by default what the machine's memory holds); one past it is refused with a log line.
// The bound address is printed as
// "listening on HOST:PORT" on stdout; room events are logged one per line on stderr.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/room/wire/EnetTransport.h"
#include "platform/room/wire/ShortSlices.h"
#include "platform/room/server/RoomServer.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

int usage(const char* self, int code) {
    std::fprintf(code ? stderr : stdout, "usage: %s [--bind HOST] [--port N] [--max-peers N]\n", self);
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    std::string bind = "127.0.0.1";
    int port = 7777;
    size_t maxPeers = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(argv[0], 0);
        if ((a == "--port" || a == "--bind" || a == "--max-peers") && i + 1 >= argc) return usage(argv[0], 2);
        if (a == "--port") {
            char* end = nullptr;
            long p = std::strtol(argv[++i], &end, 10);
            if (!end || *end || p < 0 || p > 65535) return usage(argv[0], 2);
            port = static_cast<int>(p);
        } else if (a == "--max-peers") {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > static_cast<long>(engine::room::MaxServerPeers)) return usage(argv[0], 2);
            maxPeers = static_cast<size_t>(n);
        } else if (a == "--bind") {
            bind = argv[++i];
        } else {
            return usage(argv[0], 2);
        }
    }
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    auto transport = engine::room::makeEnetServer(bind, port, maxPeers);
    if (!transport) return 1;
    engine::room::RoomServer server(*transport);
    engine::log::setClock([&server] { return server.serverTime(); });
    std::printf("listening on %s:%d\n", bind.c_str(), engine::room::enetServerPort(*transport));
    std::fflush(stdout);
    engine::log::info("room: server started");
    engine::room::askForShortSlices();
    while (!stopRequested) server.service(10);
    engine::log::info("room: server shutting down");
    return 0;
}
