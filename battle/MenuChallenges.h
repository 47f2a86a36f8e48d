#pragma once
// Stand-in for the campaign level map: only the selected level, which the loading dispatch reports.
// The map screen is not built yet.
class MenuChallenges {
public:
    static inline int levelCurrentSelected = 0;  // 0-based
};
