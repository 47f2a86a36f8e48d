#pragma once
// The usage counters the analytics events report, kept as preference texts ("True"/"False",
// decimal) across runs, and the physical day of use.
// Face: the loading dispatch reads the match counts.
#include <cstdint>
#include <memory>
#include <string>

class AnalyticsData {
public:
    static AnalyticsData* Instance;
    static inline bool GameLaunched = false;
    static inline bool DailyTaskOnceOpened = false;
    static inline int lastLevelLooseCount = 0;
    static inline bool IsEasyLevel = false;
    static inline int PhysicalDay = 0;
    static inline int PackDolarValue = 0;
    static inline int CoinsTotalPurchases = 0;
    static inline int GemsTotalPurchases = 0;
    static inline int TotalPurchases = 0;
    static inline int OnlineMatchCount = 0;
    static inline int MatchCount = 0;
    static inline int FriendMatchCount = 0;
    int64_t startingDayTime = 0;
    int64_t lastSeenTime = 0;
    static constexpr const char* physicalDayInMillKey = "physicalDayInMill";
    static constexpr const char* lastSeenInMillKey = "lastSeenInMill";
    static constexpr const char* dayKey = "Day";
    static constexpr int64_t dayInMillisec = 86400000;

    static AnalyticsData* getInstance();
    void loadEventValues();
    void CheckPhysicalDay();

    static void IncrementOnlineMatchCount();
    static void IncrementMatchCount();
    static void IncrementFriendMatchCount();
    static void IncrementLooseCount();
    static void ResetLooseCount();
    static void SaveGemPurchaces();
    static void SaveCoinPurchaces();
    static void SaveToatalPurchaces();
    static void SetGameLaunched();

    // Tests: counters back to their start values.
    static void Reset();

private:
    static std::unique_ptr<AnalyticsData> held_;
};
