/*
 * Turns a folder of JSON stat sheets into a table of UpgradeSystem objects indexed by kind,
 * delivered whole or not at all. LoadDirectory picks files by name, passes each text to ParseSheet
 * and stores the result under the kind the JSON states. ParseSheet checks and copies the stats
 * through readFloats and readVectors. The first failure ends the load: the inner functions write a
 * bare reason, and LoadDirectory puts the file and, once read, the kind in front of it.
 */
#include "core/StatSheets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "core/GloalConstants.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace {

using nlohmann::json;

// A missing field or wrong length leaves out as it was, but a bad element midway leaves the ones
// before it, so out is usable only after true. Whole numbers pass too: 5 becomes 5.0f.
bool readFloats(const json& sheet, const char* field, std::vector<float>& out, std::string& error) {
    auto it = sheet.find(field);
    if (it == sheet.end() || !it->is_array()) {
        error = std::string("field ") + field + " is missing";
        return false;
    }
    if (it->size() != UpgradeSystem::LEVELS) {
        error = std::string("field ") + field + " has " + std::to_string(it->size()) + " levels, expected " +
                std::to_string(UpgradeSystem::LEVELS);
        return false;
    }
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_number()) {
            error = std::string("field ") + field + " holds a value that is not a number";
            return false;
        }
        out.push_back(v.get<float>());
    }
    return true;
}

// Follows the same contract as readFloats, with three numbers per level: [0, 1.5, 2] passes and
// [0, 1.5] fails. The size test must come before the indexing, because v[2] on a shorter array
// would be out of bounds.
bool readVectors(const json& sheet, const char* field, std::vector<engine::Vec3>& out, std::string& error) {
    auto it = sheet.find(field);
    if (it == sheet.end() || !it->is_array()) {
        error = std::string("field ") + field + " is missing";
        return false;
    }
    if (it->size() != UpgradeSystem::LEVELS) {
        error = std::string("field ") + field + " has " + std::to_string(it->size()) + " levels, expected " +
                std::to_string(UpgradeSystem::LEVELS);
        return false;
    }
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            error = std::string("field ") + field + " holds a value that is not [x, y, z]";
            return false;
        }
        out.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    return true;
}

std::string kindLabel(int kind) {
    return std::to_string(kind) + " (" + GloalConstants::GetEnemyTypeName(toEnemyType(kind)) + ")";
}

}  // namespace

