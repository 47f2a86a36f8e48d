// The daily reward's once-per-launch check on the server's clock: the day and streak it moves on,
// the window it restarts, and what a device clock moved either way (or an unreadable start) does.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/MenuDailyRewards.h"
#include "core/DateTimeText.h"
#include "platform/engine/Prefs.h"

using G = GloalConstants;
using D = MenuDailyRewards;
using P = engine::Prefs;

namespace {

constexpr const char* NOW = "2026-03-01T12:00:00Z";  // the fixture's device clock

DateTimeText::Instant hoursBefore(double h) {
    return *DateTimeText::Parse(NOW) - std::chrono::milliseconds(static_cast<int64_t>(h * 3600 * 1000));
}

class DailyRewardTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        D::ResetStatics();
        G::ResetSeverTime();
    }
    // The server answers with the device's own clock.
    static void serverTime() { G::SetServerTime(DateTimeText::ToMillis(DateTimeText::DeviceNow())); }
    static void cycle(int day, int streak, double startHoursAgo) {
        P::setInt(D::PREF_CURRENT_DAY, day);
        P::setInt(D::PREF_SAVED_DAY_STREAK, streak);
        P::setString(D::PREF_START, DateTimeText::Format(hoursBefore(startHoursAgo)));
    }
    static std::string start() { return P::getString(D::PREF_START); }
};

struct DueCase {
    const char* name;
    double hoursAgo;
    bool due;
    int day, streak;  // afterwards
};

class DailyRewardDue : public DailyRewardTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DailyRewardDue, GapDecidesTheNextDay) {
    const DueCase& c = GetParam();
    serverTime();
    cycle(6, 6, c.hoursAgo);
    const std::string before = start();
    EXPECT_EQ(D::IsDailyRewardCompleted(), c.due);
    EXPECT_EQ(D::CURRENT_DAY, c.day);
    EXPECT_EQ(D::SAVED_DAY_STREAK, c.streak);
    EXPECT_EQ(D::CURRENT_DAY_STREAK, c.streak) << "the streak the screen and the profile show";
    EXPECT_EQ(P::getInt(D::PREF_CURRENT_DAY), c.day);
    EXPECT_EQ(P::getInt(D::PREF_SAVED_DAY_STREAK), c.streak);
    // A due check restarts the window at the check, not at the old window's end.
    EXPECT_EQ(start(), c.due ? std::string(NOW) : before);
    EXPECT_EQ(P::getString(D::PREF_START_STREAK), c.due ? std::string(NOW) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Gaps, DailyRewardDue,
                         ::testing::Values(DueCase{"Hours20", 20, false, 6, 6}, DueCase{"Exactly24", 24, false, 6, 6},
                                           DueCase{"Hours30", 30, true, 7, 7}, DueCase{"Hours47", 47.9, true, 7, 7},
                                           DueCase{"Exactly48", 48, true, 1, 1}, DueCase{"Hours50", 50, true, 1, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DailyRewardTest, ADeviceClockMovedEitherWayGainsNothing) {
    // No server time: an ended window stays shut, however far the device clock went ahead.
    cycle(3, 3, 30);
    EXPECT_FALSE(D::IsDailyRewardCompleted());
    EXPECT_EQ(P::getInt(D::PREF_CURRENT_DAY), 3);
    cycle(3, 3, 500);
    EXPECT_FALSE(D::IsDailyRewardCompleted());

    // With server time, a window start from a clock that ran ahead is taken back to now (no reward,
    // and no lock-out until that clock's future comes).
    serverTime();
    cycle(3, 3, -72);
    EXPECT_FALSE(D::IsDailyRewardCompleted());
    EXPECT_EQ(start(), NOW);
    EXPECT_EQ(P::getInt(D::PREF_CURRENT_DAY), 3);

    // The device clock set back a day: the server's answer puts the offset back, so its now decides.
    cycle(3, 3, 30);
    DateTimeText::PinDeviceNow(hoursBefore(24));
    G::SetServerTime(DateTimeText::ToMillis(*DateTimeText::Parse(NOW)));
    EXPECT_TRUE(D::IsDailyRewardCompleted());
    EXPECT_EQ(D::CURRENT_DAY, 4);
}

TEST_F(DailyRewardTest, AnUnreadableOrMissingStartOpensAWindowNow) {
    serverTime();
    for (const char* bad : {"", "yesterday", "31/31/2026 99:99"}) {
        P::setString(D::PREF_START, bad);
        EXPECT_FALSE(D::IsDailyRewardCompleted()) << bad;
        EXPECT_EQ(start(), NOW) << bad;
    }
    P::deleteKey(D::PREF_START);
    EXPECT_FALSE(D::IsDailyRewardCompleted());
    EXPECT_EQ(start(), NOW);
}

TEST(DailyRewardScreen, WeekStreakRowAndMedal) {
    struct W {
        int day, week;
    };
    for (W w : {W{1, 0}, W{6, 0}, W{7, 0}, W{8, 1}, W{14, 1}, W{15, 2}, W{0, 0}, W{-5, 0}})
        EXPECT_EQ(D::WeekOf(w.day), w.week) << w.day;
    struct R {
        int streak, row;
    };
    for (R r : {R{2, 0}, R{7, 5}, R{10, 8}, R{11, 0}, R{20, 9}, R{21, 0}}) EXPECT_EQ(D::StreakRow(r.streak), r.row) << r.streak;
    EXPECT_EQ(D::MedalSprite(6), "imgBrowns");
    EXPECT_EQ(D::MedalSprite(7), "imgSilver");
    EXPECT_EQ(D::MedalSprite(14), "imgSilver");
    EXPECT_EQ(D::MedalSprite(15), "imgGold");
}

}  // namespace
