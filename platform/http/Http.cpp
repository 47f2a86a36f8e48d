/*
 * Turns a request into a transfer, runs it with libcurl on a background thread and queues the
 * reply for the main thread. Http::send fills in defaults and checks the address; a refused
 * request skips the thread but still comes back through finish. An accepted one waits in incoming_
 * until run picks it up, attaches it to the multi handle and, when it is done, retries it or
 * passes it to finish. One mutex guards the incoming queue and the two counters that settle waits
 * on. After a stop, the next accepted request starts the thread again.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int DefaultTimeoutMs = 15000;
constexpr long long DefaultMaxBytes = 4ll << 20;

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// One request on its way, kept across retries. libcurl holds raw pointers to it and to its body,
// so it must stay at one heap address while attached; moving the unique_ptr between queues does
// not move the object.
struct Transfer {
    HttpRequest request;
    Http::Done done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    size_t cap = 0;
    bool tooLarge = false;
    int attemptsLeft = 0;
    SteadyClock::time_point deadline;
};

size_t onBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * n;
    // A reply of exactly cap bytes passes. With a cap of 10 and 8 bytes held, a chunk of 2 is
    // taken and a chunk of 3 is refused.
    if (t->response.body.size() + len > t->cap) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, len);
    return len;
}

size_t onHeader(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string line(data, size * n);
    // The status line and the blank closing line normally have no colon and are skipped.
    // "Content-Type: text/html" followed by a line end is stored as "content-type" with the value
    // "text/html".
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
        value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
        t->response.headers.try_emplace(name, value);
    }
    return size * n;
}

// Covers failures to connect, send or receive. A time-out or an oversized reply ends the transfer
// at once, and an HTTP error status such as 500 arrives as CURLE_OK, so it is not retried either.
bool retryable(CURLcode c) {
    return c == CURLE_COULDNT_CONNECT || c == CURLE_COULDNT_RESOLVE_HOST || c == CURLE_SEND_ERROR ||
           c == CURLE_RECV_ERROR || c == CURLE_GOT_NOTHING;
}

class Worker {
public:
    // A std::thread destroyed while still joinable ends the program, so the thread is joined
    // first.
    ~Worker() { stop(); }

    void submit(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            // Started under the lock, so two first requests cannot both create a thread.
            if (!thread_.joinable()) start();
            incoming_.push_back(std::move(t));
            ++inFlight_;
        }
        if (multi_) curl_multi_wakeup(multi_);
    }

    // Counts the transfer as in flight because finish takes one off. The lock is released before
    // that call, since finish locks the same non-recursive mutex.
    void submitRefused(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            ++inFlight_;
        }
        finish(std::move(t));
    }

    int inFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_ + queued_;
    }

    bool settle() {
        std::unique_lock lock(mutex_);
        if (inFlight_ == 0 && queued_ == 0) return false;
        // Nothing is cut short here: every transfer ends by its own time-out, which the worker enforces.
        auto limit = SteadyClock::now() + std::chrono::milliseconds(latestTimeoutMs_ + 1000);
        // Also returns at once when a reply is already queued. With the default 15000 ms the wait
        // ends after 16 s at the latest, and the result is true even then.
        cv_.wait_until(lock, limit, [&] { return queued_ > 0 || inFlight_ == 0; });
        return true;
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
        }
        if (multi_) curl_multi_wakeup(multi_);
        // Joined without the lock: run needs the mutex to see stopping_, so holding it here would
        // deadlock.
        thread_.join();
        std::lock_guard lock(mutex_);
        // Cleared so that a later submit can start a new thread that does not quit on its first
        // round.
        stopping_ = false;
        incoming_.clear();
        inFlight_ = 0;
        queued_ = 0;
    }

    // A finished transfer goes to the main thread; settle wakes once it is queued there. Counting and
    // queueing happen under one lock, so a woken settle always finds the reply in the queue.
    void finish(std::unique_ptr<Transfer> t) {
        // Shared because a lambda that captures a unique_ptr cannot be copied, as a std::function
        // requires.
        auto shared = std::shared_ptr<Transfer>(std::move(t));
        std::lock_guard lock(mutex_);
        --inFlight_;
        ++queued_;
        // The post must queue the closure, not run it on the spot: the closure locks the mutex
        // that is held here.
        Engine::postToMainThread([shared] {
            {
                std::lock_guard inner(worker().mutex_);
                // A closure posted before stop can run after stop has zeroed the counter; the
                // check keeps it from going below zero.
                if (worker().queued_ > 0) --worker().queued_;
            }
            // Called with the lock released, so the callback may itself send another request.
            if (shared->done) shared->done(shared->response);
        });
        cv_.notify_all();
    }

    // Keeps the longest time-out seen so far; it never shrinks, so one long request lengthens the
    // limit in settle from then on.
    void noteTimeout(int ms) {
        std::lock_guard lock(mutex_);
        latestTimeoutMs_ = std::max(latestTimeoutMs_, ms);
    }

    static Worker& worker() {
        static Worker w;
        return w;
    }

private:
    void start() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    // Builds a fresh easy handle for each attempt and clears what the last attempt left in the
    // response, so partial data does not mix with the new reply.
    void attach(Transfer* t) {
        t->response = HttpResponse{};
        t->tooLarge = false;
        CURL* e = curl_easy_init();
        t->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        // Keeps libcurl from using signals, which do not mix well with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A redirect therefore reaches the caller as an ordinary reply with its 3xx status.
        // Following it would lead to an address that refusal has not checked.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->request.timeoutMs));
        // Lets libcurl give up early when the server announces a larger size; onBody counts the
        // bytes when no size is announced.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t);
        if (t->headerList) curl_slist_free_all(t->headerList);
        t->headerList = nullptr;
        if (t->request.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // libcurl does not copy this buffer, so the body must stay unchanged until detach. The
            // explicit size lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
            t->headerList = curl_slist_append(t->headerList, ("Content-Type: " + t->request.contentType).c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (auto& [k, v] : t->request.headers) t->headerList = curl_slist_append(t->headerList, (k + ": " + v).c_str());
        // An empty value removes the Expect header that libcurl may add to larger posts, which
        // would make it wait for a 100 reply before sending the body.
        t->headerList = curl_slist_append(t->headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
        curl_multi_add_handle(multi_, e);
    }

    // The handle leaves the multi handle before it is freed, and the header list goes last because
    // the easy handle refers to it until then.
    void detach(Transfer* t) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        if (t->headerList) curl_slist_free_all(t->headerList);
        t->headerList = nullptr;
    }

    void run() {
        std::vector<std::unique_ptr<Transfer>> running;
        while (true) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // Swapping keeps the lock short; the handles are set up after it is released.
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) {
                attach(t.get());
                running.push_back(std::move(t));
            }
            int still = 0;
            curl_multi_perform(multi_, &still);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                // Copied before detach, because removing the handle invalidates the message m
                // points to.
                CURLcode code = m->data.result;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->response.status);
                detach(t);
                if (code != CURLE_OK && retryable(code) && t->attemptsLeft > 0 && SteadyClock::now() < t->deadline) {
                    --t->attemptsLeft;
                    attach(t);
                    continue;
                }
                if (code != CURLE_OK) {
                    t->response.networkError = true;
                    // The size limit shows up in two ways: onBody stops the transfer and sets
                    // tooLarge, or libcurl itself reports the size as exceeded.
                    t->response.error = t->tooLarge || code == CURLE_FILESIZE_EXCEEDED
                                            ? "reply larger than " + std::to_string(t->cap) + " bytes"
                                            : curl_easy_strerror(code);
                    // Drops a partial body; a status and headers that had already arrived stay in
                    // the response.
                    t->response.body.clear();
                }
                auto it = std::find_if(running.begin(), running.end(), [t](auto& p) { return p.get() == t; });
                auto owned = std::move(*it);
                running.erase(it);
                finish(std::move(owned));
            }
            // Sleeps until there is socket activity, a wakeup from submit or stop, or 100 ms have
            // passed.
            curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
        // Easy handles must be detached before the multi handle is cleaned up. These transfers are
        // freed without their callbacks being called.
        for (auto& t : running) detach(t.get());
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        curl_global_cleanup();
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::thread thread_;
    // Atomic because submit and stop read it outside the lock while the worker sets it to null as
    // it ends.
    std::atomic<CURLM*> multi_{nullptr};
    bool stopping_ = false;
    int inFlight_ = 0;  // submitted, reply not yet queued for the main thread
    int queued_ = 0;    // reply queued, not yet handed over
    int latestTimeoutMs_ = DefaultTimeoutMs;
};

bool isLoopback(const std::string& host) { return host == "127.0.0.1" || host == "[::1]" || host == "localhost"; }

}  // namespace

std::string HttpResponse::header(const std::string& name) const {
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

std::string Http::refusal(const std::string& url) {
    std::string scheme;
    if (url.rfind("https://", 0) == 0) scheme = "https";
    else if (url.rfind("http://", 0) == 0) scheme = "http";
    else return "not an http or https address";
    std::string rest = url.substr(scheme.size() + 3);
    // The host part ends at the first slash, question mark or hash, so an @ later in the path is
    // not taken for credentials.
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string::npos) return "credentials in the address";
    if (host.empty()) return "no host";
    // Cuts off the port: "localhost:8080" gives "localhost", and "[::1]:8080" gives "[::1]", whose
    // own colons must not be split on.
    std::string name = host[0] == '[' ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
    name = lower(name);
    // Reserved names never resolve; refusing them here keeps the shipped dummy addresses off the network.
    if (name.ends_with(".invalid") || name == "invalid") return "reserved host name";
    if (scheme == "http" && !(isLoopback(name) && Settings::getBool("http.allowInsecureLoopback", false)))
        return "plain http is only allowed to a loopback test server";
    return "";
}

void Http::send(HttpRequest request, Done done) {
    auto t = std::make_unique<Transfer>();
    // At least 1, because libcurl takes a time-out of 0 as no time-out at all.
    if (request.timeoutMs <= 0) request.timeoutMs = std::max(1, Settings::getInt("http.timeoutMs", DefaultTimeoutMs));
    double capSetting = Settings::getDouble("http.maxResponseBytes", static_cast<double>(DefaultMaxBytes));
    t->cap = request.maxBytes > 0 ? request.maxBytes : static_cast<size_t>(std::max(1.0, capSetting));
    // Asking for 5 retries gives 3, and a negative number gives none.
    t->attemptsLeft = std::clamp(request.retries, 0, HttpRequest::MaxRetries);
    t->deadline = SteadyClock::now() + std::chrono::milliseconds(request.timeoutMs);
    t->done = std::move(done);
    // Checked before the request is moved into the transfer, which leaves its strings unspecified.
    std::string why = refusal(request.url);
    t->request = std::move(request);
    auto& w = Worker::worker();
    w.noteTimeout(t->request.timeoutMs);
    if (!why.empty()) {
        // Refused before any transfer: still answered through the queue, like every other failure.
        t->response.networkError = true;
        t->response.error = why;
        w.submitRefused(std::move(t));
        return;
    }
    w.submit(std::move(t));
}

int Http::inFlight() { return Worker::worker().inFlight(); }
bool Http::settle() { return Worker::worker().settle(); }
void Http::shutdown() { Worker::worker().stop(); }

}  // namespace engine
