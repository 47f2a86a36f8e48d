#include "battle/WaveScripts.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {
constexpr const char* kFile = "stats/wave-scripts.json";

// Rows per campaign level (index = level) and per bot entry 0..22.
constexpr std::array<int, 55> kLevelRows{10, 16, 29, 35, 42, 57, 38, 31, 31, 41, 30, 31, 23, 32, 30, 23, 33, 36, 32,
                                         30, 35, 35, 35, 37, 31, 36, 33, 33, 35, 33, 35, 39, 45, 41, 37, 36, 37, 35,
                                         38, 41, 37, 36, 39, 41, 38, 38, 35, 39, 39, 45, 52, 50, 45, 43, 48};
constexpr std::array<int, 23> kBotRows{16, 20, 30, 34, 34, 57, 62, 54, 70, 76, 29, 32,
                                       32, 43, 36, 32, 32, 34, 35, 36, 42, 40, 38};

bool parseIndex(const std::string& s, size_t from, int& out, std::string& rest) {
    size_t end = from;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    if (end == from || end - from > 3) return false;
    out = std::stoi(s.substr(from, end - from));
    rest = s.substr(end);
    return true;
}
}  // namespace

int WaveScripts::expectedRows(const std::string& name) {
    if (name == "tutorial") return 4;
    int n = 0;
    std::string rest;
    if (name.rfind("level-", 0) == 0 && parseIndex(name, 6, n, rest) && n < 55) {
        if (rest.empty()) return kLevelRows[static_cast<size_t>(n)];
        if (rest == "-easy") return n == 12 ? 24 : kLevelRows[static_cast<size_t>(n)];
    }
    if (name.rfind("bot-", 0) == 0 && parseIndex(name, 4, n, rest) && rest.empty() && n < 23)
        return kBotRows[static_cast<size_t>(n)];
    return -2;  // not a script name
}

bool WaveScripts::checkRow(const Row& r, std::string& why) {
    for (float v : r)
        if (!std::isfinite(v)) return why = "a value is not a number", false;
    if (r[0] != std::trunc(r[0]) || r[0] < 1 || r[0] > 54) return why = "kind outside 1..54", false;
    if (r[1] < 0.1f - 1e-6f || r[1] > 220) return why = "wait outside 0.1..220 s", false;
    if (r[2] < 0 || r[2] != std::trunc(r[2])) return why = "count is not a whole number of 0 or more", false;
    return true;
}

bool WaveScripts::loadText(const std::string& text, const std::string& fileName, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scripts") || !doc["scripts"].is_object()) {
        error = fileName + ": not a wave-script file (an object with \"scripts\")";
        return false;
    }
    std::map<std::string, Script> read;
    for (auto& [name, rows] : doc["scripts"].items()) {
        int want = expectedRows(name);
        if (want == -2) return error = fileName + ": unknown script name \"" + name + "\"", false;
        if (!rows.is_array()) return error = fileName + ": " + name + " is not a list of rows", false;
        Script s;
        for (size_t i = 0; i < rows.size(); ++i) {
            const json& r = rows[i];
            std::string why;
            Row row{};
            bool shape = r.is_array() && r.size() == 3;
            for (size_t k = 0; shape && k < 3; ++k) {
                shape = r[k].is_number();
                if (shape) row[k] = r[k].get<float>();
            }
            if (!shape) why = "a row is three numbers";
            if (!shape || !checkRow(row, why)) {
                error = fileName + ": " + name + " row " + std::to_string(i) + ": " + why;
                return false;
            }
            s.push_back(row);
        }
        if (want >= 0 && static_cast<int>(s.size()) != want) {
            error = fileName + ": " + name + " has " + std::to_string(s.size()) + " rows, not " + std::to_string(want);
            return false;
        }
        read[name] = std::move(s);
    }
    scripts_ = std::move(read);
    loaded_ = true;
    return true;
}

void WaveScripts::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    auto text = engine::Assets::readText(kFile);
    std::string error;
    if (!text) engine::log::error(std::string("wave scripts missing: ") + kFile);
    else if (!loadText(*text, kFile, error)) engine::log::error("wave scripts refused: " + error);
}

void WaveScripts::clear() {
    scripts_.clear();
    loaded_ = false;
}

const WaveScripts::Script* WaveScripts::find(const std::string& name) {
    ensureLoaded();
    auto it = scripts_.find(name);
    return it == scripts_.end() ? nullptr : &it->second;
}