bool StatSheets::ParseSheet(const std::string& text, UpgradeSystem& s, int& kind, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into an error.
    json sheet = json::parse(text, nullptr, false);
    if (sheet.is_discarded() || !sheet.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto k = sheet.find("kind");
    if (k == sheet.end() || !k->is_number_integer()) {
        error = "field kind is missing";
        return false;
    }
    // Written before the stats are read, so the caller can name the kind even when a stat turns
    // out wrong.
    kind = k->get<int>();
    s.enmeyType = toEnemyType(kind);
    if (!readFloats(sheet, "HIT_POINTS", s.HIT_POINTS, error)) return false;
    // Health 0 or below would start the object dead without an event and break every bar's fill.
    for (float h : s.HIT_POINTS) {
        // -1 passes by the first test and 0.5 by the second; 0 fails both.
        if (h != -1 && !(h > 0)) {
            char value[32];
            std::snprintf(value, sizeof value, "%g", h);
            error = std::string("field HIT_POINTS holds ") + value + ", which is not a health (above 0, or -1)";
            return false;
        }
    }
    // The chain stops at the first false, so error names the first bad field in this order and s
    // stays partly filled.
    return readFloats(sheet, "MOVEMENT_SPEED", s.MOVEMENT_SPEED, error) &&
           readFloats(sheet, "DELAY_AFTER_ATTACK", s.DELAY_AFTER_ATTACK, error) &&
           readFloats(sheet, "DELAY_BEFORE_ATTACK", s.DELAY_BEFORE_ATTACK, error) &&
           readFloats(sheet, "ATTACK_RANGE", s.ATTACK_RANGE, error) &&
           readVectors(sheet, "MILLIE_BOX_COLLIDER_SIZE", s.MILLIE_BOX_COLLIDER_SIZE, error) &&
           readVectors(sheet, "MILLIE_BOX_COLLIDER_START", s.MILLIE_BOX_COLLIDER_START, error) &&
           readFloats(sheet, "DAMAGE", s.DAMAGE, error) &&
           readVectors(sheet, "ARIAL_COLLISION_START_POINT", s.ARIAL_COLLISION_START_POINT, error) &&
           readVectors(sheet, "ARIAL_COLLISION_SIZE", s.ARIAL_COLLISION_SIZE, error) &&
           readFloats(sheet, "ARROW_DAMAGE", s.ARROW_DAMAGE, error) &&
           readVectors(sheet, "GROUND_POSITION_TO_CHECK", s.GROUND_POSITION_TO_CHECK, error) &&
           readFloats(sheet, "GROUND_ATTACK_RANGE", s.GROUND_ATTACK_RANGE, error) &&
           readFloats(sheet, "SPWANING_TIME", s.SPWANING_TIME, error) &&
           readFloats(sheet, "LIFE_SPAN", s.LIFE_SPAN, error) &&
           readFloats(sheet, "DEATH_DAMAGE", s.DEATH_DAMAGE, error) &&
           readFloats(sheet, "CROWN_TOWER_DAMAGE", s.CROWN_TOWER_DAMAGE, error) &&
           readFloats(sheet, "SPAWN_DAMAGE", s.SPAWN_DAMAGE, error);
}

bool StatSheets::LoadDirectory(const std::string& dir, Sheets& out, std::string& error) {
    namespace fs = std::filesystem;
    // Two digits, a hyphen, then capitals or underscores: 07-SOME_NAME.json matches, while
    // 7-SOME_NAME.json is skipped without an error. The digits are not compared with the kind
    // inside the file.
    static const std::regex sheetName(R"(^\d\d-[A-Z_]+\.json$)");
    std::map<int, std::shared_ptr<const UpgradeSystem>> byKind;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        error = "stat sheets: cannot read folder " + dir;
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : it)
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), sheetName))
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the same bad file be reported
    // first on each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = path.filename().string();
        auto text = engine::Files::readFile(path.string(), 1u << 20);
        if (!text) {
            error = "stat sheets: cannot read " + file;
            return false;
        }
        auto sheet = std::make_shared<UpgradeSystem>();
        // Stays -1 if ParseSheet fails before it reads the kind, and the message then leaves the
        // kind out.
        int kind = -1;
        std::string why;
        if (!ParseSheet(*text, *sheet, kind, why)) {
            error = "stat sheets: " + file + (kind >= 0 ? " (kind " + kindLabel(kind) + ")" : "") + ": " + why;
            return false;
        }
        if (kind < 0 || kind >= ENEMY_TYPE_COUNT) {
            error = "stat sheets: " + file + ": kind " + std::to_string(kind) + " is not a unit kind";
            return false;
        }
        // Must come before the insert, which would silently replace the earlier sheet.
        if (byKind.count(kind)) {
            error = "stat sheets: kind " + kindLabel(kind) + " has two sheets";
            return false;
        }
        byKind[kind] = std::move(sheet);
    }
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k) {
        if (!byKind.count(k)) {
            error = "stat sheets: kind " + kindLabel(k) + " has no sheet in " + dir;
            return false;
        }
    }
    // out is first touched here, after the checks, so a failed load leaves the caller's table
    // unchanged. The keys are now exactly 0 to ENEMY_TYPE_COUNT - 1, so no slot stays null.
    out.assign(ENEMY_TYPE_COUNT, nullptr);
    for (auto& [k, s] : byKind) out[k] = s;
    return true;
}

std::string StatSheets::DefaultDirectory() { return engine::Assets::path("stats"); }
