/*
 * Keeps the counters used for analytics and mirrors them in the preferences as text.
 * loadEventValues reads them back and then works out the day count; afterwards each Increment,
 * Save or Set method writes its own value. Loading is tolerant: an absent or malformed entry
 * leaves the member as it was. Numbers go through store, whose save flag lets several writes share
 * one flush.
 */
#include "services/AnalyticsData.h"

#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "services/CustomAnalytics.h"

// A plain view of the object held_ owns; the two must be set and cleared together.
AnalyticsData* AnalyticsData::Instance = nullptr;
std::unique_ptr<AnalyticsData> AnalyticsData::held_;

namespace {

using engine::Prefs;

// Accepts "True" or "true" and their opposites. Anything else, such as "1", is logged and the old
// value stays.
void loadBool(const char* key, bool& into) {
    if (!Prefs::hasKey(key)) return;
    std::string v = Prefs::getString(key, "");
    if (v == "True" || v == "true") into = true;
    else if (v == "False" || v == "false") into = false;
    else engine::log::warning(std::string("AnalyticsData: ") + key + " is not a bool; kept " + (into ? "True" : "False"));
}

template <class T>
void loadNumber(const char* key, T& into) {
    if (!Prefs::hasKey(key)) return;
    std::string v = Prefs::getString(key, "");
    try {
        size_t used = 0;
        long long n = std::stoll(v, &used);
        // stoll stops at the first character it cannot use: "12x" uses 2 of 3, so it is refused
        // rather than read as 12. Text without digits and numbers out of range throw by themselves
        // and end in the same catch.
        if (used != v.size()) throw std::invalid_argument("trailing text");
        into = static_cast<T>(n);
    } catch (const std::exception&) {
        engine::log::warning(std::string("AnalyticsData: ") + key + " is not a number; kept " + std::to_string(into));
    }
}

// Writes the plain decimal text that loadNumber expects. With save false, the caller must see that
// a later write saves.
void store(const char* key, long long v, bool save = true) {
    Prefs::setString(key, std::to_string(v));
    if (save) Prefs::save();
}

int64_t nowMillis() { return DateTimeText::ToMillis(GloalConstants::GetSeverTime()); }

}  // namespace

// Built on first use, with no lock around the test, so first calls must not race on several
// threads.
AnalyticsData* AnalyticsData::getInstance() {
    if (!Instance) {
        held_ = std::make_unique<AnalyticsData>();
        Instance = held_.get();
    }
    return Instance;
}

// Clears the values in memory and leaves the preferences alone, so loadEventValues can bring the
// stored ones back.
void AnalyticsData::Reset() {
    GameLaunched = DailyTaskOnceOpened = IsEasyLevel = false;
    lastLevelLooseCount = PhysicalDay = PackDolarValue = 0;
    CoinsTotalPurchases = GemsTotalPurchases = TotalPurchases = 0;
    OnlineMatchCount = MatchCount = FriendMatchCount = 0;
    held_.reset();
    // Without this, getInstance would hand out the destroyed object instead of building a new one.
    Instance = nullptr;
}

void AnalyticsData::loadEventValues() {
    loadBool("GameLaunched", GameLaunched);
    loadBool("DailyTaskOnceOpened", DailyTaskOnceOpened);
    loadNumber("lastLevelLooseCount", lastLevelLooseCount);
    loadNumber("CoinsTotalPurchases", CoinsTotalPurchases);
    loadNumber("GemsTotalPurchases", GemsTotalPurchases);
    loadNumber("TotalPurchases", TotalPurchases);
    loadNumber("OnlineMatchCount", OnlineMatchCount);
    loadNumber("MatchCount", MatchCount);
    loadNumber("FriendMatchCount", FriendMatchCount);
    CheckPhysicalDay();
}

void AnalyticsData::CheckPhysicalDay() {
    int64_t now = nowMillis();
    PhysicalDay = 1;
    loadNumber("PhysicalDay", PhysicalDay);
    // The stored first-launch time tells a returning player from a new one.
    if (Prefs::hasKey(physicalDayInMillKey)) {
        loadNumber(physicalDayInMillKey, startingDayTime);
        loadNumber(lastSeenInMillKey, lastSeenTime);
        PhysicalDay += static_cast<int>((now - startingDayTime) / dayInMillisec);
        lastSeenTime = now;
        if (PhysicalDay < 1) {
            // A clock set back before the first launch.
            engine::log::warning("PhysicalDay below 1 (device clock earlier than the first launch); counted as 1");
            PhysicalDay = 1;
        }
    } else {
        // On the first run both times start at now.
        startingDayTime = lastSeenTime = now;
    }
    engine::log::info("PhysicalDay============" + std::to_string(PhysicalDay));
    // The first two writes skip the save; the last one flushes all three together.
    store(physicalDayInMillKey, startingDayTime, false);
    store(lastSeenInMillKey, lastSeenTime, false);
    store(dayKey, PhysicalDay);
}

// Increments before storing, so a count of 0 is written as "1".
void AnalyticsData::IncrementOnlineMatchCount() { store("OnlineMatchCount", ++OnlineMatchCount); }

void AnalyticsData::IncrementMatchCount() {
    store("MatchCount", ++MatchCount);
    // The count is stored before the hub hears of the match, and a missing hub costs only the
    // notice.
    if (auto* hub = CustomAnalytics::Instance()) hub->TotalMatchesOver();
}

void AnalyticsData::IncrementFriendMatchCount() { store("FriendMatchCount", ++FriendMatchCount); }
void AnalyticsData::IncrementLooseCount() { store("lastLevelLooseCount", ++lastLevelLooseCount); }
void AnalyticsData::ResetLooseCount() { store("lastLevelLooseCount", lastLevelLooseCount = 0); }

// Writes counts the caller has already raised; nothing is added here. The total's write performs
// the save for both.
void AnalyticsData::SaveGemPurchaces() {
    store("GemsTotalPurchases", GemsTotalPurchases, false);
    SaveToatalPurchaces();
}

void AnalyticsData::SaveCoinPurchaces() {
    store("CoinsTotalPurchases", CoinsTotalPurchases, false);
    SaveToatalPurchaces();
}

void AnalyticsData::SaveToatalPurchaces() { store("TotalPurchases", TotalPurchases); }

void AnalyticsData::SetGameLaunched() {
    GameLaunched = true;
    // Must stay a spelling that loadBool accepts, or the next load would ignore it.
    Prefs::setString("GameLaunched", "True");
    Prefs::save();
}
