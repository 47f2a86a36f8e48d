#pragma once
// A cpp-httplib server on 127.0.0.1 with a port the system picks, serving on its own thread.
#include <httplib.h>

#include <chrono>
#include <thread>

class LoopbackServer {
public:
    httplib::Server server;

    // Call after the routes are set.
    int start() {
        server.set_keep_alive_max_count(1);  // a closing connection lets stop() return at once
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    ~LoopbackServer() { stop(); }
    void stop() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int port_ = 0;
    std::thread thread_;
};
