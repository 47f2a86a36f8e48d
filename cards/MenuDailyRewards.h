#pragma once
// Stand-in for the daily login rewards: the flag the fly-ins read and the "reward due" question of
// the first screen. The reward table, the streak and the screen are not built yet; until they are,
// no reward is ever due unless a test says so.
// Face: the campaign result sets the coin fly-in flag.
class MenuDailyRewards {
public:
    static inline bool IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN = false;
    // What IsDailyRewardCompleted answers, and how often it was asked (its real form uses up the day).
    static inline bool rewardDue = false;
    static inline int askedCount = 0;
    static bool IsDailyRewardCompleted() {
        ++askedCount;
        return rewardDue;
    }
};
