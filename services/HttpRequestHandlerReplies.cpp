// What the replies of the game server change: the server time, the country, and the welcome with
// the remote configuration and the player's server profile.
#include <chrono>

#include "battle/OfflineLevels.h"
#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "core/PlayerProfile.h"
#include "core/PlayerProfileManager.h"
#include "platform/engine/Log.h"
#include "services/CloudSaveChain.h"
#include "services/CustomAnalytics.h"
#include "services/HttpRequestHandler.h"

using nlohmann::json;
using G = GloalConstants;

namespace {

// 2020-01-01T00:00:00Z: no real server clock is earlier.
constexpr int64_t EarliestServerMillis = 1577836800000LL;
// Counts 366 days for each year, 3660 days or 316,224,000,000 ms. The LL suffix makes the product
// 64-bit, as it would overflow a 32-bit int.
constexpr int64_t TenYearsMillis = 10LL * 366 * 24 * 3600 * 1000;

void warn(const std::string& m) { engine::log::warning("Config " + m); }

// Only a missing key reads as false. A value of another type, such as 1 or "true", makes get<bool>
// throw, which ends the welcome handling in OnReply's catch.
bool readBool(const json& cfg, const char* key) {
    if (!cfg.contains(key)) {
        warn(std::string(key) + " missing; read as false");
        return false;
    }
    bool v = cfg.at(key).get<bool>();
    engine::log::info(std::string("Config ") + key + " : " + (v ? "true" : "false"));
    return v;
}

// A matchmaking time: a missing key keeps the value the game already has, since 0 s would bring
// the bot at once.
void readSeconds(const json& cfg, const char* key, float& into) {
    if (!cfg.contains(key)) {
        warn(std::string(key) + " missing; keeps " + std::to_string(into) + " s");
        return;
    }
    // Read as a double so that both 5 and 5.5 are accepted. A null counts as present and throws.
    double v = cfg.at(key).get<double>();
    engine::log::info(std::string("Config ") + key + " : " + std::to_string(v));
    into = static_cast<float>(v);
}

// An optional number array: absent, null or not an array keeps the table.
void readIntArray(const json& cfg, const char* key, std::vector<int>& into) {
    auto it = cfg.find(key);
    if (it == cfg.end() || !it->is_array()) return;
    // Filled aside and moved in at the end, so an element that is not a number throws with the old
    // table still whole. An empty array is valid and empties the table.
    std::vector<int> v;
    for (const auto& e : *it) {
        v.push_back(e.get<int>());
        engine::log::info(std::string("Config ") + key + " : " + std::to_string(v.back()));
    }
    into = std::move(v);
}

// An optional range array of {"from","to"}; present but not an array stops the handling.
void readSlabs(const json& cfg, const char* key, std::vector<int>& mins, std::vector<int>& maxs) {
    auto it = cfg.find(key);
    if (it == cfg.end() || it->is_null()) return;
    if (!it->is_array()) throw std::runtime_error(std::string(key) + " is not an array");
    // Both bounds are collected before either table is replaced, so the two stay equal in length
    // and index even if an entry lacks "from" or "to". [{"from":0,"to":100},{"from":101,"to":200}]
    // gives mins {0, 101} and maxs {100, 200}.
    std::vector<int> from, to;
    for (const auto& e : *it) {
        from.push_back(e.at("from").get<int>());
        to.push_back(e.at("to").get<int>());
        engine::log::info(std::string("Config ") + key + " : " + std::to_string(from.back()) + " - " +
                          std::to_string(to.back()));
    }
    mins = std::move(from);
    maxs = std::move(to);
}

// Only warns; the tables stay as they were read. Three ranges call for four counts, and two empty
// tables warn as well, since 0 is not 0 + 1.
void checkCounts(const char* name, const std::vector<int>& slabs, const std::vector<int>& counts) {
    if (counts.size() != slabs.size() + 1)
        engine::log::warning(std::string("Config ") + name + ": " + std::to_string(counts.size()) + " counts for " +
                             std::to_string(slabs.size()) + " ranges (expected one more count than ranges)");
}

// Accepts an id as text or as a whole number, so 42 and "42" both become "42". Null, fractions and
// other types give an empty string.
std::string idText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return "";
}

}  // namespace

void HttpRequestHandler::tarvoApiResponce(const json& reply) {
    auto it = reply.find("Time");
    int64_t device = DateTimeText::ToMillis(DateTimeText::DeviceNow());
    // Only a plausible clock moves the offset: a bad one would be baked into every timer started now.
    if (it == reply.end() || !it->is_number_integer()) {
        engine::log::warning("Time reply without a whole-number \"Time\"; the server time stays unknown");
        return;
    }
    int64_t ms = it->get<int64_t>();
    // Both limits themselves pass, and the upper one moves with the device clock. A rejected time
    // never reaches SetServerTime, so update goes on asking while SERVER_TIME_SET is false.
    if (ms < EarliestServerMillis || ms > device + TenYearsMillis) {
        engine::log::warning("Time reply out of range (" + std::to_string(ms) + "); the server time stays unknown");
        return;
    }
    G::SetServerTime(ms);
}

