#pragma once
// The fake game server of the end-to-end runs: checks every request's head, journals it (arrival
// order, path, raw body), and answers each route from a script indexed by request number with a
// default behind it. State lives as long as the object, so two game runs meet the same server.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"

class FakeGameServer {
public:
    struct Entry {
        int order;
        std::string path;
        std::string body;
    };
    // A scripted answer: status and body (an empty body with status 500 stands for a dropped reply).
    struct Answer {
        int status = 200;
        std::string body;
    };
    using Script = std::function<std::optional<Answer>(int requestNumber, const nlohmann::ordered_json& body)>;

    std::string secret;
    LoopbackServer http;
    nlohmann::json config;  // the welcome's configuration
    int64_t clockMs = 1772366400000LL;  // 2026-03-01T12:00:00Z

    explicit FakeGameServer(std::string secretKey) : secret(std::move(secretKey)) {
        config = nlohmann::json::parse(R"({"version":1,"cupsGapHardCapWaitTime":3,"cupsGapAllowed":[300,500,1500,3500],
            "cupsSlabs":[300,500,1000,1500],"trophyWinSlab":[{"from":0,"to":899}],"trophyWinCount":[30,26],
            "trophyLooseSlab":[{"from":0,"to":299}],"trophyLooseCount":[-7,-32],"ANALYTICS_ENABLE":false,
            "ADS_ENABLE":true,"OPPONENT_SEARCHING_TIME":40,"OPPONENT_BOAT_TIME_MIN":17,"OPPONENT_BOAT_TIME_MAX":23})");
        route("util/GetCountry.php", [this](int, const nlohmann::ordered_json&) {
            return Answer{200, nlohmann::json{{"Time", clockMs}, {"Country", "IN"}}.dump()};
        });
        route("com/tarvo/api/client/profile/WelcomeAPI.php", [this](int, const nlohmann::ordered_json& b) {
            std::string id = b.value("userId", std::string("-1"));
            if (id == "-1") id = std::to_string(nextUser_++);
            nlohmann::json reply = {{"Result", "OK"}, {"GlobalVersion", 1},
                                    {"Data", {{"Config", {{"Data", config}}}, {"Profile", {{"Data", {{"userId", id}, {"fb_id", nullptr}, {"g_id", nullptr}}}}}}}};
            return Answer{200, reply.dump()};
        });
        for (const char* p : {"util/FeedBackAPI.php", "com/tarvo/api/client/storage/StoreData.php",
                              "com/tarvo/api/client/profile/UpdateProfile.php", "com/tarvo/api/client/profile/DeleteProfile.php"})
            route(p, [](int, const nlohmann::ordered_json&) { return Answer{200, R"({"Result":"OK"})"}; });
    }

    // The default answer of a path; an override by request number goes in front of it.
    void route(const std::string& path, Script s) { defaults_[path] = std::move(s); }
    void override(const std::string& path, Script s) { overrides_[path] = std::move(s); }

    int start() {
        http.server.Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
        http.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            violation("GET " + req.path);
            res.status = 404;
        });
        return http.start();
    }

    std::vector<Entry> journal() {
        std::lock_guard l(m_);
        return journal_;
    }
    std::vector<std::string> violations() {
        std::lock_guard l(m_);
        return violations_;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (auto& e : journal()) out.push_back(e.path);
        return out;
    }

private:
    void violation(const std::string& what) {
        std::lock_guard l(m_);
        violations_.push_back(what);
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        std::string path = req.path.substr(1);
        auto body = nlohmann::ordered_json::parse(req.body, nullptr, false);
        int n;
        {
            std::lock_guard l(m_);
            n = ++counts_[path];
            journal_.push_back({static_cast<int>(journal_.size()) + 1, path, req.body});
        }
        bool headOk = body.is_object() && body.size() >= 2 && body.begin().key() == "appId" &&
                      body["appId"].is_number_integer() && body["appId"] == 21 && std::next(body.begin()).key() == "secretKey" &&
                      body["secretKey"] == secret && req.get_header_value("Content-Type") == "application/json";
        if (!headOk) {
            violation("bad head on " + path + ": " + req.body.substr(0, 80));
            res.set_content(R"({"Result":"Fail","Error":"auth"})", "application/json");
            return;
        }
        Script* s = nullptr;
        if (auto it = overrides_.find(path); it != overrides_.end()) s = &it->second;
        std::optional<Answer> a = s ? (*s)(n, body) : std::nullopt;
        if (!a) {
            auto it = defaults_.find(path);
            if (it == defaults_.end()) {
                violation("unknown path " + path);
                res.status = 404;
                return;
            }
            a = it->second(n, body);
        }
        res.status = a->status;
        res.set_content(a->body, "application/json");
    }

    std::mutex m_;
    std::map<std::string, Script> defaults_, overrides_;
    std::map<std::string, int> counts_;
    std::vector<Entry> journal_;
    std::vector<std::string> violations_;
    int nextUser_ = 1001;
};
