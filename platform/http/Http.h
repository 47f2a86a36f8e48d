#pragma once
// HTTP client for the game's servers: libcurl on one worker thread, each reply handed back through
// the main-thread queue. TLS is always verified, redirects are never followed, replies are capped
// in size, every transfer has a time-out. Plain http is only for loopback test servers, and only
// when the settings allow it.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "POST";  // "POST" or "GET"
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    int timeoutMs = 0;        // 0: the setting http.timeoutMs (15 s)
    size_t maxBytes = 0;      // 0: the setting http.maxResponseBytes
    int priority = 0;         // a hint only: the worker runs every transfer side by side
    int retries = 0;          // extra attempts after a failed connection, at most MaxRetries
    static constexpr int MaxRetries = 3;
};

struct HttpResponse {
    bool networkError = false;  // no reply: refused, unreachable, timed out, too large, not allowed
    std::string error;          // why, for the log
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case; the first value of each name
    std::string header(const std::string& name) const;
};

class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;

    // Starts the transfer and returns at once; done runs later on the main thread, exactly once.
    static void send(HttpRequest request, Done done);
    // Transfers started and not yet handed to the main thread.
    static int inFlight();
    // Headless determinism: while a transfer is under way, wait in real time until its reply is
    // queued (or its time-out has passed) before the game clock moves on. False when nothing was in flight.
    static bool settle();
    // Why a URL may not be used (not http(s), plain http to a non-loopback host, a reserved host);
    // empty when it may.
    static std::string refusal(const std::string& url);
    // Stops the worker; transfers still running are dropped.
    static void shutdown();
};

}  // namespace engine
