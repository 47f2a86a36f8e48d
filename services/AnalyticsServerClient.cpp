/*
 * Builds the requests to the analytics server, passes them through one gate and turns the replies
 * into state. Install ties the hub's event and start operations to this client; the start reads
 * the stored profile id and asks for a create or an update. A good reply to either opens the gate
 * for events and session closes, which are turned away until then. Replies come back through
 * OnReply, which keeps the session id and, after a close, ends the app if a quit was asked for.
 * The state is static and partly lives in the hub, so both are reset together.
 */
#include "services/AnalyticsServerClient.h"

#include "core/GloalConstants.h"
#include "core/PlayerProfile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Settings.h"
#include "platform/services/DeviceFacts.h"
#include "services/CustomAnalytics.h"
#include "services/HttpRequestHandler.h"
#include "services/InstallRefferer.h"
#include "services/ServerLog.h"

using nlohmann::ordered_json;
using G = GloalConstants;
using CA = CustomAnalytics;

namespace {
// Indexed by the numeric value of ANALYTICS_STATE, so the order must follow the enum: FIRE_EVENT
// is 4 and picks the fifth entry, FireEvent.php.
const char* const Paths[] = {
    "com/tarvo/analyticsnew/client/profile/CreateProfileAnalytics.php",
    "com/tarvo/analyticsnew/client/profile/UpdateOrGetAnalytics.php",
    "com/tarvo/analyticsnew/client/profile/CloseSession.php",
    "com/tarvo/analyticsnew/client/profile/UpdateGeneralParamaters.php",
    "com/tarvo/analyticsnew/client/profile/FireEvent.php",
    "com/tarvo/analyticsnew/client/profile/ReadSession.php",
};
}  // namespace

const char* AnalyticsStateName(ANALYTICS_STATE state) {
    static const char* names[] = {"CREATE_ANALYTICS_PROFILE", "UPDATE_OR_GET_ANALYTICS_PROFILE", "CLOSE_SESSION",
                                  "UPDATE_GENERAL_PARAMETERS", "FIRE_EVENT", "GET_SESSION_EVENT"};
    int i = static_cast<int>(state);
    return i >= 0 && i < 6 ? names[i] : "UNKNOWN";
}

// Clearing installed_ lets the next Install set the hooks again, which is needed because the hub's
// ResetStatics empties them just before it calls this.
void AnalyticsServerClient::Reset() {
    sessionID.clear();
    gameAliveUserID = -1;
    advertisingId = "None";
    IsQuitGameAllowed = quitting = false;
    installed_ = false;
}

// May be called repeatedly: the server settings are read afresh each time, while the hooks are set
// on the first call after a Reset.
void AnalyticsServerClient::Install() {
    server_ = ServerSettings::Read("analyticsServer", 8);
    if (installed_) return;
    installed_ = true;
    CA::FireEvent = [](const ordered_json& e) { addHttpRequest(ANALYTICS_STATE::FIRE_EVENT, e); };
    CA::StartTarvoAnalytics = [] { InitTarvoAnalytics(); };
}

