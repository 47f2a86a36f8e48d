#pragma once
// Stand-in for the campaign tables: only the values the game data and the hero read. The level
// tables, trophy bands, daily rewards and everything else of the campaign are not here yet.
#include <array>
#include <vector>

class OfflineLevels {
public:
    static inline int MAX_UNLOCK_LEVEL = 1;
    static constexpr int BUTTON_ONLINE_ON_FROM_LEVEL = 1;
    static constexpr std::array<int, 45> onlineNewCareUnlockCountList{
        2,    10,   20,   40,   80,   120,  150,  200,  250,  300,  350,  400,  450,  500,  550,
        600,  650,  700,  750,  800,  1250, 1275, 1300, 1325, 1350, 1375, 1400, 1425, 1450, 1550,
        3000, 3125, 3150, 3175, 3200, 3215, 3250, 3275, 3500, 5500, 5550, 5575, 6000, 6500, 7000};

    // Hero, crown tower and castle health of each level; -1 keeps the stat sheet. Until the level
    // table is built every level keeps the sheets.
    static inline std::vector<std::array<int, 3>> levelHealths;
    static std::array<int, 3> GetHealthHeroTowerCasel(int level) {
        if (level >= 0 && level < static_cast<int>(levelHealths.size())) return levelHealths[level];
        return {-1, -1, -1};
    }
};
