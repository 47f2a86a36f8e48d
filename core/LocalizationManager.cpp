/*
 * Translation files are read into one map per language column, keyed by text key, and lookups are
 * served from there. The first lookup triggers the read if nothing has done so. A lookup tries the
 * current language, then English, and finally hands back the caller's fallback or an empty string.
 * Bad files, lines and cells are logged and passed over, so one mistake costs only the texts it
 * touches. All state is static and has no locking, so calls must not overlap between threads.
 */
#include "core/LocalizationManager.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/GloalConstants.h"
#include "core/StringExt.h"
#include "core/TextFontsStandIn.h"
#include "core/TranslationFileReader.h"
#include "core/UnicodeToKrutidev.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

engine::Event<> LocalizationManager::LocalizationChanged;
std::map<std::string, LocalizationManager::TextMap> LocalizationManager::localised;
std::string LocalizationManager::_language = "English";
bool LocalizationManager::readTried_ = false;

namespace {
// The set is created on the first call and lives until the program ends, so each miss is logged
// once per run unless Clear empties it.
std::set<std::string>& loggedMisses() {
    static std::set<std::string> s;
    return s;
}
constexpr const char* kEnglish = "English";
}  // namespace

// Any name is accepted; an unknown one shows up only at lookup, where English steps in.
// Subscribers are called even when the name is the same as before.
void LocalizationManager::setLanguage(const std::string& name) {
    _language = name;
    LocalizationChanged.invoke();
}

void LocalizationManager::Read(const std::string& resourcePath) {
    // Once per run, whatever came of it: a missing or damaged file is reported once and the
    // built-in texts serve, instead of every lookup opening it again.
    if (readTried_ || !localised.empty()) return;
    // Set before the read, so a failed attempt counts as well and is not repeated until Clear.
    readTried_ = true;
    ReadDirectory(engine::Assets::path(resourcePath));
}

