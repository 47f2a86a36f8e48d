#pragma once
// Deployment settings: server addresses, app identifiers, secret keys, switches. The defaults ship
// in assets/settings.default.json; --settings FILE overrides them key by key. Values are never logged.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    // Reads the defaults, then the override file (if any). False when a given file is unreadable.
    // An override of the wrong type, or out of range (a room port outside 1 to 65535), is ignored
    // with a log line naming the key and why; the default stays.
    static bool load(const std::string& defaultsPath, const std::string& overridePath);
    static void setJson(const std::string& jsonText);  // tests
    static void reset();

    // Keys are dotted paths into the JSON ("room.port").
    static bool has(const std::string& key);
    static std::string getString(const std::string& key, const std::string& def = "");
    static int getInt(const std::string& key, int def = 0);
    static double getDouble(const std::string& key, double def = 0);
    static bool getBool(const std::string& key, bool def = false);
    // A list of whole numbers; none when the key is missing or holds anything else.
    static std::optional<std::vector<long long>> getIntList(const std::string& key);
    // An array of texts; the entries that are not texts are left out.
    static std::vector<std::string> getStringList(const std::string& key);
    static void setString(const std::string& key, const std::string& value);
    static void setInt(const std::string& key, int value);
    static void setBool(const std::string& key, bool value);
};

}  // namespace engine
