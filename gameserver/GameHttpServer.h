#pragma once
// The game server on HTTP: every POST goes to the API by its path. Bodies are bounded, a client
// that stops sending is dropped after the read time-out, and what the log shows of a request is
// its path, status and time, never its body.
#include <memory>
#include <string>

#include "gameserver/GameApi.h"

namespace httplib {
class Server;
}

namespace gameserver {

class GameHttpServer {
public:
    struct Options {
        std::string bind = "127.0.0.1";
        int port = 7780;  // 0: any free port
        size_t maxBodyBytes = 1 << 20;
        int readTimeoutSeconds = 5;
        int threads = 16;
    };

    GameHttpServer(GameApi& api, Options options);
    ~GameHttpServer();

    // Binds; the bound port, or -1 when the address is taken or cannot be bound.
    int bind();
    // Serves until stop(); call after bind().
    void serve();
    void stop();

private:
    GameApi& api_;
    Options o_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace gameserver
