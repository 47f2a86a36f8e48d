#pragma once
// The key-value preference store (int, float, string), kept as a JSON file in the data directory.
#include <cstddef>
#include <string>

namespace engine {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";
    static constexpr size_t MaxFileBytes = 4u << 20;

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
    // Reads the file of the current data directory (drops what is in memory). A file that cannot
    // serve is kept aside and every value it holds that cannot be a preference is dropped, each
    // with a log line saying why.
    static void load();
    static bool dirty();
};

}  // namespace engine
