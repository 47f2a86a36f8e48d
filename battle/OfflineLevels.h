#pragma once
// Stand-in for the campaign tables: only the values the game data and the hero read. The level
// tables, trophy bands, daily rewards and everything else of the campaign are not here yet.
#include <array>
#include <vector>

// The built-in trophy bands of the result screens.
struct OfflineTrophyDefaults {
    std::vector<int> winMin{0, 900, 1201, 2100, 2401, 4800, 7201, 7500};
    std::vector<int> winMax{899, 1200, 2099, 2400, 4799, 7200, 7499, 7800};
    std::vector<int> winCount{30, 29, 30, 29, 30, 29, 30, 29, 26};
    std::vector<int> looseMin{0, 300, 900, 1200};
    std::vector<int> looseMax{299, 899, 1199, 7199};
    std::vector<int> looseCount{-7, -14, -27, -29, -32};
};

class OfflineLevels {
public:
    static inline int MAX_UNLOCK_LEVEL = 1;
    static constexpr int BUTTON_ONLINE_ON_FROM_LEVEL = 1;
    static constexpr std::array<int, 45> onlineNewCareUnlockCountList{
        2,    10,   20,   40,   80,   120,  150,  200,  250,  300,  350,  400,  450,  500,  550,
        600,  650,  700,  750,  800,  1250, 1275, 1300, 1325, 1350, 1375, 1400, 1425, 1450, 1550,
        3000, 3125, 3150, 3175, 3200, 3215, 3250, 3275, 3500, 5500, 5550, 5575, 6000, 6500, 7000};

    // Trophy bands of the result screens; the welcome configuration may replace each, at any length.
    static inline std::vector<int> trophyWinSlabMin = OfflineTrophyDefaults{}.winMin;
    static inline std::vector<int> trophyWinSlabMax = OfflineTrophyDefaults{}.winMax;
    static inline std::vector<int> trophyWinCount = OfflineTrophyDefaults{}.winCount;
    static inline std::vector<int> trophyLooseSlabMin = OfflineTrophyDefaults{}.looseMin;
    static inline std::vector<int> trophyLooseSlabMax = OfflineTrophyDefaults{}.looseMax;
    static inline std::vector<int> trophyLooseCount = OfflineTrophyDefaults{}.looseCount;
    static void ResetTrophyTables() {
        OfflineTrophyDefaults d;
        trophyWinSlabMin = d.winMin;
        trophyWinSlabMax = d.winMax;
        trophyWinCount = d.winCount;
        trophyLooseSlabMin = d.looseMin;
        trophyLooseSlabMax = d.looseMax;
        trophyLooseCount = d.looseCount;
    }

    // Hero, crown tower and castle health of each level; -1 keeps the stat sheet. Until the level
    // table is built every level keeps the sheets.
    static inline std::vector<std::array<int, 3>> levelHealths;
    static std::array<int, 3> GetHealthHeroTowerCasel(int level) {
        if (level >= 0 && level < static_cast<int>(levelHealths.size())) return levelHealths[level];
        return {-1, -1, -1};
    }
};
