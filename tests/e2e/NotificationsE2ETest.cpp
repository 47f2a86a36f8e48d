// The launch's reminders in the real program, with the recording notification service: four
// reminders at 6, 12, 24 and 48 hours after the launch; none when the player switched them off
// (but the old ones are cancelled); and with no permission the settings are opened and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KolvaneRun.h"

namespace {

struct NotificationCase {
    const char* name;
    bool switchedOn, permitted;
    std::vector<int> ids;  // scheduled, in order
    bool cancelled, settingsOpened;
};

class NotificationsE2E : public ::testing::TestWithParam<NotificationCase> {};

}  // namespace

TEST_P(NotificationsE2E, LaunchSchedulesTheReminders) {
    const NotificationCase& c = GetParam();
    const std::string dir = KolvaneRun::tempDir(std::string("notifications-") + c.name);
    std::filesystem::create_directories(dir + "/data");
    if (!c.switchedOn) std::ofstream(dir + "/data/prefs.json") << R"({"Notification": 0, "StateMenuLogin": 1})";
    auto s = SharedGameServer::settings();
    s["services"]["notifications"] = {{"provider", "recording"}, {"permitted", c.permitted}};
    std::ofstream(dir + "/settings.json") << s.dump();
    auto run = KolvaneRun::run("--headless --seconds 10 --data-dir '" + dir + "/data' --settings '" + dir + "/settings.json'", dir);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::ifstream in(dir + "/data/notifications.jsonl");
    std::vector<int> ids;
    std::vector<int64_t> fireAt;
    bool cancelled = false, opened = false;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        const std::string op = j.value("op", "");
        if (op == "schedule") ids.push_back(j.value("id", -1)), fireAt.push_back(j.value("fireAtMs", int64_t{0}));
        cancelled |= op == "cancelAll";
        opened |= op == "openSettings";
    }
    EXPECT_EQ(ids, c.ids) << run.log;
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(opened, c.settingsOpened);
    // 6, 12, 24 and 48 hours after the same launch moment.
    const int64_t hour = 3600 * 1000;
    for (size_t i = 1; i < fireAt.size(); ++i) EXPECT_NEAR(fireAt[i] - fireAt[0], (int64_t{6} << i) * hour - 6 * hour, 1000);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Launch, NotificationsE2E,
                         ::testing::Values(NotificationCase{"on", true, true, {3, 0, 1, 2}, true, false},
                                           NotificationCase{"off", false, true, {}, true, false},
                                           NotificationCase{"notPermitted", true, false, {}, false, true}),
                         [](const ::testing::TestParamInfo<NotificationCase>& i) { return std::string(i.param.name); });
