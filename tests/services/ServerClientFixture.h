/*
 * Puts a game-server client into a clean world and gives tests the handles to play the server's
 * part. SetUp clears engine, settings, services and static state before it adds the client, so
 * nothing from an earlier test reaches it. A test then makes the client send, looks at the request
 * through sent() or path(), and replies with answerLast() or failLast(). frames() moves the engine
 * on, and the two JSON builders supply a config and the welcome reply that wraps it.
 */
#pragma once
// The game-server client on a live object, with the network held by the test: each request waits
// until the test answers it, so every reply order can be played.
#include "../core/SaveGameFixture.h"
#include "core/PlayerProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "services/AnalyticsData.h"
#include "services/CloudSaveChain.h"
#include "services/CustomAnalytics.h"

class ServerClientTest : public SaveGameTest {
public:
    static constexpr const char* Secret = "secret_0a1b2c3d4e5f6";

protected:
    HttpRequestHandler* client = nullptr;

    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::Settings::reset();
        engine::Settings::setJson(std::string(R"({"services":{"gameServer":{"env":1,"appId":21,"secretKey":")") + Secret +
                                  R"(","baseUrl":["http://127.0.0.1:1/sandbox/","http://127.0.0.1:1/"]}}})");
        engine::Services::reset();
        SaveGameTest::SetUp();
        PlayerProfile::instance.reset();
        HttpRequestHandler::ResetStatics();
        HttpRequestHandler::GameHasFocus = true;
        CloudSaveChain::Reset();
        CustomAnalytics::ResetStatics();
        AnalyticsData::Reset();
        OfflineLevels::ResetTrophyTables();
        client = engine::GameObject::create("HttpRequestHandler")->addComponent<HttpRequestHandler>();
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Services::reset();
        PlayerProfile::instance.reset();
        SaveGameTest::TearDown();
    }

    PlayerProfile& profile() { return *PlayerProfile::getInstance(); }
    const engine::HttpRequest& sent(size_t i) { return network.held.at(i).first; }
    size_t sentCount() const { return network.held.size(); }
    // The path after the base address.
    std::string path(size_t i) { return sent(i).url.substr(std::string("http://127.0.0.1:1/").size()); }
    // Needs at least one held request: with none, size() - 1 wraps round to the largest size_t.
    void answerLast(const std::string& body, long status = 200) { network.answer(network.held.size() - 1, body, status); }
    // Calls the newest request's callback directly with a network error, leaving status and body
    // at their defaults. Like answerLast(), it needs a held request.
    void failLast() {
        engine::HttpResponse r;
        r.networkError = true;
        r.error = "timed out";
        network.held.back().second(r);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }

    // Each trophy count list is one longer than its slab list: three win counts for two slabs, two
    // loss counts for one.
    static std::string fullConfig() {
        return R"({"version":2,"cupsGapHardCapWaitTime":4,"cupsGapAllowed":[1,2,3,4],"cupsSlabs":[5,6,7,8],
            "trophyWinSlab":[{"from":0,"to":99},{"from":100,"to":999}],"trophyWinCount":[10,20,5],
            "trophyLooseSlab":[{"from":0,"to":499}],"trophyLooseCount":[-3,-9],
            "ANALYTICS_ENABLE":false,"ADS_ENABLE":true,"OPPONENT_SEARCHING_TIME":30,
            "OPPONENT_BOAT_TIME_MIN":11,"OPPONENT_BOAT_TIME_MAX":13})";
    }
    // Both arguments are pasted in as raw JSON, so a string must bring its own quotes: the default
    // gives "userId":"77", while passing 77 would give a number and null a JSON null.
    static std::string welcome(const std::string& cfg, const std::string& userId = R"("77")") {
        return R"({"Result":"OK","GlobalVersion":3,"Data":{"Config":{"Data":)" + cfg +
               R"(},"Profile":{"Data":{"userId":)" + userId + R"(,"fb_id":null,"g_id":null}}}})";
    }
};
