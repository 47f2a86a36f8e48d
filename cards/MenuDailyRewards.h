#pragma once
// The daily login reward: the once-per-launch check that moves the day and the login streak on
// (on the server's clock, so a device clock moved either way gains nothing), and the screen with
// the week's seven day tiles, the streak bonus, Collect and the double-reward video.
// Face: the home screen asks whether the reward is due; the fly-ins read the offline-win flag.
#include <string>
#include <vector>

#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "shop/IAdListner.h"

class CardDaily;
namespace engine {
class Image;
class Text;
}  // namespace engine

class MenuDailyRewards : public engine::Component, public HomePage, public IAdListner {
public:
    static inline bool IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN = false;
    // The cycle: the day of the reward table (1, 2, ... on and on) and the login streak.
    static inline int CURRENT_DAY = 1;
    static inline int SAVED_DAY_STREAK = 1;
    // The streak as shown, here and on the profile: the launch's due test sets it.
    static inline int CURRENT_DAY_STREAK = 0;
    // How often the launch asked (asking uses up the day, so the home screen asks at most once).
    static inline int askedCount = 0;

    static constexpr const char* PREF_CURRENT_DAY = "CURRENT_DAY";
    static constexpr const char* PREF_SAVED_DAY_STREAK = "SAVED_DAY_STREAK";
    static constexpr const char* PREF_START = "strRMSStartTimeDailyReward";
    static constexpr const char* PREF_START_STREAK = "strRMSStartTimeDailyRewardStreak";
    static constexpr double WINDOW_SECONDS = 86400;
    static constexpr const char* VIDEO_PLACEMENT = "DailyRewardWatchVideoCoin";
    static constexpr const char* NO_VIDEO = "Sorry video ad not available. Try after sometime.";

    // Whether a new day's reward is due. When it is, the day and the streak have moved on and a
    // new 24 h window has started now.
    static bool IsDailyRewardCompleted();
    // A fresh 24 h window from the server's now.
    static void StartWindowNow();
    // The stored window start, or a fresh window when none is stored and the server's clock is known
    // (else the launch's due test starts it).
    static void GetDailyRewordTimeRMSData();
    // The week a day belongs to (days 7w+1 .. 7w+7), never below 0.
    static int WeekOf(int day);
    // The streak-bonus row of a streak (> 1).
    static int StreakRow(int streak);
    static std::string MedalSprite(int streak);
    static void ResetStatics();

    std::vector<engine::Ref<CardDaily>> cardDailies;
    engine::Ref<engine::GameObject> objStreak, btnVideo, btnCollect;
    engine::Ref<engine::Text> txtTitle, txtStreak, txtStreakCount, txtCollect, txtClaim;
    engine::Ref<engine::Image> imgStreakIcon, imgMedal;
    // Set by the first payout of a showing; a late video reward pays nothing after it.
    bool collected = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;

    void Entered(GameState) override { Reset(); }
    // The back key collects.
    void Back() override { OnClickCollect(); }
    void Reset();
    void SetTxtLAll();
    void OnClickCollect();
    void OnClickClaim();
    void onAdClosed(RewardType rewardType, int videoRewardValue) override;

private:
    CardDaily* today() const;
    void collect(int multiplier);
    void payStreakBonus();
};