// The caller's fields come first and the ones added here follow, since ordered_json keeps
// insertion order; a field of the same name is overwritten in place. Two ids travel side by side:
// ATTRIBUTE_gameAliveUserId carries the player's userid from the profile, ATTRIBUTE_USER_ID the
// number this server gave the installation.
ordered_json AnalyticsServerClient::BuildBody(ANALYTICS_STATE state, ordered_json b) {
    const std::string& gsUser = PlayerProfile::getInstance()->userid;
    auto head = [&] {
        b[G::ATTRIBUTE_APP_ID] = server_.appId;
        b[G::ATTRIBUTE_SECRET_KEY] = server_.secretKey;
    };
    auto device = [&] {
        b[G::ATTRIBUTE_deviceId] = deviceUniqueIdentifier;
        b[G::ATTRIBUTE_advtId] = advertisingId;
        b[G::ATTRIBUTE_referrer] = CA::installerName;
        b[G::ATTRIBUTE_utm_source] = CA::installerSource;
        b[G::ATTRIBUTE_utm_term] = CA::installerTerm;
        b[G::ATTRIBUTE_utm_content] = CA::installerContent;
        b[G::ATTRIBUTE_utm_campaign] = CA::installerCampaign;
        b[G::ATTRIBUTE_resolution] = resolution;
        b[G::ATTRIBUTE_deviceModel] = Model;
        b[G::ATTRIBUTE_appVersion] = appVersion;
    };
    switch (state) {
        // No ATTRIBUTE_USER_ID here, because the server hands that number out in the reply to this
        // request.
        case ANALYTICS_STATE::CREATE_ANALYTICS_PROFILE:
            head();
            b[G::ATTRIBUTE_gameAliveUserId] = gsUser;
            b[G::ATTRIBUTE_Android_Notification_Id] = CA::android_notificaion_id;
            device();
            break;
        case ANALYTICS_STATE::UPDATE_OR_GET_ANALYTICS_PROFILE:
            head();
            b[G::ATTRIBUTE_gameAliveUserId] = gsUser;
            b[G::ATTRIBUTE_USER_ID] = gameAliveUserID;
            device();
            b[G::ATTRIBUTE_Android_Notification_Id] = CA::android_notificaion_id;
            break;
        case ANALYTICS_STATE::CLOSE_SESSION:
            head();
            b[G::ATTRIBUTE_USER_ID] = gameAliveUserID;
            break;
        case ANALYTICS_STATE::FIRE_EVENT:
            head();
            b[G::ATTRIBUTE_gameAliveUserId] = gsUser;
            b[G::ATTRIBUTE_USER_ID] = gameAliveUserID;
            break;
        default: return nullptr;  // never sent
    }
    return b;
}

// Profile operations pass before analytics has started because their replies are what starts it.
// True means the request was handed to the transport, not that it arrived.
bool AnalyticsServerClient::addHttpRequest(ANALYTICS_STATE state, ordered_json body) {
    bool profileOp = state == ANALYTICS_STATE::CREATE_ANALYTICS_PROFILE || state == ANALYTICS_STATE::UPDATE_OR_GET_ANALYTICS_PROFILE;
    if (!G::TARVO_ANALYTICS_ENABELED || !(profileOp || CA::IsAnalyticsStarted)) return false;
    ordered_json b = BuildBody(state, std::move(body));
    // A null body marks a state that has no request, so nothing reaches the transport.
    if (b.is_null()) return false;
    engine::HttpRequest req;
    req.url = server_.base() + Paths[static_cast<int>(state)];
    req.body = b.dump();
    req.priority = 4;
    // The log text is made now and captured by value, because the reply handler runs after b is
    // gone.
    std::string shown = ServerLog::Shown(b);
    HttpRequestHandler::transport(req, [state, shown](const engine::HttpResponse& r) { OnReply(state, r, shown); });
    return true;
}

void AnalyticsServerClient::InitTarvoAnalytics() {
    if (!G::TARVO_ANALYTICS_ENABELED) return;
    Install();
    CA::installerName = InstallRefferer::getInstallRefferer();
    Model = engine::DeviceFacts::model();
    deviceUniqueIdentifier = engine::DeviceFacts::deviceId();
    advertisingId = "None";
    appVersion = engine::Settings::getString("appVersion", "1.0");
    resolution = "1920x1080";
    // Lowered before the id is requested, so an answer that comes back at once is not overwritten.
    CA::gotRequiredInfo = false;
    engine::DeviceFacts::requestAdvertisingId([](const std::string& id) {
        advertisingId = id;
        CA::gotRequiredInfo = true;
    });
    gameAliveUserID = engine::Prefs::getInt("gameAliveUserID", -1);
    // -1, also the default when nothing is stored, selects the create; a stored 57, for example,
    // selects the update.
    addHttpRequest(gameAliveUserID == -1 ? ANALYTICS_STATE::CREATE_ANALYTICS_PROFILE
                                         : ANALYTICS_STATE::UPDATE_OR_GET_ANALYTICS_PROFILE,
                   ordered_json::object());
}

