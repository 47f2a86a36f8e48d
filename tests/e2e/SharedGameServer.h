#pragma once
// One fake game server per test process for runs that do not bring their own, so the game's
// start-up talks to loopback instead of waiting on hosts that cannot resolve.
#include <nlohmann/json.hpp>

#include <string>

#include "../support/FakeGameServer.h"

struct SharedGameServer {
    static constexpr const char* Secret = "secret_e2e0e2e0e2e0e";

    static FakeGameServer& instance() {
        static FakeGameServer fake{Secret};
        static const bool started = [] {
            // Matchmaking times come from the runs (their server config), not from the fake's defaults.
            for (const char* k : {"OPPONENT_SEARCHING_TIME", "OPPONENT_BOAT_TIME_MIN", "OPPONENT_BOAT_TIME_MAX"})
                fake.config.erase(k);
            baseConfig() = fake.config;
            return fake.start() > 0;
        }();
        (void)started;
        return fake;
    }

    // The configuration the fake started with, which each run's own server config starts from.
    static nlohmann::json& baseConfig() {
        static nlohmann::json base;
        return base;
    }

    // Settings that point the game-server client at the shared fake, merged under the caller's.
    static nlohmann::json settings(nlohmann::json over = nlohmann::json::object()) {
        FakeGameServer& fake = instance();
        // The welcome's configuration replaces the run's own, so it carries the run's server config,
        // and no earlier run's.
        fake.config = baseConfig();
        if (over.contains("serverConfig")) fake.config.merge_patch(over["serverConfig"]);
        nlohmann::json s = clientSettings(fake.http.base(), Secret);
        s.merge_patch(over);
        return s;
    }

    // Settings that point the game-server client at a fake at base with its secret.
    static nlohmann::json clientSettings(const std::string& base, const std::string& secret) {
        return {{"http", {{"allowInsecureLoopback", true}, {"timeoutMs", 3000}}},
                {"services", {{"gameServer", {{"env", 1}, {"secretKey", secret}, {"baseUrl", {base, base}}}}}}};
    }
};
