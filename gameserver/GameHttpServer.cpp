#include "gameserver/GameHttpServer.h"

#include <httplib.h>

#include <chrono>

#include "platform/engine/Log.h"

namespace gameserver {

namespace {
std::string failBody(const std::string& why) { return nlohmann::json{{"Result", "Fail"}, {"Error", why}}.dump(); }

// What a log line shows of a client's text: printable ASCII only, cut short.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 80)) out += c >= 0x20 && c < 0x7f ? c : '?';
    return out;
}
}  // namespace

GameHttpServer::GameHttpServer(GameApi& api, Options options) : api_(api), o_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    auto& s = *http_;
    s.new_task_queue = [n = o_.threads] { return new httplib::ThreadPool(static_cast<size_t>(n)); };
    s.set_payload_max_length(o_.maxBodyBytes);
    s.set_read_timeout(o_.readTimeoutSeconds, 0);
    s.set_write_timeout(o_.readTimeoutSeconds, 0);
    s.set_keep_alive_timeout(o_.readTimeoutSeconds);
    s.set_keep_alive_max_count(1000);
    // Replies are small and go out in one piece: no waiting for the client's acknowledgement.
    s.set_tcp_nodelay(true);
    s.Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        auto start = std::chrono::steady_clock::now();
        ApiReply r = api_.handle(req.path.substr(1), req.body);
        res.status = r.status;
        for (auto& [k, v] : r.headers) res.set_header(k, v);
        res.set_content(r.body, "application/json");
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        engine::log::info("game server: POST " + shown(req.path) + " " + std::to_string(r.status) + " " + std::to_string(us) + " us");
    });
    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // Statuses httplib sets itself (a body too large, a bad request line) and GETs.
        if (!res.body.empty()) return;
        std::string why = res.status == 413 ? "the body is too large" : res.status == 404 ? "no such operation" : "bad request";
        res.set_content(failBody(why), "application/json");
        engine::log::warning("game server: " + shown(req.method) + " " + shown(req.path) + " " + std::to_string(res.status) + " " + why);
    });
    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(failBody("the server could not do it; try again later"), "application/json");
        engine::log::error("game server: " + shown(req.path) + " failed");
    });
}

GameHttpServer::~GameHttpServer() { stop(); }

int GameHttpServer::bind() {
    if (o_.port == 0) return http_->bind_to_any_port(o_.bind.c_str());
    return http_->bind_to_port(o_.bind.c_str(), o_.port) ? o_.port : -1;
}

void GameHttpServer::serve() { http_->listen_after_bind(); }

void GameHttpServer::stop() {
    if (http_) http_->stop();
}

}  // namespace gameserver