void LocalizationManager::ReadDirectory(const std::string& directory) {
    // Tested once for the whole directory, not per file, so that several files can add to the same
    // maps in one pass.
    if (!localised.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms report through ec instead of throwing. A directory that cannot be
    // opened gives an empty list, and the two checks below log it.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".csv") files.push_back(it->path());
    if (ec) engine::log::error("Localization: cannot list " + directory + ": " + ec.message());
    // Directory order is unspecified, and the first text of a repeated key is kept; sorting makes
    // the winner the same on every device.
    std::sort(files.begin(), files.end());
    if (files.empty()) engine::log::error("Localization: no translation files in " + directory);
    for (const auto& path : files) {
        auto text = engine::Files::readFile(path.string(), MaxFileBytes);
        if (!text) {
            engine::log::error("Localization: cannot read " + path.string() + " (missing or over " +
                               std::to_string(MaxFileBytes) + " bytes)");
            // One unreadable file does not stop the others from loading.
            continue;
        }
        ReadText(*text, path.filename().string());
    }
}

void LocalizationManager::ReadText(std::string_view text, const std::string& fileName) {
    auto parsed = TranslationFileReader::parse(text);
    // Problems are logged, but the rows that were parsed are still used.
    for (const auto& p : parsed.problems)
        engine::log::error("Localization: " + fileName + ":" + std::to_string(p.line) + ": " + p.what);
    if (parsed.rows.empty()) {
        engine::log::error("Localization: " + fileName + " holds no header");
        return;
    }
    const auto& header = parsed.rows.front().cells;
    // Creating the maps up front makes a column known even when no row fills it. Localize can then
    // tell a missing language from a missing text, and a file with a header but no usable rows
    // still counts as loaded. Cell 0 heads the key column, so languages start at 1.
    for (size_t j = 1; j < header.size(); ++j) localised[header[j]];  // an empty map per new column
    for (size_t r = 1; r < parsed.rows.size(); ++r) {
        const auto& row = parsed.rows[r];
        const std::string where = fileName + ":" + std::to_string(row.line);
        // The equal count also guarantees that row.cells[j] below exists for every header column.
        if (row.cells.size() != header.size()) {
            // A lost or extra comma shifts every later cell into the wrong language: skip the line.
            engine::log::error("Localization: " + where + ": " + std::to_string(row.cells.size()) +
                               " cells where the header has " + std::to_string(header.size()) +
                               "; line skipped");
            continue;
        }
        const std::string& key = row.cells[0];
        if (key.empty()) {
            engine::log::error("Localization: " + where + ": entry without a key; line skipped");
            continue;
        }
        for (size_t j = 1; j < header.size(); ++j) {
            if (header[j].empty()) continue;
            // emplace does not overwrite: if a key already has a text from an earlier line or
            // file, inserted is false and the later text is dropped.
            auto [it, inserted] = localised[header[j]].emplace(key, row.cells[j]);
            if (!inserted)
                engine::log::error("Localization: " + where + ": key " + key + " repeated in " + header[j] +
                                   "; the first text is kept");
        }
    }
}

// The pointer leads into the map itself; it stays valid while further entries are added but not
// after Clear.
const std::string* LocalizationManager::find(const std::string& language, const std::string& key) {
    auto lang = localised.find(language);
    if (lang == localised.end()) return nullptr;
    auto it = lang->second.find(key);
    // An empty cell is a missing translation, not a blank label.
    if (it == lang->second.end() || it->second.empty()) return nullptr;
    return &it->second;
}

void LocalizationManager::logMissOnce(const std::string& key, const std::string& language, const std::string& what) {
    // The line break keeps language and key apart in the joined entry, and insert reports true
    // only for a pair not seen before.
    if (loggedMisses().insert(language + '\n' + key).second) engine::log::warning(what);
}

std::string LocalizationManager::Localize(const std::string& key, bool convert, const std::string& fallback) {
    if (localised.empty()) Read();
    if (localised.empty()) return fallback;  // the failed read was reported once
    // Glyph conversion applies only to a text found in the current language; the English text and
    // the fallback further down are returned as they are.
    if (const std::string* text = find(_language, key))
        return convert && isHindi() ? UnicodeToKrutidev::changeHindiGlyph(*text) : *text;
    // The empty key makes this one warning per language, rather than one for every text looked up
    // in it.
    if (localised.find(_language) == localised.end())
        logMissOnce("", _language, "Language not found: " + _language + "; using English");
    // When English is the current language it has just been searched, so a second search is
    // skipped.
    if (_language != kEnglish) {
        if (const std::string* english = find(kEnglish, key)) {
            logMissOnce(key, _language, "Translation not found: " + key + " in " + _language + "; using English");
            return *english;
        }
    }
    logMissOnce(key, kEnglish, "Translation not found: " + key + "; using the built-in text");
    return fallback;
}

// Fills numbered placeholders: "Level {0} of {1}" with the values 3 and 9 gives "Level 3 of 9".
// The same number may appear more than once. With no pattern in either language the result is
// empty, since this form takes no fallback.
std::string LocalizationManager::Localize(const std::string& key, const std::vector<std::string>& values) {
    if (localised.empty()) Read();
    if (localised.empty()) return "";  // the failed read was reported once
    const std::string* own = find(_language, key);
    const std::string* pattern = own ? own : find(kEnglish, key);
    if (!pattern) {
        logMissOnce(key, kEnglish, "Translation not found: " + key + "; using the built-in text");
        return "";
    }
    // An English pattern standing in for a missing translation must not be converted, hence the
    // test on own.
    const bool convert = own && isHindi();
    auto literal = [&](std::string_view s) {
        return convert ? UnicodeToKrutidev::changeHindiGlyph(std::string(s)) : std::string(s);
    };
    // run collects plain text up to the next placeholder, so the converter gets whole stretches
    // and not single characters. The inserted values bypass it and appear exactly as the caller
    // passed them.
    std::string out, run;
    const std::string& p = *pattern;
    for (size_t i = 0; i < p.size();) {
        if (p[i] == '{') {
            size_t close = p.find('}', i + 1);
            // Accepts one to nine digits between the braces, which keeps std::stoul from
            // overflowing. For "{12}" at i = 0, close is 3 and the two characters between are
            // checked. The test on npos comes first because the later ones rely on a real
            // position.
            bool digits = close != std::string::npos && close > i + 1 && close - i <= 10 &&
                          std::all_of(p.begin() + i + 1, p.begin() + close, [](char c) { return c >= '0' && c <= '9'; });
            if (digits) {
                size_t index = std::stoul(p.substr(i + 1, close - i - 1));
                if (index < values.size()) {
                    out += literal(run);
                    run.clear();
                    out += values[index];
                } else {
                    // No value for it: keep the placeholder as written, unconverted.
                    out += literal(run);
                    run.clear();
                    out.append(p, i, close - i + 1);
                }
                // Jumps past the closing brace, so braces inside an inserted value are not read as
                // placeholders.
                i = close + 1;
                continue;
            }
        }
        // A brace that opens no numbered placeholder, as in "{name}" or a lone "{", is copied like
        // any other character.
        run.push_back(p[i++]);
    }
    // Adds the text after the last placeholder, or the whole pattern when it has none.
    out += literal(run);
    return out;
}

std::string LocalizationManager::getKritidevString(const std::string& text) {
    return isHindi() ? UnicodeToKrutidev::changeHindiGlyph(text) : text;
}

const std::string& LocalizationManager::GetFont() {
    // Decided by the stored number, not by the current column, so the font can change before the
    // texts do.
    return GloalConstants::LANGUAGE_TYPE == 2 ? TextFontsStandIn::fontHindi : TextFontsStandIn::fontEnglish;
}

const std::string& LocalizationManager::GetEnglishFont() { return TextFontsStandIn::fontEnglish; }

std::string LocalizationManager::ReplaceMarkers(std::string text) {
    // text is taken by value, so the replacement never touches the caller's string.
    StringExt::replaceAll(text, "[Newline]", "\n");
    return text;
}

// Resetting readTried_ along with the maps lets the next lookup read the files again.
// LocalizationChanged is not raised and its subscribers stay, and the stored language number is
// left alone.
void LocalizationManager::Clear() {
    localised.clear();
    readTried_ = false;
    _language = kEnglish;
    loggedMisses().clear();
}
