#pragma once
// The client of the maker's analytics server: a profile per installation (create, or update-or-get
// on later runs), a session closed on pause and at quit, and the events of the hub. Nothing is
// sent before the welcome switched analytics on. The session id the server hands out is kept but
// never sent back and never logged.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/http/Http.h"
#include "services/ServerSettings.h"

enum class ANALYTICS_STATE : int {
    CREATE_ANALYTICS_PROFILE = 0,
    UPDATE_OR_GET_ANALYTICS_PROFILE = 1,
    CLOSE_SESSION = 2,
    UPDATE_GENERAL_PARAMETERS = 3,
    FIRE_EVENT = 4,
    GET_SESSION_EVENT = 5,
};

const char* AnalyticsStateName(ANALYTICS_STATE state);

class AnalyticsServerClient {
public:
    static inline std::string sessionID;
    static inline int gameAliveUserID = -1;
    static inline std::string Model, deviceUniqueIdentifier, advertisingId = "None", resolution, appVersion;
    static inline bool IsQuitGameAllowed = false;
    // Once the app is quitting it stays quitting, whatever pause comes in between.
    static inline bool quitting = false;

    // Sends when the gate lets it: analytics on, and a profile operation or a started session.
    static bool addHttpRequest(ANALYTICS_STATE state, nlohmann::ordered_json body);
    static nlohmann::ordered_json BuildBody(ANALYTICS_STATE state, nlohmann::ordered_json body);
    static void InitTarvoAnalytics();
    // Quitting: true, the app ends when the close request ends (or at its deadline); false: a pause.
    static void CloseSession(bool QuitGame);
    static void OnReply(ANALYTICS_STATE state, const engine::HttpResponse& response, const std::string& sentBody);
    // Installs the hub's hooks (events, start) and reads the settings.
    static void Install();
    static void Reset();

private:
    static void SessionClosed();
    static inline ServerSettings server_;
    static inline bool installed_ = false;
};
