#pragma once
// Developer console: lists the engine's log lines (warnings left out) in a bounded buffer.
// Compiled only into developer builds; even there its "Logs" button shows only when the
// "debugConsole" setting is on.
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"

class Console : public engine::Component {
public:
    struct Log {
        std::string message;
        std::string stackTrace;
        engine::LogLevel type = engine::LogLevel::Info;
    };

    static constexpr size_t MaxLogs = 500;
    static constexpr int margin = 20;
    static constexpr const char* SettingKey = "debugConsole";

    // No back-quote key in the input layer yet: None leaves the toggle to the "Logs" button.
    engine::KeyCode toggleKey = engine::KeyCode::None;
    std::deque<Log> logs;
    engine::Vec2 scrollPosition{0, 0};
    static inline bool show = false;
    bool collapse = false;
    float SCREEN_WIDTH = 1024;
    float SCREEN_HEIGHT = 768;
    static inline bool isDebugOn = false;

    static engine::Color logTypeColor(engine::LogLevel type);
    // Label font size for a screen width (a tenth of it, then a quarter with integer division).
    static int labelFontSize(float screenWidth) { return static_cast<int>(screenWidth * 0.1f) / 4; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogLevel type);
    // The records the window lists: with collapse on, a record equal to the one before is skipped.
    std::vector<const Log*> visibleLogs() const;
    void Clear() { logs.clear(); }
    void OnClickLogs() { show = !show; }

private:
    int listener_ = 0;
};
