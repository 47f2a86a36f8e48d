#pragma once
// The reminders for a player who has not come back: at every launch all pending ones are
// cancelled and, when permitted and switched on, four are registered 6, 12, 24 and 48 hours out.
#include <string>

#include "core/Singleton.h"

enum class LocalNotificationType : int { DAY_1 = 0, DAY_3 = 1, DAY_7 = 2, DAY_0 = 3 };

class LocalNotificationManager : public Singleton<LocalNotificationManager> {
public:
    static constexpr int DAY_IN_SECONDS = 21600;  // 6 hours: the base delay
    bool notificationOn = true;

    bool Notification() const { return notificationOn; }
    void Notification(bool on) { notificationOn = on; }

    void start() override;
    void toggleNotification();
    void CancelAllNotification();
    void RegisterLocalNotification(int delay, const std::string& messege, const std::string& title, int id);
    void CancelNotification(int id);
    static std::string getTitleForNotification(int type);
    static std::string getMessegeForNotification(int type, const std::string& factoryName);
};
