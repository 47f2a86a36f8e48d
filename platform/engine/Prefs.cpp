#include "platform/engine/Prefs.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

struct Store {
    nlohmann::json data = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
};

Store& store() {
    static Store s;
    return s;
}

nlohmann::json& data() {
    auto& s = store();
    if (!s.loaded) Prefs::load();
    return s.data;
}

}  // namespace

void Prefs::load() {
    auto& s = store();
    s.loaded = true;
    s.dirty = false;
    s.data = nlohmann::json::object();
    auto text = Files::read(FileName, 4u << 20);
    if (!text) return;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::string aside = Files::moveAside(FileName);
        log::error("preferences file is damaged; kept aside as " + aside + " and started empty");
        return;
    }
    // Only ints, floats and strings are preference values; anything else is dropped.
    for (auto& [k, v] : parsed.items())
        if (v.is_number() || v.is_string()) s.data[k] = v;
}

int Prefs::getInt(const std::string& key, int def) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_number_integer()) return def;
    auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return def;
    return static_cast<int>(v);
}

float Prefs::getFloat(const std::string& key, float def) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return def;
    return it->get<float>();
}

std::string Prefs::getString(const std::string& key, const std::string& def) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return def;
    return it->get<std::string>();
}

void Prefs::setInt(const std::string& key, int v) { data()[key] = v; store().dirty = true; }
void Prefs::setFloat(const std::string& key, float v) { data()[key] = static_cast<double>(v); store().dirty = true; }
void Prefs::setString(const std::string& key, const std::string& v) { data()[key] = v; store().dirty = true; }
bool Prefs::hasKey(const std::string& key) { return data().contains(key); }
void Prefs::deleteKey(const std::string& key) { data().erase(key); store().dirty = true; }
void Prefs::deleteAll() { data() = nlohmann::json::object(); store().dirty = true; }
bool Prefs::dirty() { return store().dirty; }

bool Prefs::save() {
    bool ok = Files::writeAtomic(FileName, data().dump(1));
    if (ok) store().dirty = false;
    return ok;
}

}  // namespace engine
