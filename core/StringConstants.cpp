/*
 * Keeps the screen texts in static strings that are rewritten in place when the language changes.
 * One field list is expanded twice, first to define the strings and then to build a table of their
 * addresses, so the two cannot drift apart. Refill and reset both walk that table and write
 * through its pointers.
 */
#include "core/StringConstants.h"

#include "core/LocalizationManager.h"

#define KR_TEXT(field, key, english) std::string StringConstants::field = english;
#include "core/StringConstantsFields.inc"
#undef KR_TEXT

engine::Event<> StringConstants::languageEvent;

const std::vector<StringConstants::Entry>& StringConstants::entries() {
    static const std::vector<Entry> all = {
#define KR_TEXT(field, key, english) {&StringConstants::field, #field, key, english},
#include "core/StringConstantsFields.inc"
#undef KR_TEXT
    };
    return all;
}

void StringConstants::reloadText() {
    for (const Entry& e : entries()) {
        if (*e.key == '\0') continue;  // Guest_English keeps "Guest" in every language
        *e.field = LocalizationManager::Localize(e.key, true, e.english);
    }
    // Raised after the loop so that listeners read only refilled texts; ResetToDefaults raises
    // nothing.
    languageEvent.invoke();
}

void StringConstants::ResetToDefaults() {
    for (const Entry& e : entries()) *e.field = e.english;
}

const std::string& StringConstants::GetFont() { return LocalizationManager::GetFont(); }
const std::string& StringConstants::GetEnglishFont() { return LocalizationManager::GetEnglishFont(); }
std::string StringConstants::GetHindiText(const std::string& text) { return LocalizationManager::getKritidevString(text); }
std::string StringConstants::getColun() { return LocalizationManager::isHindi() ? "%" : ":"; }
// Nothing is divided, so b may be 0; 3 and 10 give "3/10", or "3@10" in Hindi.
std::string StringConstants::Fraction(int a, int b) {
    return std::to_string(a) + (LocalizationManager::isHindi() ? "@" : "/") + std::to_string(b);
}
std::string StringConstants::getLanguageSelected() { return LocalizationManager::Language(); }
