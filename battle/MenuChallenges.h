#pragma once
// Stand-in for the campaign level map: the selected level, which the loading dispatch reports, and
// the replay of that level. The map screen is not built yet.
// Face: the loading dispatch reads the selected level.
class MenuChallenges {
public:
    static inline int levelCurrentSelected = 0;  // 0-based

    // The selected level again, through the loading scene.
    static void OnClickReplayOffline();
};
