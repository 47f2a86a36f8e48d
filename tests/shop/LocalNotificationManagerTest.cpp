/*
 * Checks which calls the notification manager makes to the platform service at launch and when the
 * player toggles reminders. The recording service writes each call as a line of JSON to a file;
 * records() parses that file and ops() flattens it to one string, so a comparison covers the order
 * of calls as well as their presence.
 */
#include <gtest/gtest.h>

#include "../services/ServerClientFixture.h"
#include "core/StringConstants.h"
#include "shop/LocalNotificationManager.h"

using engine::RecordingNotifications;

class NotificationTest : public ServerClientTest {
protected:
    RecordingNotifications* service = nullptr;
    void SetUp() override {
        ServerClientTest::SetUp();
        auto n = std::make_unique<RecordingNotifications>();
        service = n.get();
        engine::Services::setNotifications(std::move(n));
    }
    std::vector<nlohmann::json> records() {
        std::vector<nlohmann::json> out;
        // A file that does not exist reads as empty text and gives no records.
        std::istringstream in(engine::Files::read(RecordingNotifications::FileName).value_or(""));
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    std::string ops() {
        std::string s;
        // Joins the op with its id, if it has one, and a space: schedule with id 3 becomes
        // "schedule3 ". Expected strings therefore end in a space.
        for (auto& r : records()) s += r["op"].get<std::string>() + (r.contains("id") ? std::to_string(r["id"].get<int>()) : "") + " ";
        return s;
    }
};

struct LaunchRow {
    const char* name;
    int pref;  // -1: none stored
    bool permitted;
    const char* ops;
};

TEST_F(NotificationTest, LaunchCancelsThenRegistersFourRemindersWhenAllowed) {
    const LaunchRow rows[] = {
        {"first launch", -1, true, "initialize cancelAll schedule3 schedule0 schedule1 schedule2 "},
        {"switched off", 0, true, "initialize cancelAll "},
        {"not permitted", 1, false, "initialize openSettings "},
    };
    for (const auto& row : rows) {
        // File and preferences are cleared for each row, or calls and settings from the row before
        // would count again.
        engine::Files::remove(RecordingNotifications::FileName);
        engine::Prefs::deleteAll();
        if (row.pref >= 0) engine::Prefs::setInt("Notification", row.pref);
        service->allowed = row.permitted;
        LocalNotificationManager m;
        m.start();
        EXPECT_EQ(ops(), row.ops) << row.name;
    }
    // The exact match below needs DeviceNow to give the same time here and inside start().
    int64_t launch = DateTimeText::ToMillis(DateTimeText::DeviceNow());
    engine::Files::remove(RecordingNotifications::FileName);
    engine::Prefs::deleteAll();
    service->allowed = true;
    LocalNotificationManager m;
    m.start();
    const int64_t hours[] = {6, 12, 24, 48};
    auto r = records();
    for (int i = 0; i < 4; ++i) {
        // Records 0 and 1 are initialize and cancelAll, so reminders begin at 2. The first, id 3,
        // fires 6 * 3600000 = 21600000 ms after launch.
        EXPECT_EQ(r[i + 2]["fireAtMs"].get<int64_t>(), launch + hours[i] * 3600000) << i;
        EXPECT_EQ(r[i + 2]["title"], "KOLVANE");
    }
}

TEST_F(NotificationTest, TurningOffCancelsAtOnceAndTurningOnWaitsForTheNextLaunch) {
    LocalNotificationManager m;
    // With nothing stored, reminders count as on, so the first toggle stores 0 and cancels. The
    // second stores 1 and makes no service call.
    m.toggleNotification();
    EXPECT_EQ(ops(), "cancelAll ");
    EXPECT_EQ(engine::Prefs::getInt("Notification", -1), 0);
    m.toggleNotification();
    EXPECT_EQ(ops(), "cancelAll ");
    EXPECT_EQ(engine::Prefs::getInt("Notification", -1), 1);
    // Id 9 is outside the scheduled ids 0 to 3 and gets the general text.
    EXPECT_EQ(LocalNotificationManager::getMessegeForNotification(9, ""), StringConstants::Play_and_win_to_earn_more_rewards);
}
