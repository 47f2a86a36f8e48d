#pragma once
// The saved game as a record: 49 keys in their file order, written as one JSON object without white
// space. The reader checks every key on its own: a missing or unusable key takes the given base
// value (the first-run value, the backup's, or this device's for a cloud copy) and is reported, so
// one bad value never costs the rest of the file.
#include <array>
#include <optional>
#include <string>
#include <vector>

class GloalConstants;

class SavingData {
public:
    bool IS_FTUE_ON = true, IS_FTUE_ON_MENU = true, IS_FTUE_ON_MENU_BATTLE = true, IS_FTUE_ON_ONLINE_BUTTON = true,
         IS_FTUE_ON_MENU_CARD_CHANGE = true;
    bool IS_CHEST_OPEN_FROM_OFFLINE_WIN = false;
    bool IsGoogleRewardGiven = false, IsFacebookRewardGiven = false;
    std::optional<std::vector<int>> cardCollectedCount, upgradeLavels, enemyCardFoundAndNotFound, chestSequence,
        OfflineCollectedStar;
    int MY_GEMS = 0, MY_COINS = 100, MY_XP_LEVEL = 0, MY_XP_COUNT = 0, MY_CUPS = 100;
    std::string MY_NAME;
    int MY_PHOTO_ID = 0;
    std::string MY_PHOTO_URL;
    int MY_WINS = 0, MY_TOTAL_GAMES = 0, MY_THREE_SHILD_WIN = 0, MY_HIGHEST_TROPHY_OR_CUP = 0,
        MY_HIGHEST_LOGIN_STREAK = 0, MY_LOGIN_STREAK_DAY = 0, MY_WIN_STREAK = 0, MY_HIGHEST_WIN_STREAK = 0;
    int MAX_UNLOCK_LEVEL = 1;
    // Per chest slot 1..4: unlock start time, chest type and chest state texts, and the gem price.
    std::array<std::string, 4> strRMSStartTimeSlot, strRMSChestTypeSlot, strRMSChestStateSlot;
    std::array<int, 4> strRMSChestGemSlot{0, 0, 0, 0};
    std::array<std::array<int, 8>, 3> battleDectNo{};

    SavingData();  // the record defaults (what a key missing from a file meant in the older game)
    bool operator==(const SavingData&) const = default;

    // The values of a brand-new player, with the given starting card lists.
    static SavingData FirstRun(const GloalConstants& lists);
    // The current player state.
    static SavingData FromState(const GloalConstants& gc);
    // Puts every field into the state (the caller deals with IS_FTUE_ON's first-run side effects).
    void ApplyToState(GloalConstants& gc) const;

    std::string ToJson() const;

    // Where the base values of a read come from; the problem lines say which one was used.
    enum class Base { FirstRun, Backup, ThisDevice };
    struct ReadResult;
    static ReadResult Parse(const std::string& text, const SavingData& base, Base from = Base::FirstRun);

    static constexpr int KEY_COUNT = 49;
};

struct SavingData::ReadResult {
    std::optional<SavingData> record;   // none: not JSON, or not one object
    std::vector<std::string> problems;  // one line per key that was missing, repaired or defaulted
    bool defaulted = false;             // some key fell back to the base value
    int namesCut = 0;                   // of the problems, names cut to the limit: mended in place
    std::vector<std::string> missingKeys;  // of the problems, the keys the text lacks
    int knownKeys = 0;                  // how many of the 49 keys were present
};
