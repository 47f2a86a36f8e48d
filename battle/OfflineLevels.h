#pragma once
// The fixed data of the campaign and of bot matches: level times, decks, healths, first-win rewards,
// coins, trophy tables, daily rewards, and the counters that pick the difficulty and the bot script.
// Header only: the hero and the saved game read it from below the battle folder.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

enum class OfflineChallengesLevelReword : int { NULL_ = 0, CARD = 1, CHEST_WOOD = 2, CHEST_SILVER = 3, CHEST_GOLD = 4 };
enum class DailyRewordType : int { COINS = 0, GEMS = 1, CHEST_WOOD = 2, CHEST_SILVER = 3, CHEST_GOLD = 4 };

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
    static float LevelMinutes(int level) {
        if (level < 0 || level >= static_cast<int>(levelsTime.size())) {
            engine::log::warning("level time asked for level " + std::to_string(level) + "; using the last entry");
            return levelsTime.back();
        }
        return levelsTime[static_cast<size_t>(level)];
    }

    // The trophy tables; the server's welcome reply may replace a group (SetTrophyTables).
    static inline std::vector<int> trophyWinSlabMin{0, 900, 1201, 2100, 2401, 4800, 7201, 7500};
    static inline std::vector<int> trophyWinSlabMax{899, 1200, 2099, 2400, 4799, 7200, 7499, 7800};
    static inline std::vector<int> trophyWinCount{30, 29, 30, 29, 30, 29, 30, 29, 26};
    static inline std::vector<int> trophyLooseSlabMin{0, 300, 900, 1200};
    static inline std::vector<int> trophyLooseSlabMax{299, 899, 1199, 7199};
    static inline std::vector<int> trophyLooseCount{-7, -14, -27, -29, -32};

    static void ResetStatics() {
        MAX_UNLOCK_LEVEL = 1;
        COUNTER_PLAY_DEFICALT_LEVEL = 0;
        NEW_UNLOCK_CARD = EnemyType::Nun;
        COUNTER_ONLINE_LEVEL_PLAY = 0;
        IS_LAST_MATCH_WIN = false;
        trophyWinSlabMin = {0, 900, 1201, 2100, 2401, 4800, 7201, 7500};
        trophyWinSlabMax = {899, 1200, 2099, 2400, 4799, 7200, 7499, 7800};
        trophyWinCount = {30, 29, 30, 29, 30, 29, 30, 29, 26};
        trophyLooseSlabMin = {0, 300, 900, 1200};
        trophyLooseSlabMax = {299, 899, 1199, 7199};
        trophyLooseCount = {-7, -14, -27, -29, -32};
    }

    // A group from the server is taken only when its ranges pair up and every range has a count;
    // wins must not take trophies and losses must not give them. Otherwise the built-in group stays.
    static bool SetTrophyTables(bool win, const std::vector<int>& mins, const std::vector<int>& maxs,
                                const std::vector<int>& counts) {
        bool ok = !mins.empty() && mins.size() == maxs.size() && counts.size() >= mins.size();
        for (int c : counts) ok = ok && (win ? c >= 0 : c <= 0);
        if (!ok) {
            engine::log::warning(std::string("server trophy table refused (") + (win ? "win" : "loss") +
                                 "): lengths or signs do not fit; keeping the built-in table");
            return false;
        }
        (win ? trophyWinSlabMin : trophyLooseSlabMin) = mins;
        (win ? trophyWinSlabMax : trophyLooseSlabMax) = maxs;
        (win ? trophyWinCount : trophyLooseCount) = counts;
        return true;
    }
    // The server profile's unlocked-level count: 1..TOTAL_LEVEL + 1, else the local value stays.
    static bool SetMaxUnlockLevelFromServer(int value) {
        if (value < 1 || value > TOTAL_LEVEL + 1) {
            engine::log::warning("server MAX_UNLOCK_LEVEL " + std::to_string(value) + " refused");
            return false;
        }
        MAX_UNLOCK_LEVEL = value;
        return true;
    }

    static bool campaign() { return LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode; }
    // The tutorial battle is the campaign battle played while the tutorial is pending.
    static bool tutorialBattle() { return campaign() && GloalConstants::IS_FTUE_ON; }

    static int GetWinCups(int cups) {
        if (campaign()) return 0;
        return slab(cups, trophyWinSlabMin, trophyWinSlabMax, trophyWinCount);
    }
    static int GetLoseCups(int cups) {
        if (cups <= 0 || campaign()) return 0;
        return slab(cups, trophyLooseSlabMin, trophyLooseSlabMax, trophyLooseCount);
    }

    static constexpr std::array<int, 12> onlineCoins{7, 9, 11, 12, 14, 16, 18, 20, 24, 44, 48, 50};
    static constexpr std::array<int, 100> campaignCoins = [] {
        constexpr std::array<int, 12> steps{5, 7, 10, 12, 14, 16, 18, 20, 22, 24, 26, 30};
        std::array<int, 100> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = i < 60 ? steps[i / 5] : 12;
        return t;
    }();
    static int GetWinCoins(int levelSelected, int xpLevel) {
        if (!campaign()) return xpLevel >= 2 && xpLevel <= 13 ? onlineCoins[static_cast<size_t>(xpLevel - 2)] : 5;
        return levelSelected >= 0 && levelSelected < 100 ? campaignCoins[static_cast<size_t>(levelSelected)] : 5;
    }

    static void Set_IS_LAST_MATCH_WIN(bool won) {
        IS_LAST_MATCH_WIN = won;
        engine::Prefs::setInt("IS_LAST_MATCH_WIN", won ? 1 : 0);
    }

    static void SetCOUNTER_PLAY_DEFICALT_LEVEL(bool reset) {
        COUNTER_PLAY_DEFICALT_LEVEL = reset ? 0 : GetCOUNTER_PLAY_DEFICALT_LEVEL() + 1;
        engine::Prefs::setInt("COUNTER_PLAY_DEFICALT_LEVEL", COUNTER_PLAY_DEFICALT_LEVEL);
    }
    static int GetCOUNTER_PLAY_DEFICALT_LEVEL() {
        COUNTER_PLAY_DEFICALT_LEVEL = engine::Prefs::getInt("COUNTER_PLAY_DEFICALT_LEVEL", 0);
        return COUNTER_PLAY_DEFICALT_LEVEL;
    }
    static bool PlayDifficultLevel(int level) {
        bool hard = MAX_PLAY_DEFICALT_LEVEL >= GetCOUNTER_PLAY_DEFICALT_LEVEL();
        engine::log::info("Level : " + std::to_string(level) + (hard ? " Started Difficult Level" : " Started Easy Level"));
        return hard;
    }

    // The bot-table entry of the next bot match (0..29).
    static int SetLevelOnlineCalculated() {
        const char* key = "COUNTER_ONLINE_LEVEL_PLAY";
        if (!engine::Prefs::hasKey(key)) {
            COUNTER_ONLINE_LEVEL_PLAY = 1;
            engine::Prefs::setInt(key, 1);
        } else {
            COUNTER_ONLINE_LEVEL_PLAY = engine::Prefs::getInt(key) + 1;
            if (COUNTER_ONLINE_LEVEL_PLAY <= 10) {
                engine::Prefs::setInt(key, COUNTER_ONLINE_LEVEL_PLAY);
            } else {
                if (engine::Prefs::hasKey("IS_LAST_MATCH_WIN"))
                    IS_LAST_MATCH_WIN = engine::Prefs::getInt("IS_LAST_MATCH_WIN") == 1;
                COUNTER_ONLINE_LEVEL_PLAY = engine::Random::range(1, 10) + (IS_LAST_MATCH_WIN ? 20 : 10);
            }
        }
        if (COUNTER_ONLINE_LEVEL_PLAY > 30) COUNTER_ONLINE_LEVEL_PLAY = engine::Random::range(0, 30);
        if (COUNTER_ONLINE_LEVEL_PLAY <= 0) return 0;
        return std::min(COUNTER_ONLINE_LEVEL_PLAY, 30) - 1;
    }

    // The player's fixed deck of a level; none outside -1..54 (the tutorial deck while it runs).
    static std::optional<Deck> GetOfflineCurrentLevelDeck(int level) {
        using E = EnemyType;
        constexpr E N = E::Nun;
        if (GloalConstants::IS_FTUE_ON || level == -1)
            return Deck{E::SWORD_MAN, E::FIRE_THROWING_BAT, E::ARROW_SHOWER, E::DWARF, E::ARCHER, E::BIG_GUY, N, N};
        if (level < 0 || level > 54) return std::nullopt;
        Deck d{E::ARCHER, E::SWORD_MAN, E::DWARF, E::BIG_GUY, E::FIRE_THROWING_BAT, E::ARROW_SHOWER, N, N};
        if (level == 0) return d;
        d[6] = E::BOMBER_DWARF;
        if (level <= 3) return d;
        d[7] = E::DRAGON;
        if (level <= 8) return d;
        d = {E::ARCHER, E::SWORD_MAN, E::DWARF, E::BIG_GUY, E::SWINE, E::ARROW_SHOWER, E::BOMBER_DWARF, E::DRAGON};
        // Each later band changes one slot (1-based slot numbers as the tables give them).
        struct Edit { int from, slot; E kind; };
        constexpr std::array<Edit, 9> edits{{{14, 1, E::ARCHER_SEE_THREW}, {19, 7, E::IRON_ROBO_MINI},
                                             {24, 4, E::LASER_TOWER}, {29, 5, E::CANNON},
                                             {34, 8, E::DRAGON_RIDER}, {39, 3, E::JUGGERNOT},
                                             {44, 6, E::MISSILE}, {49, 2, E::POINTED_ARMERED_BULL},
                                             {54, 7, E::NINJA}}};
        for (const Edit& e : edits)
            if (level >= e.from) d[static_cast<size_t>(e.slot - 1)] = e.kind;
        return d;
    }

    static std::array<int, 3> GetHealthHeroTowerCasel(int level) {
        if (GloalConstants::IS_FTUE_ON || level == -1) return {2000, 150, 150};
        struct Band { int to; std::array<int, 3> h; };
        static constexpr std::array<Band, 21> bands{{
            {0, {5000, 200, 500}},    {1, {500, 300, 600}},     {2, {500, 400, 700}},     {3, {600, 500, 800}},
            {4, {600, 500, 1000}},    {5, {600, 600, 1000}},    {6, {700, 600, 1000}},    {9, {800, 700, 1100}},
            {10, {800, 800, 1200}},   {13, {900, 800, 1200}},   {18, {1100, 1000, 1350}}, {20, {1200, 1000, 1350}},
            {23, {1200, 1100, 1500}}, {28, {1350, 1100, 1500}}, {29, {1350, 1250, 1650}}, {33, {1550, 1450, 1950}},
            {35, {1550, 1450, 2250}}, {38, {1950, 1800, 2250}}, {48, {1950, 1800, 2500}}, {54, {2250, 2250, 2950}},
            {-1, {500, 500, 500}}}};
        if (level >= 0 && level <= 54)
            for (const Band& b : bands)
                if (b.to >= level) return b.h;
        return bands.back().h;
    }

    static OfflineChallengesLevelReword GetOfflineChallegesLevelReword(int level) {
        using R = OfflineChallengesLevelReword;
        if (GloalConstants::IS_FTUE_ON) return R::NULL_;
        for (int l : {0, 6, 26, 52})
            if (l == level) return R::CHEST_GOLD;
        for (int l : {2, 12, 16, 22, 32, 36, 42, 46})
            if (l == level) return R::CHEST_SILVER;
        for (auto [l, k] : cardRewards())
            if (l == level) {
                NEW_UNLOCK_CARD = k;
                return R::CARD;
            }
        return R::NULL_;
    }
    static std::vector<std::pair<int, EnemyType>> cardRewards() {
        using E = EnemyType;
        return {{1, E::BOMBER_DWARF}, {4, E::DRAGON},     {9, E::SWINE},     {14, E::ARCHER_SEE_THREW},
                {19, E::IRON_ROBO_MINI}, {24, E::LASER_TOWER}, {29, E::CANNON}, {34, E::DRAGON_RIDER},
                {39, E::JUGGERNOT},  {44, E::MISSILE},    {49, E::POINTED_ARMERED_BULL}, {54, E::NINJA}};
    }

    static std::vector<Row2> GetDailyReword(int week) {
        int chest = week == 1 || week == 4 ? 3 : week == 2 ? 4 : 2;
        return {{0, 10}, {1, 1}, {0, 20}, {1, 2}, {0, 30}, {1, 3}, {chest, 1}};
    }
    static std::vector<Row2> GetDailyRewordLoginStreak(int day) {
        std::vector<Row2> r{{1, 2}, {0, 10}, {1, 3}, {0, 15}, {1, 5}, {0, 30}, {1, 10}, {0, 35}, {1, 12}, {1, 12}};
        if (day == 0 || day == 10 || day == -10) r.pop_back();
        return r;
    }
    static DailyRewordType GetIntToDailyRewordType(int t) {
        return t >= 1 && t <= 4 ? static_cast<DailyRewordType>(t) : DailyRewordType::COINS;
    }

private:
    static int slab(int cups, const std::vector<int>& mins, const std::vector<int>& maxs,
                    const std::vector<int>& counts) {
        size_t n = std::min({mins.size(), maxs.size(), counts.size()});
        for (size_t i = 0; i < n; ++i)
            if (cups <= maxs[i] && (i == 0 || cups >= mins[i])) return counts[i];
        return counts.empty() ? 0 : counts.back();
    }
};
