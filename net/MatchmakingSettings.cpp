/*
 * Overrides the matchmaking values in GloalConstants with those from the settings, one group at a
 * time. Each group is checked before it is written, so a bad one is logged and leaves its current
 * values while the others still apply. The two cups tables form one group and the two bot times
 * another, because their members are only valid together.
 */
#include "net/MatchmakingSettings.h"

#include <cmath>

#include "core/GloalConstants.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace {
std::string keyOf(const char* name) { return std::string(MatchmakingSettings::Section) + "." + name; }

void ignored(const char* name, const std::string& why) {
    engine::log::warning("settings: ignored " + keyOf(name) + ": " + why + "; the built-in value stays");
}

// A list setting: the current table when the key is missing or unusable.
std::vector<long long> listOr(const char* name, const std::vector<int>& current, bool& given) {
    // The flag is only ever raised, never cleared, so one variable can tell whether either of two
    // lists was usable.
    std::string key = keyOf(name);
    if (!engine::Settings::has(key)) return {current.begin(), current.end()};
    // Kept as long long so that SetCupsTables can refuse a number too large for int before it is
    // narrowed.
    if (auto list = engine::Settings::getIntList(key)) {
        given = true;
        return *list;
    }
    ignored(name, "not a list of whole numbers");
    return {current.begin(), current.end()};
}

// A number of seconds, finite and not negative.
bool secondsOf(const char* name, double& out) {
    std::string key = keyOf(name);
    if (!engine::Settings::has(key)) return false;
    // The fallback of -1 sends an unreadable value into the rejection below.
    double v = engine::Settings::getDouble(key, -1);
    // NaN is not less than 0, so the sign test alone would let it through.
    if (!std::isfinite(v) || v < 0) {
        ignored(name, "not a number of seconds");
        return false;
    }
    out = v;
    return true;
}
}  // namespace

bool MatchmakingSettings::SetCupsTables(const std::vector<long long>& slabs, const std::vector<long long>& gaps) {
    // Everything is checked before the first assignment, so a refusal cannot leave one table new
    // and the other old. Bounds of 100, 200, 200, 400 fail at the third, which does not rise.
    if (slabs.size() != 4 || gaps.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (slabs[i] < 0 || slabs[i] > INT32_MAX || gaps[i] < 0 || gaps[i] > INT32_MAX) return false;
        if (i > 0 && slabs[i] <= slabs[i - 1]) return false;
    }
    GloalConstants::cupsSlabs.assign(slabs.begin(), slabs.end());
    GloalConstants::cupsGapAllowed.assign(gaps.begin(), gaps.end());
    return true;
}

void MatchmakingSettings::Load() {
    using G = GloalConstants;
    bool given = false;
    auto slabs = listOr("cupsSlabs", G::cupsSlabs, given);
    auto gaps = listOr("cupsGapAllowed", G::cupsGapAllowed, given);
    // If just one list was given, the other is the current table, and the pair is checked as it
    // would be used. With neither given, nothing is written.
    if (given && !SetCupsTables(slabs, gaps))
        engine::log::warning("settings: ignored " + keyOf("cupsSlabs") + " and " + keyOf("cupsGapAllowed") +
                             ": they must be four rising bounds and four gaps of 0 or more; the built-in bands stay");

    std::string wait = keyOf("cupsGapHardCapWaitTime");
    if (engine::Settings::has(wait)) {
        int v = engine::Settings::getInt(wait, -1);
        if (v < 0) ignored("cupsGapHardCapWaitTime", "not a whole number of seconds");
        else G::cupsGapHardCapWaitTime = v;
    }
    // Starting from the current values lets a single given bot time be checked against the other:
    // if the current maximum is 8, a lone minimum of 10 is refused.
    double search = G::OPPONENT_SEARCHING_TIME, low = G::OPPONENT_BOAT_TIME_MIN, high = G::OPPONENT_BOAT_TIME_MAX;
    if (secondsOf("OPPONENT_SEARCHING_TIME", search)) G::OPPONENT_SEARCHING_TIME = static_cast<float>(search);
    bool lowGiven = secondsOf("OPPONENT_BOAT_TIME_MIN", low);
    bool highGiven = secondsOf("OPPONENT_BOAT_TIME_MAX", high);
    if ((lowGiven || highGiven) && low > high) {
        engine::log::warning("settings: ignored " + keyOf("OPPONENT_BOAT_TIME_MIN") + " and " +
                             keyOf("OPPONENT_BOAT_TIME_MAX") + ": the least bot time is above the greatest");
        // The search time set above stays; only the pair of bot times is dropped.
        return;
    }
    G::OPPONENT_BOAT_TIME_MIN = static_cast<float>(low);
    G::OPPONENT_BOAT_TIME_MAX = static_cast<float>(high);
}
