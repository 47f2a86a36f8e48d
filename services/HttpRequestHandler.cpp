/*
 * Carries each game-server operation from request to reply. addHttpRequest decides whether an
 * operation may go now, takes its body from BuildBody and gives it to send, which posts it through
 * the replaceable transport; the reply comes back to OnReply, which routes it by operation code.
 * update drives the repeats: the time request while no server time is set, and the country request
 * until it is answered. A country reply leads to the welcome request. Stores are kept one at a
 * time by three flags that StoreFinished resets. The client registered in Instance does this work,
 * and a second one in the scene leaves that registration alone.
 */
#include "services/HttpRequestHandler.h"

#include "core/GloalConstants.h"
#include "core/PlayerProfileManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/CloudSaveChain.h"
#include "services/ServerLog.h"

KR_COMPONENT(HttpRequestHandler);

using nlohmann::json;

HttpRequestHandler* HttpRequestHandler::Instance = nullptr;
std::map<HTTP_STATE, std::string> HttpRequestHandler::SERVICE_MAP;
int HttpRequestHandler::FoundUserid = -1;
bool HttpRequestHandler::WaitFor5Sec = false;
bool HttpRequestHandler::GameHasFocus = false;
int HttpRequestHandler::GlobalVersion = 0;
bool HttpRequestHandler::isFirstTimeUser = false;
bool HttpRequestHandler::DeviceOnline = true;
// ResetStatics leaves this as it is, so code that swaps in a fake has to put the default back
// itself.
HttpRequestHandler::Transport HttpRequestHandler::transport = [](const engine::HttpRequest& r, engine::Http::Done d) {
    engine::Http::send(r, std::move(d));
};

