#pragma once
// The one client of the game server. addHttpRequest builds an operation's body, posts it and hands
// the reply to that operation's handling on the main thread. Transfers run side by side; the only
// throttle is the 5-second gap between time requests (the country request, which leads to the
// welcome, is asked again on the same gap until it is answered).
// Face: the game data asks for the server time and the country and queues the cloud copy; the
// reply sets the server time back on the game data.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/http/Http.h"
#include "services/ServerSettings.h"

enum class HTTP_STATE : int {
    GET_TARVO_CURRENT_TIME = 0,
    FOURCE_UPDATE_VERSION = 1,
    FEEDBACK_API = 2,
    WELCOME_API = 3,
    GET_COUNTRY = 4,
    FETCH_DATA_API = 5,
    STORE_DATA_API = 6,
    UPDATE_PROFILE_GOOGLE_ID = 7,
    UPDATE_PROFILE_GAMEDATA = 8,
    GET_PROFILE_API = 9,
    DELETE_PROFILE_API = 10,
    DELETE_USER_DATA = 11,
    UPDATE_GOOGLE_DATA = 12,
};

enum class ENV_PLAY_VORLEN : int { SANDBOX = 0, PRODUCTION = 1 };

const char* HttpStateName(HTTP_STATE state);

class HttpRequestHandler : public engine::Component {
public:
    using OnFailed = std::function<void()>;
    using Transport = std::function<void(const engine::HttpRequest&, engine::Http::Done)>;

    ENV_PLAY_VORLEN env = ENV_PLAY_VORLEN::PRODUCTION;
    static HttpRequestHandler* Instance;
    static std::map<HTTP_STATE, std::string> SERVICE_MAP;
    static int FoundUserid;
    static bool WaitFor5Sec;
    static bool GameHasFocus;
    static int GlobalVersion;
    static bool isFirstTimeUser;
    // The device's reachability as the platform reports it; the desktop is taken as online.
    static bool DeviceOnline;
    // Where requests go: the HTTP layer, or a test's fake.
    static Transport transport;
    OnFailed actionsOnFailed, actionsOnSuccess;

    // Every request handed to the transport, in order (the debug console and tests read it).
    std::vector<HTTP_STATE> queued;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void update() override;
    ~HttpRequestHandler() override;

    void addHttpRequest(HTTP_STATE state);
    void GetServerTime();
    void GetServerTimeAtFocus();
    void GetCountry();

    // The body of an operation, members in the order the server expects.
    nlohmann::ordered_json BuildBody(HTTP_STATE state) const;
    std::string RequestUrl(HTTP_STATE state) const;
    // One reply (or failure) of an operation: the dispatch by code.
    void OnReply(HTTP_STATE state, const engine::HttpResponse& response);

    // Per-code handling.
    void tarvoApiResponce(const nlohmann::json& reply);
    void CountryResponce(const nlohmann::json& reply);
    void WelcomeResponce(const nlohmann::json& reply);

    // Tests: statics back to their start values.
    static void ResetStatics();
    static constexpr double RetryGapSeconds = 5.0;
    static constexpr size_t LoggedBodyBytes = 512;

private:
    void send(HTTP_STATE state, std::string body);
    void OnSuccess(HTTP_STATE state, const nlohmann::json& reply);
    void OnRefused(HTTP_STATE state, const nlohmann::json& reply);
    void SendCountry();
    void StoreFinished();

    ServerSettings server_;
    double timeAskedAt_ = -1e9;
    // The country request is asked again until a reply comes (else the run never gets the welcome).
    bool countryWanted_ = false;
    bool countryInFlight_ = false;
    double countryAskedAt_ = -1e9;
    // Cloud store: one in flight; a newer save waits and goes out with the newest text, and the
    // progress update follows its store.
    bool storeInFlight_ = false;
    bool storeAgain_ = false;
    bool updateAfterStore_ = false;
    // The feedback text of the last feedback request, confirmed by its OK.
    std::string feedbackSent_;
};
