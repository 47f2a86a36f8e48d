#pragma once
// Stand-in for the game-server client until the real one is built. What it does: answers a
// server-time request at once from the device clock, keeps the focus and 5-second flags, and
// records the requests it is handed (or, with the setting "serverTime": "never", stays silent). What it does NOT do: talk to any server. Country, welcome,
// remote configuration, profile updates, fetching and storing the cloud copy are never sent; their
// replies never come, so the game keeps its defaults. The methods the game data calls are inline
// so the game data does not depend on this library.
#include <vector>

#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

enum class HTTP_STATE : int {
    GET_TARVO_CURRENT_TIME = 0,
    GET_COUNTRY = 4,
    FETCH_DATA_API = 5,
    STORE_DATA_API = 6,
    UPDATE_PROFILE_GAMEDATA = 8,
};

class HttpRequestHandler : public engine::Component {
public:
    static inline HttpRequestHandler* Instance = nullptr;
    static inline bool GameHasFocus = true;
    static inline bool WaitFor5Sec = false;
    // The device's reachability as the platform would report it; nothing measures it yet.
    static inline bool DeviceOnline = true;
    // Whether the stand-in answers server-time requests; the setting "serverTime": "never" makes
    // it stay silent, as a server that cannot be reached would.
    static inline bool AnswersServerTime = true;

    // Requests that would have gone to the server, in order.
    std::vector<HTTP_STATE> queued;

    void awake() override {
        if (Instance && Instance != this) return;  // the first client stays
        Instance = this;
        AnswersServerTime = engine::Settings::getString("serverTime", "answer") != "never";
        if (gameObject() && !gameObject()->parent()) engine::dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    ~HttpRequestHandler() override {
        if (Instance == this) Instance = nullptr;
    }

    // Asks again while no server time is known, at most once per 5 seconds, only with focus.
    void update() override {
        if (WaitFor5Sec && engine::Time::realtimeSinceStartup() - sentAt_ >= 5.0) WaitFor5Sec = false;
        if (!GloalConstants::SERVER_TIME_SET && !WaitFor5Sec && GameHasFocus && DeviceOnline) GetServerTime();
    }

    void GetServerTime() {
        if (WaitFor5Sec) return;
        WaitFor5Sec = true;
        sentAt_ = engine::Time::realtimeSinceStartup();
        queued.push_back(HTTP_STATE::GET_TARVO_CURRENT_TIME);
        if (!AnswersServerTime) return;
        // The "reply": the device clock stands in for the server's.
        GloalConstants::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow()));
    }
    void GetServerTimeAtFocus() {
        if (DeviceOnline) GetServerTime();
        // Offline: the real client tries again after 0.5 s; the per-frame ask covers that here.
    }
    void GetCountry() { queued.push_back(HTTP_STATE::GET_COUNTRY); }
    void addHttpRequest(HTTP_STATE state) { queued.push_back(state); }

private:
    double sentAt_ = 0;
};
