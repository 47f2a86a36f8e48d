/*
 * Looks a field name up in the string table and otherwise returns the name with underscores as
 * spaces.
 */
#include "core/CatalogueTexts.h"

#include <string_view>
#include <unordered_map>

#include "core/StringConstants.h"

std::string CatalogueTexts::Text(const std::string& field) {
    // Built on the first call; it holds pointers, so text assigned to a field later is still seen.
    static const std::unordered_map<std::string_view, const std::string*> byName = [] {
        std::unordered_map<std::string_view, const std::string*> m;
        for (const auto& e : StringConstants::entries()) m.emplace(e.name, e.field);
        return m;
    }();
    if (auto it = byName.find(field); it != byName.end()) return *it->second;
    std::string words = field;
    for (char& c : words)
        if (c == '_') c = ' ';
    return words;
}
