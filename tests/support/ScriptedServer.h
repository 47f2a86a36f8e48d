#pragma once
// What the fake servers of the end-to-end runs share: a loopback HTTP server that journals every
// POST (arrival order, path, raw body, arrival time), keeps the violations its checks find, and
// answers each path from a script indexed by request number, an override in front of the default.
// Answer: the server's own scripted reply.
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"

template <class Answer>
class ScriptedServer {
public:
    struct Entry {
        int order;
        std::string path;
        std::string body;
        std::chrono::steady_clock::time_point at;  // arrival
    };
    using Script = std::function<std::optional<Answer>(int requestNumber, const nlohmann::ordered_json& body)>;

    std::string secret;
    LoopbackServer http;

    // The default answer of a path; an override by request number goes in front of it.
    void route(const std::string& path, Script s) { defaults_[path] = std::move(s); }
    void override(const std::string& path, Script s) { overrides_[path] = std::move(s); }

    int start() {
        http.server.Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
        http.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            if (get(req, res)) return;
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

protected:
    explicit ScriptedServer(std::string secretKey) : secret(std::move(secretKey)) {}
    // A server stops serving (http.stop()) in its own destructor: no request may reach it half gone.
    virtual ~ScriptedServer() = default;

    virtual void handle(const httplib::Request& req, httplib::Response& res) = 0;
    // A GET the server serves; false: it is a violation.
    virtual bool get(const httplib::Request&, httplib::Response&) { return false; }

    void violation(const std::string& what) {
        std::lock_guard l(m_);
        violations_.push_back(what);
    }
    // Journals a request; its number among the requests of its path.
    int arrive(const std::string& path, const std::string& body) {
        std::lock_guard l(m_);
        journal_.push_back({static_cast<int>(journal_.size()) + 1, path, body, std::chrono::steady_clock::now()});
        return ++counts_[path];
    }
    // The scripted answer of a path's request n; none (and a violation) for a path without a script.
    std::optional<Answer> answer(const std::string& path, int n, const nlohmann::ordered_json& body) {
        if (auto it = overrides_.find(path); it != overrides_.end())
            if (auto a = it->second(n, body)) return a;
        auto it = defaults_.find(path);
        if (it == defaults_.end()) {
            violation("unknown path " + path);
            return std::nullopt;
        }
        return it->second(n, body);
    }

    std::mutex m_;

private:
    std::map<std::string, Script> defaults_, overrides_;
    std::map<std::string, int> counts_;
    std::vector<Entry> journal_;
    std::vector<std::string> violations_;
};
