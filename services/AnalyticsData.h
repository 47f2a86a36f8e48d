#pragma once
// Usage counters the analytics report. Stand-in: only the match counts the loading dispatch reads.
// Face: the loading dispatch reads the match counts.
class AnalyticsData {
public:
    static inline int OnlineMatchCount = 0;
    static inline int FriendMatchCount = 0;
};
