#pragma once
// The cloud save and the account merge after a Google sign-in: each step is started by the reply
// of the one before (7 -> 9 -> 5, or 9 -> 10 -> 6 and 7). The local identity changes only once an
// adopted profile's saved game has been fetched, read and applied.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class HttpRequestHandler;
enum class HTTP_STATE : int;

class CloudSaveChain {
public:
    struct Adoption {
        std::string userId;
        int xpLevel = 0, xpCount = 0, offlineLevelCount = 0;
    };
    // Server profile (SL, SC, SO) against the local game (L, C, M), compared in that order.
    static bool ShouldAdopt(int L, int C, int M, int SL, int SC, int SO);

    // An identity update sent before the welcome gave a user id would go out as "-1": it is held.
    static bool HoldIdentityUpdate();
    static bool IdentityUpdateHeld() { return heldIdentity_; }
    static void WelcomeApplied();

    static void OnSuccess(HttpRequestHandler& client, HTTP_STATE state, const nlohmann::json& reply);
    static void OnRefused(HttpRequestHandler& client, HTTP_STATE state, const nlohmann::json& reply);
    // The fetch's reply has been handled, or it failed: nothing is adopted any more.
    static void FetchEnded() { pending_.reset(); }

    // The profile being adopted while its saved game is fetched.
    static const std::optional<Adoption>& Pending() { return pending_; }
    // The login screen completes the sign-in through this (it is not in this folder).
    static std::function<void()> CompleteLogin;
    static void Reset();

private:
    static void ApplyFetched(const nlohmann::json& reply);
    static inline bool heldIdentity_ = false;
    static inline std::optional<Adoption> pending_;
};
