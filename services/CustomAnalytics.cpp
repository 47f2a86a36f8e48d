/*
 * Collects an event's parameters and hands the finished event to up to four services. addEventData
 * fills three parallel lists, and LogEvent turns them into one JSON object per service, typed or
 * as text. The lists are not emptied after sending, so each event must start with a reset, or the
 * previous event's parameters go along. Session calls and the own server's events are passed on to
 * AnalyticsServerClient, which onEnable installs first.
 */
#include "services/CustomAnalytics.h"

#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"
#include "services/AnalyticsData.h"
#include "services/AnalyticsServerClient.h"

KR_COMPONENT(CustomAnalytics);

using engine::OutletKind;
using engine::Services;
using nlohmann::ordered_json;

namespace {

// Bool is tested before the numeric fallback, since to_string would accept it and give "1" instead
// of "True".
std::string textOf(const CustomAnalytics::Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
            else return std::to_string(x);
        },
        v);
}

// Keeps the type: int 7 stays the number 7 here, where textOf gives "7".
ordered_json jsonOf(const CustomAnalytics::Value& v) {
    return std::visit([](const auto& x) { return ordered_json(x); }, v);
}

// One service's step: a failure is logged and the next service still gets the event.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::log::error(std::string("Exception Get : ") + e.what());
    }
}

}  // namespace

void CustomAnalytics::ResetStatics() {
    eventAnalyticsEnabled = false;
    android_notificaion_id = Ios_notificaion_id = "None";
    IsAnalyticsStarted = IsShowingAd = gotRequiredInfo = false;
    FireEvent = nullptr;
    StartTarvoAnalytics = nullptr;
    AnalyticsServerClient::Reset();
}

// setUp_ keeps a second enable from repeating the setup. QuitDeadline is exposed here so that
// CloseSession can later invoke it by name.
void CustomAnalytics::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    expose("QuitDeadline", &CustomAnalytics::QuitDeadline);
    AnalyticsServerClient::Install();
    AnalyticsData::getInstance()->loadEventValues();
    guarded([&] {
        // The general service only with the player's consent; the desktop has none to ask for.
        bool consent = engine::Settings::getBool("services.privacy.thirdPartyOutlets", false);
        generalServiceStarted = consent && Services::outlet(OutletKind::General).start();
        if (!consent) engine::log::info("General analytics: off (no consent for outside services on this device)");
    });
}

// Pass true for an event's first parameter and false for the rest. The value is moved into the
// last list, so the text and the copy have to be made before that.
void CustomAnalytics::addEventData(const std::string& key, Value value, bool resetValues) {
    if (resetValues) ResetValues();
    parameters.emplace_back(key, textOf(value));
    eventAnalyticsParameters.emplace_back(key, value);
    dictionaryToSend.emplace_back(key, std::move(value));
}

void CustomAnalytics::ResetValues() {
    dictionaryToSend.clear();
    parameters.clear();
    eventAnalyticsParameters.clear();
}

// Each service has its own guard and builds its own object, so an early return or an exception
// ends that step alone.
void CustomAnalytics::LogEvent(const std::string& title) {
    guarded([&] {
        if (!GloalConstants::TARVO_ANALYTICS_ENABELED) return;
        ordered_json e = ordered_json::object();
        // The name and the flag go in first and so lead the body, followed by the parameters in
        // the order they were added.
        e["eventName"] = title;
        e["snapShotParams"] = false;
        for (const auto& [k, v] : dictionaryToSend) e[k] = jsonOf(v);
        if (FireEvent) FireEvent(e);
    });
    guarded([&] {
        ordered_json typed = ordered_json::object();
        for (const auto& [k, v] : dictionaryToSend) typed[k] = jsonOf(v);
        Services::outlet(OutletKind::Engine).send(title, typed);
    });
    guarded([&] {
        if (!generalServiceStarted) return;
        ordered_json texts = ordered_json::object();
        for (const auto& [k, v] : parameters) texts[k] = v;
        Services::outlet(OutletKind::General).send(title, texts);
    });
    guarded([&] {
        if (!eventAnalyticsEnabled) return;
        ordered_json texts = ordered_json::object();
        for (const auto& [k, v] : eventAnalyticsParameters) texts[k] = textOf(v);
        Services::outlet(OutletKind::EventAnalytics).send(title, texts);
    });
}

void CustomAnalytics::InitTarvoAnalytics() {
    if (StartTarvoAnalytics) StartTarvoAnalytics();
}

void CustomAnalytics::CloseSession(bool QuitGame) {
    if (QuitGame) {
        // However the close ends, the app ends shortly after its time-out.
        float wait = static_cast<float>(engine::Settings::getInt("http.timeoutMs", 15000)) / 1000.0f + 1.0f;
        // Armed before the close is sent, because that call may quit at once. With the default
        // 15000 ms the wait is 15 + 1 = 16 seconds.
        invoke("QuitDeadline", wait);
    }
    AnalyticsServerClient::CloseSession(QuitGame);
}

// Update-or-get is a profile operation, so it passes the client's gate even when analytics has not
// started.
void CustomAnalytics::ResumeSession() {
    AnalyticsServerClient::addHttpRequest(ANALYTICS_STATE::UPDATE_OR_GET_ANALYTICS_PROFILE, ordered_json::object());
}

void CustomAnalytics::QuitDeadline() {
    engine::log::warning("the session close did not end in time; quitting");
    GloalConstants::Quit();
}

// Sends a bare name without parameters and does not look at eventAnalyticsEnabled. The log line
// follows even if the send threw, as guarded swallows the exception.
void CustomAnalytics::sendToEventAnalytics(const std::string& name) {
    guarded([&] { Services::outlet(OutletKind::EventAnalytics).send(name, ordered_json::object()); });
    engine::log::info(name + " Event Fired");
}
