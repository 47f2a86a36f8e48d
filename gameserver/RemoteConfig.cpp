/*
 * Builds, loads and checks the configuration as ordered JSON, so the written file keeps the key
 * order of defaults(). load() creates an absent file from defaults(), then reads it back from disk
 * and through check(), so a fresh default takes the same path as an edited one. Nothing is cached
 * between calls.
 */
#include "gameserver/RemoteConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gameserver {

using nlohmann::ordered_json;

ordered_json RemoteConfig::defaults() {
    auto slabs = [](std::initializer_list<std::pair<int, int>> ranges) {
        ordered_json a = ordered_json::array();
        for (auto [from, to] : ranges) a.push_back({{"from", from}, {"to", to}});
        return a;
    };
    ordered_json c;
    // Stored as a number, as check() refuses a string here.
    c["version"] = std::strtod(GameVersion, nullptr);
    c["cupsGapHardCapWaitTime"] = 3;
    c["cupsGapAllowed"] = {300, 500, 1500, 3500};
    c["cupsSlabs"] = {300, 500, 1000, 1500};
    // Neighbouring ranges join without a gap, 899 then 900. The count list below has one entry
    // more than the slabs, 9 to 8.
    c["trophyWinSlab"] = slabs({{0, 899}, {900, 1200}, {1201, 2099}, {2100, 2400}, {2401, 4799}, {4800, 7200}, {7201, 7499}, {7500, 7800}});
    c["trophyWinCount"] = {30, 29, 30, 29, 30, 29, 30, 29, 26};
    c["trophyLooseSlab"] = slabs({{0, 299}, {300, 899}, {900, 1199}, {1200, 7199}});
    c["trophyLooseCount"] = {-7, -14, -27, -29, -32};
    c["ANALYTICS_ENABLE"] = false;
    c["ADS_ENABLE"] = true;
    c["OPPONENT_SEARCHING_TIME"] = 40.0;
    c["OPPONENT_BOAT_TIME_MIN"] = 17.0;
    c["OPPONENT_BOAT_TIME_MAX"] = 23.0;
    return c;
}

std::string RemoteConfig::check(const ordered_json& c) {
    if (!c.is_object()) return "the configuration is not a JSON object";
    for (const char* key : {"version", "cupsGapHardCapWaitTime"})
        if (!c.contains(key) || !c[key].is_number()) return std::string("\"") + key + "\" is missing or not a number";
    // A null table passes like an absent one, while the switches below must be true or false once
    // present.
    for (const char* key : {"trophyWinSlab", "trophyLooseSlab"})
        if (c.contains(key) && !c[key].is_null() && !c[key].is_array()) return std::string("\"") + key + "\" is not an array";
    for (const char* key : {"ANALYTICS_ENABLE", "ADS_ENABLE"})
        if (c.contains(key) && !c[key].is_boolean()) return std::string("\"") + key + "\" is not true or false";
    return "";
}

ordered_json RemoteConfig::load(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        auto parent = fs::path(path).parent_path();
        // A failure here shows up below, when the file cannot be opened for writing.
        if (!parent.empty()) fs::create_directories(parent, ec);
        std::ofstream out(path);
        out << defaults().dump(2) << "\n";
        if (!out) {
            if (error) *error = "cannot write the default configuration to " + path;
            return nullptr;
        }
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text or an empty file comes back as a discarded value.
    auto c = ordered_json::parse(text.str(), nullptr, false);
    if (c.is_discarded()) {
        if (error) *error = path + " is not JSON";
        return nullptr;
    }
    if (auto why = check(c); !why.empty()) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return c;
}

}  // namespace gameserver
