/*
 * Collects log lines for a debug window while enabled, keeping the newest MaxLogs of them. The
 * listener added in onEnable captures this object, so onDisable must remove it before the object
 * goes away.
 */
#include "core/dev/Console.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Settings.h"
#include "platform/input/Input.h"

KR_COMPONENT(Console);

engine::Color Console::logTypeColor(engine::LogLevel type) {
    switch (type) {
        case engine::LogLevel::Error: return {1, 0, 0, 1};
        case engine::LogLevel::Warning: return {1, 0.92f, 0.016f, 1};
        case engine::LogLevel::Info: break;
    }
    return {1, 1, 1, 1};
}

void Console::awake() { isDebugOn = engine::Settings::getBool(SettingKey, false); }

void Console::onEnable() {
    // Lines reach listeners already redacted, so no secret can land in the window.
    listener_ = engine::log::addListener(
        [this](engine::LogLevel level, const std::string& line) { HandleLog(line, "", level); });
}

void Console::onDisable() {
    if (listener_) engine::log::removeListener(listener_);
    // Zero means no listener, so a second onDisable removes nothing.
    listener_ = 0;
}

void Console::update() {
    if (toggleKey != engine::KeyCode::None && engine::Input::getKeyDown(toggleKey)) show = !show;
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogLevel type) {
    // Warnings are dropped before storage and take no room from other lines.
    if (type == engine::LogLevel::Warning) return;
    logs.push_back(Log{message, stackTrace, type});
    while (logs.size() > MaxLogs) logs.pop_front();
}

// With collapse on, only neighbouring repeats merge: A, A, B, A gives A, B, A. The pointers refer
// into logs, so use them before HandleLog drops old lines.
std::vector<const Console::Log*> Console::visibleLogs() const {
    std::vector<const Log*> out;
    const Log* previous = nullptr;
    for (const Log& l : logs) {
        if (collapse && previous && previous->message == l.message) {
            previous = &l;
            continue;
        }
        out.push_back(&l);
        previous = &l;
    }
    return out;
}
