/*
 * Holds the preferences in memory as one JSON object, read from disk on first access and written
 * back by save(). Getters and setters reach it through data(), which runs load() when nothing has
 * been loaded yet. Changes set the dirty flag, and a successful save or a load clears it. A getter
 * returns the caller's default when the key is missing or holds another type.
 */
#include "platform/engine/Prefs.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Files.h"
#include "platform/engine/JsonKinds.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

struct Store {
    nlohmann::json data = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
    std::set<std::string> reportedKeys;  // keys whose unusable value was already logged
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

// Keeps an unusable preferences file for a look (a save would otherwise replace it) and says so.
void keepAside(const std::string& why) {
    std::string aside = Files::moveAside(Prefs::FileName);
    log::error("preferences file " + Files::pathOf(Prefs::FileName) + " " + why + "; " +
               (aside.empty() ? std::string("it could not be moved aside") : "kept aside as " + aside) +
               " and started empty");
}

// A stored value of another type than the one asked for: the caller's default serves, said once per key.
void reportMismatch(const std::string& key, const nlohmann::json& v, const char* wanted) {
    // insert() reports true only for a new key, so a value read every frame is logged once; load()
    // empties the set and allows a new report.
    if (store().reportedKeys.insert(key).second)
        log::warning("preferences: ignored \"" + key + "\": " + jsonKindName(v) + " where " + wanted +
                     " was expected; the default serves");
}

}  // namespace

void Prefs::load() {
    auto& s = store();
    // Set before the file is touched, so a load that fails still counts and is not tried again on
    // every access.
    s.loaded = true;
    s.dirty = false;
    s.data = nlohmann::json::object();
    s.reportedKeys.clear();
    std::error_code ec;
    auto status = std::filesystem::status(Files::pathOf(FileName), ec);
    // No file is a normal start: the store stays empty and nothing is logged.
    if (!std::filesystem::exists(status)) return;
    if (!std::filesystem::is_regular_file(status)) {
        keepAside(std::filesystem::is_directory(status) ? "is a directory" : "is not a regular file");
        return;
    }
    // The limit, 4u << 20, is 4194304 bytes.
    auto text = Files::read(FileName, MaxFileBytes);
    if (!text) {
        keepAside("cannot be read or is over " + std::to_string(MaxFileBytes) + " bytes");
        return;
    }
    // Exceptions are switched off here, so bad JSON comes back as a discarded value. Valid JSON
    // that is not an object, such as a list, is refused as well.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        keepAside("is damaged");
        return;
    }
    // Only ints (32-bit), floats and strings are preference values; anything else is dropped.
    for (auto& [k, v] : parsed.items()) {
        // The range test must come first, because a too large integer is also a number and would
        // pass the next branch. 2147483648 is dropped, 2147483647 is kept.
        if (v.is_number_integer() && !jsonIntWithin(v, INT32_MIN, INT32_MAX))
            log::warning("preferences: ignored \"" + k + "\": " + v.dump() + " is outside the integer range");
        else if (v.is_number() || v.is_string())
            s.data[k] = v;
        else
            log::warning("preferences: ignored \"" + k + "\": " + jsonKindName(v) + " is not a preference value");
    }
}

int Prefs::getInt(const std::string& key, int def) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end()) return def;
    // A float does not count even when it is whole: a key written by setFloat(1) gives the default
    // here.
    if (!it->is_number_integer()) {
        reportMismatch(key, *it, "an integer");
        return def;
    }
    return it->get<int>();  // out-of-range integers never get in: load drops them
}

float Prefs::getFloat(const std::string& key, float def) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end()) return def;
    // Integers pass too, so a key written by setInt() can be read as a float.
    if (!it->is_number()) {
        reportMismatch(key, *it, "a number");
        return def;
    }
    return it->get<float>();
}

std::string Prefs::getString(const std::string& key, const std::string& def) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end()) return def;
    if (!it->is_string()) {
        reportMismatch(key, *it, "a string");
        return def;
    }
    return it->get<std::string>();
}

// The setters replace a value of any type. The flag is set after data(), since a first access may
// run load(), which clears it.
void Prefs::setInt(const std::string& key, int v) { data()[key] = v; store().dirty = true; }
void Prefs::setFloat(const std::string& key, float v) { data()[key] = static_cast<double>(v); store().dirty = true; }
void Prefs::setString(const std::string& key, const std::string& v) { data()[key] = v; store().dirty = true; }
bool Prefs::hasKey(const std::string& key) { return data().contains(key); }
// Marks the store dirty even if the key was not there.
void Prefs::deleteKey(const std::string& key) { data().erase(key); store().dirty = true; }
// Going through data() loads first; otherwise the next access would read the old values back from
// the file.
void Prefs::deleteAll() { data() = nlohmann::json::object(); store().dirty = true; }
bool Prefs::dirty() { return store().dirty; }

bool Prefs::save() {
    // An early save loads the file first through data() and so does not overwrite it with an empty
    // store. If writing fails, the dirty flag stays as it was.
    bool ok = Files::writeAtomic(FileName, data().dump(1));
    if (ok) store().dirty = false;
    return ok;
}

}  // namespace engine