namespace {
double now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// new operation without a name; a value outside the enum ends up as UNKNOWN.
const char* HttpStateName(HTTP_STATE state) {
    switch (state) {
        case HTTP_STATE::GET_TARVO_CURRENT_TIME: return "GET_TARVO_CURRENT_TIME";
        case HTTP_STATE::FOURCE_UPDATE_VERSION: return "FOURCE_UPDATE_VERSION";
        case HTTP_STATE::FEEDBACK_API: return "FEEDBACK_API";
        case HTTP_STATE::WELCOME_API: return "WELCOME_API";
        case HTTP_STATE::GET_COUNTRY: return "GET_COUNTRY";
        case HTTP_STATE::FETCH_DATA_API: return "FETCH_DATA_API";
        case HTTP_STATE::STORE_DATA_API: return "STORE_DATA_API";
        case HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID: return "UPDATE_PROFILE_GOOGLE_ID";
        case HTTP_STATE::UPDATE_PROFILE_GAMEDATA: return "UPDATE_PROFILE_GAMEDATA";
        case HTTP_STATE::GET_PROFILE_API: return "GET_PROFILE_API";
        case HTTP_STATE::DELETE_PROFILE_API: return "DELETE_PROFILE_API";
        case HTTP_STATE::DELETE_USER_DATA: return "DELETE_USER_DATA";
        case HTTP_STATE::UPDATE_GOOGLE_DATA: return "UPDATE_GOOGLE_DATA";
    }
    return "UNKNOWN";
}

// SERVICE_MAP is not cleared here, so addHttpRequest will not enable a new client by itself when
// an earlier one has already filled the map.
void HttpRequestHandler::ResetStatics() {
    Instance = nullptr;
    FoundUserid = -1;
    WaitFor5Sec = false;
    GameHasFocus = false;
    GlobalVersion = 0;
    isFirstTimeUser = false;
    DeviceOnline = true;
}

void HttpRequestHandler::awake() {
    // The name has to match the string that GetServerTimeAtFocus passes to invoke, which finds the
    // method by that text.
    expose("GetServerTime", &HttpRequestHandler::GetServerTime);
    if (Instance && Instance != this) {
        engine::log::warning("HttpRequestHandler: a second client in the scene; the first one stays in charge");
        return;
    }
    Instance = this;
    // Focus events before the game data existed went unheard: start from the app's current focus.
    GameHasFocus = engine::Engine::focused();
    if (gameObject() && !gameObject()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void HttpRequestHandler::onEnable() {
    if (Instance && Instance != this) return;
    // Claimed again here because addHttpRequest can call onEnable directly, without awake having
    // run.
    Instance = this;
    server_ = ServerSettings::Read("gameServer", 21);
    // Only 0 selects SANDBOX; every other value means PRODUCTION.
    env = server_.env == 0 ? ENV_PLAY_VORLEN::SANDBOX : ENV_PLAY_VORLEN::PRODUCTION;
    SERVICE_MAP.clear();
    // Several operations share one script, for example the time and country requests, so a URL
    // does not identify its operation. The reply is matched by the code that send captures with
    // it.
    SERVICE_MAP = {
        {HTTP_STATE::GET_TARVO_CURRENT_TIME, "util/GetCountry.php"},
        {HTTP_STATE::FOURCE_UPDATE_VERSION, "com/tarvo/api/client/config/GetConfig.php"},
        {HTTP_STATE::FEEDBACK_API, "util/FeedBackAPI.php"},
        {HTTP_STATE::WELCOME_API, "com/tarvo/api/client/profile/WelcomeAPI.php"},
        {HTTP_STATE::GET_COUNTRY, "util/GetCountry.php"},
        {HTTP_STATE::FETCH_DATA_API, "com/tarvo/api/client/storage/FetchDataMultiple.php"},
        {HTTP_STATE::STORE_DATA_API, "com/tarvo/api/client/storage/StoreData.php"},
        {HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID, "com/tarvo/api/client/profile/UpdateProfile.php"},
        {HTTP_STATE::UPDATE_PROFILE_GAMEDATA, "com/tarvo/api/client/profile/UpdateProfile.php"},
        {HTTP_STATE::GET_PROFILE_API, "com/tarvo/api/client/profile/GetProfile.php"},
        {HTTP_STATE::DELETE_PROFILE_API, "com/tarvo/api/client/profile/DeleteProfile.php"},
        {HTTP_STATE::DELETE_USER_DATA, "com/tarvo/api/client/profile/DeleteProfile.php"},
        {HTTP_STATE::UPDATE_GOOGLE_DATA, "com/tarvo/api/client/profile/UpdateProfile.php"},
    };
}

void HttpRequestHandler::onDestroy() {
    // The check keeps a second client's end from unregistering the one in charge.
    if (Instance == this) Instance = nullptr;
}

HttpRequestHandler::~HttpRequestHandler() {
    // Covers an object that is deleted without onDestroy having run, which would leave Instance
    // dangling.
    if (Instance == this) Instance = nullptr;
}

std::string HttpRequestHandler::RequestUrl(HTTP_STATE state) const {
    // An operation without an entry gets the bare base address, not an error.
    auto it = SERVICE_MAP.find(state);
    return server_.base() + (it == SERVICE_MAP.end() ? std::string() : it->second);
}

void HttpRequestHandler::update() {
    if (Instance != this) return;
    // The gap counts as over half a step early, so a frame that lands just short of five seconds
    // does not cost one more frame. Asked at 10.0 s, the flag drops on the first update at or
    // after 15.0 s minus HalfStep, and the line below may ask again in that same update.
    if (WaitFor5Sec && now() - timeAskedAt_ >= RetryGapSeconds - engine::Time::HalfStep) WaitFor5Sec = false;
    bool canAsk = GameHasFocus && GloalConstants::CheckInternetConnectionNew();
    if (!GloalConstants::SERVER_TIME_SET && !WaitFor5Sec && canAsk) GetServerTime();
    // The gap runs from the sending, not from the failure: a request sent at 20 s that fails at 27
    // s goes out again on the next update with focus and a connection. One still in flight is
    // never doubled from here.
    if (countryWanted_ && !countryInFlight_ && canAsk && now() - countryAskedAt_ >= RetryGapSeconds - engine::Time::HalfStep) {
        engine::log::info("GetCountry: no reply yet; asking again");
        SendCountry();
    }
}

// The flag is shared by the calls from update, from focus and from the delayed invoke, so together
// they ask at most once per gap. A reply does not clear it; only update does, after the gap.
void HttpRequestHandler::GetServerTime() {
    if (WaitFor5Sec) return;
    WaitFor5Sec = true;
    timeAskedAt_ = now();
    addHttpRequest(HTTP_STATE::GET_TARVO_CURRENT_TIME);
}

// The delayed call does not look at the connection again, but it still respects the five-second
// gap.
void HttpRequestHandler::GetServerTimeAtFocus() {
    if (GloalConstants::CheckInternetConnectionNew()) GetServerTime();
    else invoke("GetServerTime", 0.5f);
}

void HttpRequestHandler::GetCountry() {
    countryWanted_ = true;
    SendCountry();
}

void HttpRequestHandler::SendCountry() {
    // Set before the request goes out, because a transport may reply within the call. Set
    // afterwards, it would overwrite the reset done in OnReply and block every repeat from update.
    countryInFlight_ = true;
    countryAskedAt_ = now();
    addHttpRequest(HTTP_STATE::GET_COUNTRY);
}

void HttpRequestHandler::addHttpRequest(HTTP_STATE state) {
    if (SERVICE_MAP.empty()) onEnable();  // a client used before its object was enabled (tests)
    // One store at a time; the progress update goes after its store.
    if (state == HTTP_STATE::STORE_DATA_API && storeInFlight_) {
        storeAgain_ = true;
        engine::log::info("ApiRequest state STORE_DATA_API held: a store is on its way; the newest save follows it");
        return;
    }
    if (state == HTTP_STATE::UPDATE_PROFILE_GAMEDATA && storeInFlight_) {
        updateAfterStore_ = true;
        return;
    }
    if (state == HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID && CloudSaveChain::HoldIdentityUpdate()) return;
    auto body = BuildBody(state);
    // A null body marks an operation that is not sent. Leaving before the flags below are set
    // matters: a store marked in flight without a transfer would never be finished.
    if (body.is_null()) return;
    ServerLog::Request(HttpStateName(state), body);
    // Has to precede send, since an immediate reply runs StoreFinished inside that call.
    if (state == HTTP_STATE::STORE_DATA_API) storeInFlight_ = true;
    // Kept so that the OK confirms the message held at sending, even if the player has written
    // another by then.
    if (state == HTTP_STATE::FEEDBACK_API) feedbackSent_ = PlayerProfileManager::PlayerFeedbackMessage();
    send(state, body.dump());
}

void HttpRequestHandler::send(HTTP_STATE state, std::string body) {
    if (body.empty()) return;
    engine::HttpRequest req;
    req.method = "POST";
    req.url = RequestUrl(state);
    req.body = std::move(body);
    req.contentType = "application/json";
    // Reads are tried once more when the connection itself fails; writes are not, since a write
    // may have reached the server before its connection broke.
    const bool read = state == HTTP_STATE::GET_TARVO_CURRENT_TIME || state == HTTP_STATE::GET_COUNTRY ||
                      state == HTTP_STATE::FETCH_DATA_API || state == HTTP_STATE::GET_PROFILE_API;
    req.retries = read ? 1 : 0;
    queued.push_back(state);
    // The reply may come after this object is gone (a scene change in a test); it is dropped then.
    engine::Ref<HttpRequestHandler> self(this);
    transport(req, [self, state](const engine::HttpResponse& r) {
        if (auto* me = self.get()) me->OnReply(state, r);
    });
}

// The in-flight marks are settled first, ahead of every early return, so that a failed transfer
// cannot hold back later ones. Time and country replies have no "Result" envelope and do not run
// actionsOnSuccess; all other operations need "Result" to be exactly the string "OK".
void HttpRequestHandler::OnReply(HTTP_STATE state, const engine::HttpResponse& response) {
    if (state == HTTP_STATE::GET_COUNTRY) countryInFlight_ = false;
    if (state == HTTP_STATE::STORE_DATA_API) StoreFinished();
    // An adopted profile waits only for its own fetch: whatever that reply is, it is over after it.
    struct FetchEnd {
        bool on;
        // The destructor runs on each way out of OnReply, including a network error, a refusal or
        // a caught exception, and after the reply has been handled.
        ~FetchEnd() {
            if (on) CloudSaveChain::FetchEnded();
        }
    } fetchEnd{state == HTTP_STATE::FETCH_DATA_API};
    if (response.networkError) {
        engine::log::warning(std::string("Response : State ") + HttpStateName(state) + " failed: " + response.error);
        if (actionsOnFailed) actionsOnFailed();
        return;
    }
    // The HTTP status is not examined: the body decides.
    json reply = json::parse(response.body, nullptr, false);
    ServerLog::Reply(HttpStateName(state), response.body);
    if (state == HTTP_STATE::GET_TARVO_CURRENT_TIME || state == HTTP_STATE::GET_COUNTRY) {
        // The parse is told not to throw, so malformed text arrives as a discarded value. A
        // country reply rejected here leaves countryWanted_ set, and update asks again.
        if (reply.is_discarded() || !reply.is_object()) {
            engine::log::error(std::string("Response : State ") + HttpStateName(state) + " is not a JSON object");
            return;
        }
        if (state == HTTP_STATE::GET_TARVO_CURRENT_TIME) tarvoApiResponce(reply);
        else CountryResponce(reply);
        return;
    }
    // The handlers throw on missing or wrongly typed members. Such a reply is only logged:
    // actionsOnSuccess runs after a handler that finished, and a throw does not turn into
    // actionsOnFailed.
    try {
        if (reply.is_discarded() || !reply.is_object()) throw std::runtime_error("the reply is not a JSON object");
        auto result = reply.find("Result");
        if (result != reply.end() && result->is_string() && result->get<std::string>() == "OK") {
            OnSuccess(state, reply);
            if (actionsOnSuccess) actionsOnSuccess();
        } else {
            OnRefused(state, reply);
            if (actionsOnFailed) actionsOnFailed();
        }
    } catch (const std::exception& e) {
        engine::log::error(std::string("Response Exception: ") + e.what());
    }
}

// The flags are copied and cleared before anything is sent, because addHttpRequest reads and sets
// them again. With a store and an update both held, the update goes out at once for the finished
// store, then the new store starts, and the second update is held by that store and follows it.
void HttpRequestHandler::StoreFinished() {
    storeInFlight_ = false;
    bool update = updateAfterStore_, again = storeAgain_;
    updateAfterStore_ = storeAgain_ = false;
    if (update) addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
    if (again) {
        addHttpRequest(HTTP_STATE::STORE_DATA_API);
        addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
    }
}
