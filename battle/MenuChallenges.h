#pragma once
// Stand-in for the campaign level map: only the selected level, which the loading dispatch reports.
// The map screen is not built yet.
// Face: the loading dispatch reads the selected level.
class MenuChallenges {
public:
    static inline int levelCurrentSelected = 0;  // 0-based
};
