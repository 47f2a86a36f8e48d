#pragma once
// The fake analytics server of the end-to-end runs: checks every request (a JSON POST, the app id
// 8 and the test secret, numeric analytics ids, the game-server id the fake game server handed
// out, never the session id it gave), journals it, and answers each path from its script. State
// lives as long as the object.
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedServer.h"

// A scripted answer: status, body, the session header (none when empty) and a delay before it.
// drop: the connection closes with no reply.
struct FakeAnalyticsAnswer {
    int status = 200;
    std::string body = R"({"Result":"OK"})";
    std::string session;
    int delayMs = 0;
    bool drop = false;
};

class FakeAnalyticsServer : public ScriptedServer<FakeAnalyticsAnswer> {
public:
    static constexpr const char* Dir = "com/tarvo/analyticsnew/client/profile/";
    static inline const std::string Create = std::string(Dir) + "CreateProfileAnalytics.php";
    static inline const std::string Update = std::string(Dir) + "UpdateOrGetAnalytics.php";
    static inline const std::string Close = std::string(Dir) + "CloseSession.php";
    static inline const std::string Fire = std::string(Dir) + "FireEvent.php";

    using Answer = FakeAnalyticsAnswer;

    int profileId = 77;                  // what a create hands out
    std::string session = "s1-7f3a9c";   // the PHPSESSID of every reply
    // The game-server ids "gameAliveUserId" may carry (the fake game server's handed-out ids).
    std::function<bool(const std::string&)> knownGameUser = [](const std::string&) { return true; };

    explicit FakeAnalyticsServer(std::string secretKey) : ScriptedServer(std::move(secretKey)) {
        route(Create, [this](int, const nlohmann::ordered_json&) {
            return Answer{200, nlohmann::json{{"Result", "OK"}, {"userId", profileId}}.dump(), session};
        });
        for (const auto* p : {&Update, &Close, &Fire})
            route(*p, [this](int, const nlohmann::ordered_json&) { return Answer{200, R"({"Result":"OK"})", session}; });
    }
    ~FakeAnalyticsServer() override { http.stop(); }

    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (auto& e : journal()) out.push_back(e.path.substr(std::string(Dir).size()));
        return out;
    }

private:
    // The checks every request must pass; the first failure, or none.
    std::optional<std::string> check(const std::string& path, const httplib::Request& req, const nlohmann::ordered_json& b) {
        if (req.get_header_value("Content-Type") != "application/json" || !b.is_object()) return "not a JSON body";
        if (!b.contains("appId") || !b["appId"].is_number_integer() || b["appId"] != 8) return "appId is not 8";
        if (b.value("secretKey", "") != secret) return "not the analytics secret";
        if (path != Create && (!b.contains("userId") || !b["userId"].is_number_integer())) return "userId is not a number";
        if (path != Close) {
            if (!b.contains("gameAliveUserId") || !b["gameAliveUserId"].is_string()) return "gameAliveUserId is not a text";
            if (!knownGameUser(b["gameAliveUserId"].get<std::string>())) return "gameAliveUserId is not the game-server id";
        }
        if (req.body.find(session) != std::string::npos) return "the session id came back";
        for (const auto& [k, v] : req.headers)
            if (v.find(session) != std::string::npos) return "the session id came back in " + k;
        return std::nullopt;
    }

    void handle(const httplib::Request& req, httplib::Response& res) override {
        const std::string path = req.path.substr(1);
        auto body = nlohmann::ordered_json::parse(req.body, nullptr, false);
        const int n = arrive(path, req.body);
        if (auto bad = check(path, req, body)) violation(path + ": " + *bad + ": " + req.body.substr(0, 120));
        std::optional<Answer> a = answer(path, n, body);
        if (!a) {
            res.status = 404;
            return;
        }
        if (a->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a->delayMs));
        if (a->drop) {
            res.status = 500;  // cpp-httplib cannot close without a reply; an empty 500 stands for it
            return;
        }
        res.status = a->status;
        if (!a->session.empty()) res.set_header("PHPSESSID", a->session);
        res.set_content(a->body, "application/json");
    }
};
