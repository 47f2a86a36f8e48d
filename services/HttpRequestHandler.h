#pragma once
// Stand-in for the game-server client until the real one is built. What it does: answers a
// server-time request at once from the device clock, keeps the focus and 5-second flags, and
// records the requests it is handed (or, with the setting "serverTime": "never", stays silent). What it does NOT do: talk to any server. Country, welcome,
// remote configuration, profile updates, fetching and storing the cloud copy are never sent; their
// replies never come, so the game keeps its defaults.
// Face: the game data asks for the server time and the country and queues the cloud copy; the
// reply sets the server time back on the game data.
#include <vector>

#include "platform/engine/Component.h"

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

    void awake() override;
    void onDestroy() override;
    ~HttpRequestHandler() override;

    // Asks again while no server time is known, at most once per 5 seconds, only with focus.
    void update() override;

    void GetServerTime();
    void GetServerTimeAtFocus();
    void GetCountry() { queued.push_back(HTTP_STATE::GET_COUNTRY); }
    void addHttpRequest(HTTP_STATE state) { queued.push_back(state); }

private:
    double sentAt_ = 0;
};
