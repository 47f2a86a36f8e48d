#include "platform/engine/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace engine {
namespace {

json& root() {
    static json j = json::object();
    return j;
}

void merge(json& into, const json& from) {
    for (auto& [k, v] : from.items()) {
        if (v.is_object() && into.contains(k) && into[k].is_object())
            merge(into[k], v);
        else
            into[k] = v;
    }
}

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

bool readInto(const std::string& path) {
    auto text = Files::readFile(path, 1u << 20);
    if (!text) {
        log::error("settings file not readable: " + path);
        return false;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::error("settings file is not a JSON object: " + path);
        return false;
    }
    merge(root(), j);
    return true;
}

}  // namespace

bool Settings::load(const std::string& defaultsPath, const std::string& overridePath) {
    bool ok = true;
    if (!defaultsPath.empty()) ok = readInto(defaultsPath) && ok;
    if (!overridePath.empty()) ok = readInto(overridePath) && ok;
    return ok;
}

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
    return j && j->is_number_integer() ? j->get<int>() : def;
}

double Settings::getDouble(const std::string& key, double def) {
    const json* j = lookup(key);
    return j && j->is_number() ? j->get<double>() : def;
}

bool Settings::getBool(const std::string& key, bool def) {
    const json* j = lookup(key);
    return j && j->is_boolean() ? j->get<bool>() : def;
}

void Settings::setString(const std::string& key, const std::string& value) { slot(key) = value; }
void Settings::setInt(const std::string& key, int value) { slot(key) = value; }
void Settings::setBool(const std::string& key, bool value) { slot(key) = value; }

}  // namespace engine
