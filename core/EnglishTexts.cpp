/*
 * Returns a key's own English text, or else the key with underscores as spaces.
 */
#include "core/EnglishTexts.h"

#include <map>

std::string EnglishTexts::Text(const std::string& key) {
    // Entries here win over the fallback, which would give "Air And Ground" for Air_And_Ground.
    static const std::map<std::string, std::string> own{
        {"LifeTime", "Lifetime"},
        {"Sec", "Sec"},
        {"Air_And_Ground", "Air & Ground"},
        {"Friendly_Troops_and_buildings", "Friendly Troops & Buildings"},
        {"Very_Fast", "Very Fast"},
    };
    if (auto it = own.find(key); it != own.end()) return it->second;
    std::string out = key;
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}
