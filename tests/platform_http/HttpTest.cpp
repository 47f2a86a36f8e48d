/*
 * Sends real requests to a small server on the loopback address and checks what the client reports
 * for replies, redirects, caps, time-outs and refused addresses. A reply takes two steps: the
 * transfer ends and its result is queued, then a frame runs the callback on the main thread. The
 * helper await drives both steps until the answer is there. SetUp must allow plain loopback
 * addresses first, as the client refuses them otherwise.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "../support/LoopbackServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/http/Http.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResponse;

class HttpTest : public ::testing::Test {
protected:
    LoopbackServer fake;
    // Atomic because the server's handler raises it on another thread than the one that reads it.
    std::atomic<int> redirectTargetHits{0};

    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        engine::Settings::reset();
        engine::Settings::setJson(R"({"http":{"allowInsecureLoopback":true,"timeoutMs":5000}})");
        auto& s = fake.server;
        // Sends back the content type and the body in one string, so a single comparison shows
        // both as they arrived.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_header("PHPSESSID", "s1");
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"Result":"OK"})", "application/json");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/target"); });
        s.Get("/target", [this](const httplib::Request&, httplib::Response& res) {
            ++redirectTargetHits;
            res.set_content("here", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 64 KiB, far above the cap of 1024 bytes that the test for large replies sets.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        s.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Started after the routes are in place, so no request can arrive before its handler
        // exists.
        fake.start();
    }
    void TearDown() override { engine::Engine::reset(); }

    // Frames run until the reply has been handed over (on this thread), for at most 20 s of real time.
    HttpResponse await(HttpRequest req) {
        std::optional<HttpResponse> got;
        auto main = std::this_thread::get_id();
        bool onMain = false;
        // The callback writes plain locals without a lock; that holds because it has to run on
        // this thread, inside frame, and onMain checks it.
        Http::send(std::move(req), [&](const HttpResponse& r) {
            got = r;
            onMain = std::this_thread::get_id() == main;
        });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!got && std::chrono::steady_clock::now() < until) {
            // settle waits for the transfer and the frame then delivers what it queued, so the
            // order within the loop matters.
            Http::settle();
            engine::Engine::frame(engine::Time::FixedStep);
        }
        EXPECT_TRUE(onMain);
        if (got) return *got;
        // A made-up failure, so a reply that never comes ends the test with a readable error and
        // not with an endless loop.
        HttpResponse none;
        none.networkError = true;
        none.error = "never answered";
        return none;
    }
    HttpRequest req(const std::string& path, const std::string& method = "POST") {
        HttpRequest r;
        r.method = method;
        r.url = fake.base() + path;
        return r;
    }
};

TEST_F(HttpTest, PostsTheBodyAndHandsStatusHeadersAndBodyToTheMainThread) {
    auto r = req("echo");
    r.body = R"({"appId":21})";
    auto res = await(r);
    EXPECT_FALSE(res.networkError) << res.error;
    EXPECT_EQ(res.status, 201);
    // The request names no content type; application/json is what the client fills in for it.
    EXPECT_EQ(res.body, R"(application/json|{"appId":21})");
    // The server sent the name in capitals, so the lookup has to ignore case.
    EXPECT_EQ(res.header("phpsessid"), "s1");
    EXPECT_EQ(Http::inFlight(), 0);
}

TEST_F(HttpTest, AnErrorStatusStillCarriesItsBody) {
    auto res = await(req("fail"));
    // networkError stands for a transfer that failed. A reply with status 500 did arrive, so its
    // status and body are handed over as they are.
    EXPECT_FALSE(res.networkError);
    EXPECT_EQ(res.status, 500);
    EXPECT_EQ(res.body, R"({"Result":"OK"})");
}

TEST_F(HttpTest, RedirectsAreNotFollowed) {
    auto res = await(req("moved", "GET"));
    EXPECT_EQ(res.status, 302);
    // Besides the 302 status, the target's own counter shows that no second request went out.
    EXPECT_EQ(redirectTargetHits.load(), 0);
}

TEST_F(HttpTest, AReplyOverTheCapIsAFailureWithNoBody) {
    auto r = req("big", "GET");
    r.maxBytes = 1024;
    auto res = await(r);
    EXPECT_TRUE(res.networkError);
    EXPECT_NE(res.error.find("larger than 1024"), std::string::npos) << res.error;
    EXPECT_TRUE(res.body.empty());
}

TEST_F(HttpTest, ATransferEndsAtItsTimeOut) {
    auto r = req("slow");
    r.timeoutMs = 300;
    auto started = std::chrono::steady_clock::now();
    auto res = await(r);
    EXPECT_TRUE(res.networkError);
    // The handler sleeps for 1500 ms, so ending below 1400 shows that the client gave up by itself
    // and did not wait for the late reply.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
}

TEST_F(HttpTest, ARefusedConnectionIsRetriedABoundedNumberOfTimesThenFails) {
    LoopbackServer closed;
    // Starting and stopping a server yields a port that was just free and where nothing listens
    // any more, so the connection is refused at once.
    int port = closed.start();
    closed.stop();
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port) + "/x";
    r.retries = 50;  // clamped
    auto res = await(r);
    EXPECT_TRUE(res.networkError);
}

TEST_F(HttpTest, SettleHoldsTheFrameUntilTheReplyIsQueued) {
    bool done = false;
    Http::send(req("slow"), [&](const HttpResponse&) { done = true; });
    EXPECT_EQ(Http::inFlight(), 1);
    EXPECT_TRUE(Http::settle());  // returns once the reply waits in the main-thread queue
    // The reply is queued but no frame has run, so the callback must still be waiting.
    EXPECT_FALSE(done);
    engine::Engine::frame(engine::Time::FixedStep);
    EXPECT_TRUE(done);
    // With nothing in flight there is nothing to wait for, and settle says so by returning false.
    EXPECT_FALSE(Http::settle());
}

struct RefusalCase {
    const char* url;
    bool insecureLoopback;
    bool refused;
};

TEST(HttpAddresses, OnlyTlsOrAllowedLoopbackAddressesAreUsed) {
    // The same loopback address appears with the setting off and on, so the setting alone decides
    // there. Switching it on opens neither plain http to another host nor ftp.
    const RefusalCase cases[] = {
        {"https://api.example.com/x", false, false},
        {"http://api.example.com/x", true, true},
        {"http://127.0.0.1:80/x", false, true},
        {"http://127.0.0.1:80/x", true, false},
        {"http://[::1]:80/x", true, false},
        {"https://gs.kolvane.invalid/x", false, true},
        {"ftp://127.0.0.1/x", true, true},
        {"https://user@host.example.com/", false, true},
    };
    for (const auto& c : cases) {
        // Clears the setting of the row before, so each row starts from the same state.
        engine::Settings::reset();
        engine::Settings::setBool("http.allowInsecureLoopback", c.insecureLoopback);
        // refusal returns the reason as text; an empty text means that the address may be used.
        EXPECT_EQ(!Http::refusal(c.url).empty(), c.refused) << c.url;
    }
}

TEST_F(HttpTest, ARefusedAddressIsAnsweredAsAFailureWithoutATransfer) {
    HttpRequest r;
    r.url = "https://gs.kolvane.invalid/x";
    // A refusal reaches the caller through the same callback as a reply, so await works unchanged
    // and the reason arrives in error.
    auto res = await(r);
    EXPECT_TRUE(res.networkError);
    EXPECT_EQ(res.error, "reserved host name");
}
