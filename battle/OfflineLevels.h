#pragma once
// Stand-in for the campaign tables: only the values the game data, the hero and the towers read.
// The level decks, wave scripts, daily rewards and the rest are not here yet.
// Face: the game data and the saved game read the unlock values.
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

    // Hero, crown tower and castle health of a level (-1 is the tutorial battle); no row keeps the
    // template's value.
    static std::array<int, 3> GetHealthHeroTowerCasel(int level) {
        struct Row {
            int from, to;
            std::array<int, 3> health;
        };
        static constexpr Row rows[] = {
            {-1, -1, {2000, 150, 150}},   {0, 0, {5000, 200, 500}},      {1, 1, {500, 300, 600}},
            {2, 2, {500, 400, 700}},      {3, 3, {600, 500, 800}},       {4, 4, {600, 500, 1000}},
            {5, 5, {600, 600, 1000}},     {6, 6, {700, 600, 1000}},      {7, 9, {800, 700, 1100}},
            {10, 10, {800, 800, 1200}},   {11, 13, {900, 800, 1200}},    {14, 18, {1100, 1000, 1350}},
            {19, 20, {1200, 1000, 1350}}, {21, 23, {1200, 1100, 1500}},  {24, 28, {1350, 1100, 1500}},
            {29, 29, {1350, 1250, 1650}}, {30, 33, {1550, 1450, 1950}},  {34, 35, {1550, 1450, 2250}},
            {36, 38, {1950, 1800, 2250}}, {39, 48, {1950, 1800, 2500}},  {49, 54, {2250, 2250, 2950}},
        };
        for (const Row& r : rows)
            if (level >= r.from && level <= r.to) return r.health;
        return {500, 500, 500};
    }
};
