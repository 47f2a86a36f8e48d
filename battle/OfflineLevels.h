#pragma once
// The fixed data of the campaign and of bot matches: level times, decks, healths, first-win rewards,
// coins, trophy tables, daily rewards, and the counters that pick the difficulty and the bot script.
// Face: the game data, the saved game, the hero and the towers read the unlock values and the healths.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/EnemyType.h"

enum class OfflineChallengesLevelReword : int { NULL_ = 0, CARD = 1, CHEST_WOOD = 2, CHEST_SILVER = 3, CHEST_GOLD = 4 };
enum class DailyRewordType : int { COINS = 0, GEMS = 1, CHEST_WOOD = 2, CHEST_SILVER = 3, CHEST_GOLD = 4 };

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
    using Deck = std::array<EnemyType, 8>;
    using Row2 = std::array<int, 2>;

    static constexpr int TOTAL_LEVEL = 55;
    static inline int MAX_UNLOCK_LEVEL = 1;
    static constexpr int MAX_PLAY_DEFICALT_LEVEL = 0;
    static inline int COUNTER_PLAY_DEFICALT_LEVEL = 0;
    static constexpr int BUTTON_ONLINE_ON_FROM_LEVEL = 1;
    static inline EnemyType NEW_UNLOCK_CARD = EnemyType::Nun;
    static inline int COUNTER_ONLINE_LEVEL_PLAY = 0;
    static inline bool IS_LAST_MATCH_WIN = false;

    static constexpr std::array<int, 45> onlineNewCareUnlockCountList{
        2,    10,   20,   40,   80,   120,  150,  200,  250,  300,  350,  400,  450,  500,  550,
        600,  650,  700,  750,  800,  1250, 1275, 1300, 1325, 1350, 1375, 1400, 1425, 1450, 1550,
        3000, 3125, 3150, 3175, 3200, 3215, 3250, 3275, 3500, 5500, 5550, 5575, 6000, 6500, 7000};

    static constexpr std::array<float, 76> levelsTime = [] {
        std::array<float, 76> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = i < 3 ? 5.0f : 3.5f;
        return t;
    }();
    // Minutes of a level; an index outside the table falls back to the last entry.
    static float LevelMinutes(int level);

    // The trophy tables; the server's welcome reply may replace a group (SetTrophyTables).
    static inline std::vector<int> trophyWinSlabMin = OfflineTrophyDefaults{}.winMin;
    static inline std::vector<int> trophyWinSlabMax = OfflineTrophyDefaults{}.winMax;
    static inline std::vector<int> trophyWinCount = OfflineTrophyDefaults{}.winCount;
    static inline std::vector<int> trophyLooseSlabMin = OfflineTrophyDefaults{}.looseMin;
    static inline std::vector<int> trophyLooseSlabMax = OfflineTrophyDefaults{}.looseMax;
    static inline std::vector<int> trophyLooseCount = OfflineTrophyDefaults{}.looseCount;
    static void ResetTrophyTables();

    static void ResetStatics();

    // A group from the server is taken only when its ranges pair up and every range has a count;
    // wins must not take trophies and losses must not give them. Otherwise the built-in group stays.
    static bool SetTrophyTables(bool win, const std::vector<int>& mins, const std::vector<int>& maxs,
                                const std::vector<int>& counts);
    // The server profile's unlocked-level count: 1..TOTAL_LEVEL + 1, else the local value stays.
    static bool SetMaxUnlockLevelFromServer(int value);

    static bool campaign();
    // The tutorial battle is the campaign battle played while the tutorial is pending.
    static bool tutorialBattle();

    static int GetWinCups(int cups);
    static int GetLoseCups(int cups);

    static constexpr std::array<int, 12> onlineCoins{7, 9, 11, 12, 14, 16, 18, 20, 24, 44, 48, 50};
    static constexpr std::array<int, 100> campaignCoins = [] {
        constexpr std::array<int, 12> steps{5, 7, 10, 12, 14, 16, 18, 20, 22, 24, 26, 30};
        std::array<int, 100> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = i < 60 ? steps[i / 5] : 12;
        return t;
    }();
    static int GetWinCoins(int levelSelected, int xpLevel);

    static void Set_IS_LAST_MATCH_WIN(bool won);

    static void SetCOUNTER_PLAY_DEFICALT_LEVEL(bool reset);
    static int GetCOUNTER_PLAY_DEFICALT_LEVEL();
    static bool PlayDifficultLevel(int level);

    // The bot-table entry of the next bot match (0..29).
    static int SetLevelOnlineCalculated();

    // The player's fixed deck of a level; none outside -1..54 (the tutorial deck while it runs).
    static std::optional<Deck> GetOfflineCurrentLevelDeck(int level);
    // A developer's deck played in place of every level's own (never the tutorial's); none normally.
    static inline std::optional<Deck> developerDeck;

    static std::array<int, 3> GetHealthHeroTowerCasel(int level);

    // A card's description in the current language; "TMP Name" for a kind without one.
    static std::string GetCharaterInfoDiscription(EnemyType kind);

    static OfflineChallengesLevelReword GetOfflineChallegesLevelReword(int level);
    static std::vector<std::pair<int, EnemyType>> cardRewards();

    static std::vector<Row2> GetDailyReword(int week);
    static std::vector<Row2> GetDailyRewordLoginStreak(int day);
    static DailyRewordType GetIntToDailyRewordType(int t);

private:
    static int slab(int cups, const std::vector<int>& mins, const std::vector<int>& maxs,
                    const std::vector<int>& counts);
};
