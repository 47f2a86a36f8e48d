#pragma once
// Local notifications (reminders while the game is closed).
#include <cstdint>
#include <string>

namespace engine {

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    int64_t fireAtMs = 0;  // UTC milliseconds
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void initialize() = 0;
    virtual bool permitted() = 0;
    virtual void openSettings() = 0;
    virtual void cancelAll() = 0;
    virtual void cancel(int id) = 0;
    virtual void schedule(const LocalNotification& n) = 0;
};

// Desktop: nothing can be scheduled; it says so once and reports no permission.
class DesktopNotifications : public NotificationService {
public:
    void initialize() override;
    bool permitted() override { return false; }
    void openSettings() override {}
    void cancelAll() override {}
    void cancel(int) override {}
    void schedule(const LocalNotification&) override {}
};

// Tests: every call is written to "notifications.jsonl" in the data directory.
class RecordingNotifications : public NotificationService {
public:
    static constexpr const char* FileName = "notifications.jsonl";
    bool allowed = true;
    void initialize() override;
    bool permitted() override { return allowed; }
    void openSettings() override;
    void cancelAll() override;
    void cancel(int id) override;
    void schedule(const LocalNotification& n) override;
};

}  // namespace engine
