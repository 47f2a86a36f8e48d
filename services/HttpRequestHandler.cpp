#include "services/HttpRequestHandler.h"

#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

KR_COMPONENT(HttpRequestHandler);

void HttpRequestHandler::awake() {
    if (Instance && Instance != this) return;  // the first client stays
    Instance = this;
    AnswersServerTime = engine::Settings::getString("serverTime", "answer") != "never";
    if (gameObject() && !gameObject()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void HttpRequestHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

HttpRequestHandler::~HttpRequestHandler() {
    if (Instance == this) Instance = nullptr;
}

void HttpRequestHandler::update() {
    if (WaitFor5Sec && engine::Time::realtimeSinceStartup() - sentAt_ >= 5.0) WaitFor5Sec = false;
    if (!GloalConstants::SERVER_TIME_SET && !WaitFor5Sec && GameHasFocus && DeviceOnline) GetServerTime();
}

void HttpRequestHandler::GetServerTime() {
    if (WaitFor5Sec) return;
    WaitFor5Sec = true;
    sentAt_ = engine::Time::realtimeSinceStartup();
    queued.push_back(HTTP_STATE::GET_TARVO_CURRENT_TIME);
    if (!AnswersServerTime) return;
    // The "reply": the device clock stands in for the server's.
    GloalConstants::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow()));
}

void HttpRequestHandler::GetServerTimeAtFocus() {
    if (DeviceOnline) GetServerTime();
    // Offline: the real client tries again after 0.5 s; the per-frame ask covers that here.
}
