/*
 * Holds the settings as one JSON tree in memory and reads them by dotted key. Files are parsed and
 * merged into the tree: the defaults freely, the override file checked against what the tree
 * already holds, so the defaults must go in first. Getters walk the tree and fall back to the
 * caller's default, an empty list or no list when the key is missing or has the wrong type.
 * Setters write straight into the tree and create the levels they need.
 */
#include "platform/engine/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/JsonKinds.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace engine {
namespace {

json& root() {
    static json j = json::object();
    return j;
}

// Objects are merged key by key at each depth; other values, arrays included, replace the old one
// whole. Merging {"room": {"port": 5}} keeps the other entries of room.
void merge(json& into, const json& from) {
    for (auto& [k, v] : from.items()) {
        if (v.is_object() && into.contains(k) && into[k].is_object())
            merge(into[k], v);
        else
            into[k] = v;
    }
}

// Takes the key apart at its dots: for "room.port" the first dot is at 4, so part is "room" and
// start becomes 5, then the rest is "port". The result points into the live tree, so use it before
// the tree is next changed.
const json* lookup(const std::string& key) {
    const json* cur = &root();
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(part);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        if (dot == std::string::npos) return cur;
        start = dot + 1;
    }
}

// Like lookup, but creates what is missing. A plain value in the middle of the path is replaced by
// an object: setting "a.b" while a is 5 loses the 5.
json& slot(const std::string& key) {
    json* cur = &root();
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!cur->is_object()) *cur = json::object();
        cur = &(*cur)[part];
        if (dot == std::string::npos) return *cur;
        start = dot + 1;
    }
}

// Both ends are inclusive, and key is the full dotted path.
struct Limit {
    const char* key;
    long long min, max;
};
// Integers whose shipped type alone does not keep them usable.
constexpr Limit kLimits[] = {{"room.port", 1, 65535}};

// Why an override value cannot stand in for the shipped one; empty when it can.
std::string unusable(const json& shipped, const json& given, const std::string& key) {
    // A null default says nothing about the type wanted, so it accepts whatever is given.
    if (shipped.is_null()) return "";
    // A whole number may stand where a fraction is shipped, never the other way round.
    bool sameKind = shipped.is_number_float() ? given.is_number()
                                              : std::string(jsonKindName(given)) == jsonKindName(shipped);
    if (!sameKind) return std::string("expected ") + jsonKindName(shipped) + ", found " + jsonKindName(given);
    if (!shipped.is_number_integer()) return "";
    // Without an entry in kLimits the range is that of a 32-bit int, which getInt can return
    // unchanged. For room.port, 70000 is refused because it lies above 65535.
    long long min = INT32_MIN, max = INT32_MAX;
    for (const auto& l : kLimits)
        if (key == l.key) min = l.min, max = l.max;
    if (!jsonIntWithin(given, min, max))
        return given.dump() + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
    return "";
}

// Like merge, but a value that does not fit the shipped setting of the same name is left out, with
// one log line each. Names the defaults do not know are taken as given.
void mergeChecked(json& into, const json& from, const std::string& prefix, const std::string& file) {
    for (auto& [k, v] : from.items()) {
        // The full path is needed for kLimits and for the log: prefix "room" and k "port" give
        // "room.port".
        const std::string key = prefix.empty() ? k : prefix + "." + k;
        auto it = into.find(k);
        if (it == into.end()) {
            into[k] = v;
        } else if (it->is_object() && v.is_object()) {
            mergeChecked(*it, v, key, file);
        } else if (std::string why = unusable(*it, v, key); !why.empty()) {
            log::warning("settings " + file + ": ignored " + key + ": " + why + "; the default stays");
        } else {
            *it = v;
        }
    }
}

bool readInto(const std::string& path, bool checked) {
    auto text = Files::readFile(path, 1u << 20);
    if (!text) {
        log::error("settings file not readable: " + path);
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw. The
    // tree is not touched until the whole text has parsed.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::error("settings file is not a JSON object: " + path);
        return false;
    }
    if (checked) mergeChecked(root(), j, "", path);
    else merge(root(), j);
    return true;
}

}  // namespace

bool Settings::load(const std::string& defaultsPath, const std::string& overridePath) {
    bool ok = true;
    // The read stands left of && so that a failed defaults file does not keep the override from
    // being read. The tree is not cleared first; call reset for a fresh start.
    if (!defaultsPath.empty()) ok = readInto(defaultsPath, false) && ok;
    if (!overridePath.empty()) ok = readInto(overridePath, true) && ok;
    return ok;
}

// Merges without type or range checks, and drops text that is not a JSON object without a log
// line.
void Settings::setJson(const std::string& jsonText) {
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_object()) merge(root(), j);
}

void Settings::reset() { root() = json::object(); }

bool Settings::has(const std::string& key) { return lookup(key) != nullptr; }

std::string Settings::getString(const std::string& key, const std::string& def) {
    const json* j = lookup(key);
    return j && j->is_string() ? j->get<std::string>() : def;
}

int Settings::getInt(const std::string& key, int def) {
    const json* j = lookup(key);
    if (!j || !j->is_number_integer()) return def;
    return jsonIntWithin(*j, INT32_MIN, INT32_MAX) ? j->get<int>() : def;  // never a wrapped-around value
}

// Whole numbers are accepted too, so 3 reads as 3.0; getInt does not take 3.0 in return.
double Settings::getDouble(const std::string& key, double def) {
    const json* j = lookup(key);
    return j && j->is_number() ? j->get<double>() : def;
}

// One unfit entry rejects the whole list: [1, "x"] gives none, while [] gives an empty list.
std::optional<std::vector<long long>> Settings::getIntList(const std::string& key) {
    const json* j = lookup(key);
    if (!j || !j->is_array()) return std::nullopt;
    std::vector<long long> out;
    for (const json& e : *j) {
        if (!e.is_number_integer() || !jsonIntWithin(e, INT32_MIN, INT32_MAX)) return std::nullopt;
        out.push_back(e.get<long long>());
    }
    return out;
}

bool Settings::getBool(const std::string& key, bool def) {
    const json* j = lookup(key);
    return j && j->is_boolean() ? j->get<bool>() : def;
}

std::vector<std::string> Settings::getStringList(const std::string& key) {
    std::vector<std::string> out;
    const json* j = lookup(key);
    if (!j || !j->is_array()) return out;
    for (const auto& e : *j)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// The setters skip the checks made on override files and may change the type stored under a key.
void Settings::setString(const std::string& key, const std::string& value) { slot(key) = value; }
void Settings::setInt(const std::string& key, int value) { slot(key) = value; }
void Settings::setBool(const std::string& key, bool value) { slot(key) = value; }

}  // namespace engine