void AnalyticsServerClient::CloseSession(bool QuitGame) {
    if (QuitGame) quitting = true;
    // Taken from quitting, not from the argument: CloseSession(true) followed by
    // CloseSession(false) still leaves it true.
    IsQuitGameAllowed = quitting;
    bool sent = addHttpRequest(ANALYTICS_STATE::CLOSE_SESSION, ordered_json::object());
    // A quit whose close could not even start must not leave the app running.
    if (quitting && !sent) G::Quit();
}

// Runs when a close ends in any way, good reply, refusal or network error, so a pending quit never
// depends on the server agreeing. The id is taken off the log's secret list before it is cleared,
// as its text is needed for that.
void AnalyticsServerClient::SessionClosed() {
    if (!sessionID.empty()) {
        engine::log::removeSecretValue(sessionID);
        engine::log::info("session id cleared");
    }
    sessionID.clear();
    if (IsQuitGameAllowed || quitting) G::Quit();
}

void AnalyticsServerClient::OnReply(ANALYTICS_STATE state, const engine::HttpResponse& r, const std::string& shownBody) {
    if (r.networkError) {
        engine::log::warning("Analytics not reported " + shownBody + " (" + r.error + ")");
        // A failed create leaves no profile to attach events to, so the gate stays shut. A failed
        // update leaves the flag as it was.
        if (state == ANALYTICS_STATE::CREATE_ANALYTICS_PROFILE) CA::IsAnalyticsStarted = false;
        if (state == ANALYTICS_STATE::CLOSE_SESSION) SessionClosed();
        return;
    }
    std::string sid = r.header("PHPSESSID");
    // Taken before the reply is judged, so even a refusal can supply it. The first id is kept
    // until the session closes; later ones are ignored.
    if (sessionID.empty() && !sid.empty()) {
        sessionID = sid;
        engine::log::addSecretValue(sid);
        engine::log::info("session id received");
    }
    // With exceptions off, unreadable text gives a discarded value, which is no object and so
    // lands in the refusal branch below.
    auto reply = nlohmann::json::parse(r.body, nullptr, false);
    G::Log(std::string("---------") + AnalyticsStateName(state) + " " + ServerLog::Cut(r.body));
    bool ok = reply.is_object() && reply.value("Result", std::string()) == "OK";
    if (!ok) {
        engine::log::warning("Analytics not reported " + ServerLog::Cut(r.body));
        if (state == ANALYTICS_STATE::CREATE_ANALYTICS_PROFILE) CA::IsAnalyticsStarted = false;
        if (state == ANALYTICS_STATE::CLOSE_SESSION) SessionClosed();
        return;
    }
    switch (state) {
        case ANALYTICS_STATE::CREATE_ANALYTICS_PROFILE: {
            auto id = reply.find("userId");
            if (id == reply.end() || !id->is_number_integer())
                engine::log::warning("analytics create reply without an integer userId; 0 is stored");
            gameAliveUserID = id != reply.end() && id->is_number_integer() ? id->get<int>() : 0;
            // Saved at once so that the next run finds the id and updates this profile instead of
            // creating another.
            engine::Prefs::setInt("gameAliveUserID", gameAliveUserID);
            engine::Prefs::save();
            CA::IsAnalyticsStarted = true;
            // If the advertising id has arrived by now, a second request carries it along with the
            // new profile number; the create may have gone out with "None".
            if (CA::gotRequiredInfo) addHttpRequest(ANALYTICS_STATE::UPDATE_OR_GET_ANALYTICS_PROFILE, ordered_json::object());
            break;
        }
        case ANALYTICS_STATE::UPDATE_OR_GET_ANALYTICS_PROFILE: CA::IsAnalyticsStarted = true; break;
        case ANALYTICS_STATE::CLOSE_SESSION: SessionClosed(); break;
        default: break;
    }
}
