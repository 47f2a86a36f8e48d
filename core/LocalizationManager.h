#pragma once
// The translations of every language in memory, the current language column and the lookups.
// A lookup never fails: a missing key or column falls back to English, then to the caller's
// default, and the miss is logged once per key and language.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

class LocalizationManager {
public:
    using TextMap = std::map<std::string, std::string>;

    static constexpr const char* ResourcePath = "Localization";
    static constexpr size_t MaxFileBytes = 4u << 20;

    static engine::Event<> LocalizationChanged;
    static std::map<std::string, TextMap> localised;

    static const std::string& Language() { return _language; }
    // Stores the name (not checked against the columns read) and raises LocalizationChanged.
    static void setLanguage(const std::string& name);
    static void AutoLanguage() { setLanguage("English"); }

    // Reads every translation file under the fixed resource path inside the asset root, once per
    // run: nothing happens when it was tried before, even when it failed (then the callers'
    // built-in texts serve, and the failure was logged once).
    static void Read(const std::string& resourcePath = ResourcePath);
    // The same for a given directory (files in name order); tools and tests.
    static void ReadDirectory(const std::string& directory);
    // One file's text; fileName only names it in log lines.
    static void ReadText(std::string_view text, const std::string& fileName);

    // The current language's text, converted for the Hindi font when the language is "Hindi" and
    // convert is set. Falls back to the English text (never converted), then to fallback.
    static std::string Localize(const std::string& key, bool convert, const std::string& fallback = "");
    // The text with each "{n}" replaced by values[n]; the pattern is filled before the Hindi
    // conversion so the braces survive, and only the translated parts are converted. A
    // placeholder without a value stays as written.
    static std::string Localize(const std::string& key, const std::vector<std::string>& values);

    static std::string getKritidevString(const std::string& text);
    static bool isHindi() { return _language == "Hindi"; }

    // Font of the current language: the Hindi font for language number 2, else the English one.
    static const std::string& GetFont();
    static const std::string& GetEnglishFont();

    static std::string ReplaceMarkers(std::string text);

    // Forget every translation, the language, the logged misses and the tried read (tests).
    static void Clear();

private:
    static const std::string* find(const std::string& language, const std::string& key);
    static void logMissOnce(const std::string& key, const std::string& language, const std::string& what);
    static std::string _language;
    static bool readTried_;
};
