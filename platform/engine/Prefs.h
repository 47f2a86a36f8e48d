#pragma once
// The key-value preference store (int, float, string), kept as a JSON file in the data directory.
#include <string>

namespace engine {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";

    static int getInt(const std::string& key, int def = 0);
    static float getFloat(const std::string& key, float def = 0);
    static std::string getString(const std::string& key, const std::string& def = "");
    static void setInt(const std::string& key, int v);
    static void setFloat(const std::string& key, float v);
    static void setString(const std::string& key, const std::string& v);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();

    // Written atomically; the engine also saves on focus loss and at quit.
    static bool save();
    // Reads the file of the current data directory (drops what is in memory).
    static void load();
    static bool dirty();
};

}  // namespace engine