// Any JSON object ends the repeats, even one without a "Country": the name is then empty and the
// welcome is requested all the same.
void HttpRequestHandler::CountryResponce(const json& reply) {
    countryWanted_ = false;
    auto it = reply.find("Country");
    G::CountryName = it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
    if (Instance) Instance->addHttpRequest(HTTP_STATE::WELCOME_API);
}

// The steps run in a fixed order: profile ids, required values, optional tables, save, switches
// and times, then the loaded mark. A throw on the way undoes nothing already applied, but it keeps
// ServerDataLoaded from being set here and WelcomeApplied from being called.
void HttpRequestHandler::WelcomeResponce(const json& reply) {
    GlobalVersion = reply.value("GlobalVersion", 0);
    const json& data = reply.at("Data");
    const json& cfg = data.at("Config").at("Data");
    const json& profile = data.at("Profile").at("Data");
    engine::log::info("Config " + cfg.dump());
    PlayerProfile& p = *PlayerProfile::getInstance();
    // Asked before userid is overwritten below, so it tells whether a user was present before this
    // reply.
    isFirstTimeUser = !p.isUserPresent();
    p.userid = profile.contains("userId") ? idText(profile["userId"]) : std::string();
    // A missing or null account id keeps the local one, unlike userid above, which a missing or
    // null member empties.
    if (profile.contains("fb_id") && !profile["fb_id"].is_null()) p.fbid = idText(profile["fb_id"]);
    if (profile.contains("g_id") && !profile["g_id"].is_null()) p.google_id = idText(profile["g_id"]);

    // This value and cupsGapHardCapWaitTime are required: without either one the handling stops
    // before any table is replaced or the profile is saved.
    if (!cfg.contains("version")) throw std::runtime_error("version missing");
    G::setVersionOnServer(cfg.at("version").get<double>());
    if (!cfg.contains("cupsGapHardCapWaitTime")) throw std::runtime_error("cupsGapHardCapWaitTime missing");
    G::cupsGapHardCapWaitTime = cfg.at("cupsGapHardCapWaitTime").get<int>();
    readIntArray(cfg, "cupsGapAllowed", G::cupsGapAllowed);
    readIntArray(cfg, "cupsSlabs", G::cupsSlabs);
    readSlabs(cfg, "trophyWinSlab", OfflineLevels::trophyWinSlabMin, OfflineLevels::trophyWinSlabMax);
    readIntArray(cfg, "trophyWinCount", OfflineLevels::trophyWinCount);
    readSlabs(cfg, "trophyLooseSlab", OfflineLevels::trophyLooseSlabMin, OfflineLevels::trophyLooseSlabMax);
    readIntArray(cfg, "trophyLooseCount", OfflineLevels::trophyLooseCount);
    checkCounts("trophyWin", OfflineLevels::trophyWinSlabMin, OfflineLevels::trophyWinCount);
    checkCounts("trophyLoose", OfflineLevels::trophyLooseSlabMin, OfflineLevels::trophyLooseCount);
    // A slab table of the wrong shape throws above this line, so the profile is not saved from
    // such a reply.
    p.saveData();

    G::TARVO_ANALYTICS_ENABELED = readBool(cfg, "ANALYTICS_ENABLE");
    G::TARVO_AD_ENABELED = readBool(cfg, "ADS_ENABLE");
    readSeconds(cfg, "OPPONENT_SEARCHING_TIME", G::OPPONENT_SEARCHING_TIME);
    readSeconds(cfg, "OPPONENT_BOAT_TIME_MIN", G::OPPONENT_BOAT_TIME_MIN);
    readSeconds(cfg, "OPPONENT_BOAT_TIME_MAX", G::OPPONENT_BOAT_TIME_MAX);
    // Comes after the switches are read, so ANALYTICS_ENABLE already has this reply's value when
    // analytics starts.
    if (auto* hub = CustomAnalytics::Instance()) hub->InitTarvoAnalytics();
    // Set only once every value above has been read, and before CloudSaveChain is told, so the
    // chain finds the configuration marked as loaded.
    G::ServerDataLoaded = true;
    CloudSaveChain::WelcomeApplied();
    // A feedback an earlier run could not deliver goes out again, now that the id is known.
    if (PlayerProfileManager::FeedbackUnsent()) {
        engine::log::info("FEEDBACK_API: a feedback was not confirmed by the server; sending it again");
        addHttpRequest(HTTP_STATE::FEEDBACK_API);
    }
}

// Time and country replies do not come here, as OnReply handles them earlier. Operations other
// than the welcome and the feedback belong to CloudSaveChain.
void HttpRequestHandler::OnSuccess(HTTP_STATE state, const json& reply) {
    switch (state) {
        case HTTP_STATE::WELCOME_API: WelcomeResponce(reply); break;
        case HTTP_STATE::FEEDBACK_API:  // read only as far as the envelope
            PlayerProfileManager::FeedbackConfirmed(feedbackSent_);
            break;
        default: CloudSaveChain::OnSuccess(*this, state, reply); break;
    }
}

// A refusal without an "Error" logs empty text. Every refused operation goes to CloudSaveChain,
// the welcome and the feedback included; a refused feedback is not confirmed here.
void HttpRequestHandler::OnRefused(HTTP_STATE state, const json& reply) {
    engine::log::info(std::string("Response : State ") + HttpStateName(state) + " refused: " + reply.value("Error", std::string()));
    CloudSaveChain::OnRefused(*this, state, reply);
}
