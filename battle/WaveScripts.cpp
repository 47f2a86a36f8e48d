/*
 * Reads the wave scripts from JSON, checks them in layers and serves them by name. loadText parses
 * the text, FileReader walks the structure and flattens bursts into rows, passing each row to
 * checkRow, and validate then applies the rules that span scripts; the shared static set is
 * replaced only when all of this succeeds. find loads the file on first use. The layouts kept
 * beside the rows let a fault found in a flat script still be reported by its path in the file.
 */
#include "battle/WaveScripts.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <sstream>
#include <nlohmann/json.hpp>

#include "core/UnitCatalogue.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {
constexpr const char* kFile = "stats/wave-scripts.json";

// Rows per campaign level (index = level) and per bot entry 0..22.
constexpr std::array<int, 55> kLevelRows{10, 16, 29, 35, 42, 57, 38, 31, 31, 41, 30, 31, 23, 32, 30, 23, 33, 36, 32,
                                         30, 35, 35, 35, 37, 31, 36, 33, 33, 35, 33, 35, 39, 45, 41, 37, 36, 37, 35,
                                         38, 41, 37, 36, 39, 41, 38, 38, 35, 39, 39, 45, 52, 50, 45, 43, 48};
// Counts are enforced while the file is read, so adding or removing a row there means changing the
// number here too. The script of entry 5, for instance, must have exactly 57 rows.
constexpr std::array<int, 23> kBotRows{16, 20, 30, 34, 34, 57, 62, 54, 70, 76, 29, 32,
                                       32, 43, 36, 32, 32, 34, 35, 36, 42, 40, 38};

// Compared with == against a float, which works because 220 is exact in a float. checkRow exempts
// it from the 45 s limit and validate ties it to level 38.
constexpr int kTerminatorWait = 220;

// Entry level of every kind the campaign sends (the six first kinds at 0).
constexpr std::array<std::pair<int, int>, 18> kEntry{{{26, 0}, {1, 0}, {5, 0}, {19, 0}, {8, 0}, {27, 0},
                                                      {20, 3}, {23, 7}, {28, 12}, {29, 17}, {36, 24}, {2, 29},
                                                      {35, 34}, {42, 34}, {21, 39}, {37, 44}, {34, 49}, {25, 54}}};
// checkRow accepts these in any script, as it does not know whose row it sees; validate then
// refuses them in levels, because entryLevel gives -1.
constexpr std::array<int, 2> kBotOnly{15, 9};  // small soldiers and the bull come only with bots
// Bot entries 23.. play these levels' scripts.
constexpr std::array<int, 7> kBotSameAsLevel{47, 48, 49, 50, 51, 52, 54};
// The 23 entries with rows of their own plus the seven above; botLevel's index stays in range only
// while that sum holds.
constexpr int kBotEntries = 30;

// Stream output drops trailing zeros, so a message says 0.3 where std::to_string would give
// 0.300000.
std::string num(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Reads the digits of s starting at from and puts what follows them in rest: "level-12-easy" from
// 6 gives 12 and "-easy". No digits is a failure, and so are more than three, which also keeps
// std::stoi from overflowing. On failure out and rest are left as they were.
bool parseIndex(const std::string& s, size_t from, int& out, std::string& rest) {
    size_t end = from;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    if (end == from || end - from > 3) return false;
    out = std::stoi(s.substr(from, end - from));
    rest = s.substr(end);
    return true;
}
}  // namespace

// The count comes from the tables by name. "level-3-easy" has the 35 rows of level 3, while
// "level-12-easy" has 24 against 23 for "level-12"; the row matching in validate relies on that
// single extra row.
int WaveScripts::expectedRows(const std::string& name) {
    if (name == "tutorial") return 4;
    int n = 0;
    std::string rest;
    if (name.rfind("level-", 0) == 0 && parseIndex(name, 6, n, rest) && n < 55) {
        if (rest.empty()) return kLevelRows[static_cast<size_t>(n)];
        if (rest == "-easy") return n == 12 ? 24 : kLevelRows[static_cast<size_t>(n)];
    }
    if (name.rfind("bot-", 0) == 0 && parseIndex(name, 4, n, rest) && rest.empty() && n < 23)
        return kBotRows[static_cast<size_t>(n)];
    return -2;  // not a script name
}

// A table is needed rather than an offset: entry 23 gives 47 and entry 28 gives 52, but entry 29
// gives 54, skipping level 53.
int WaveScripts::botLevel(int entry) {
    return entry >= 23 && entry < kBotEntries ? kBotSameAsLevel[static_cast<size_t>(entry - 23)] : -1;
}

// Falls back to the number, so a message about a kind with no name still identifies it.
std::string WaveScripts::kindName(int kind) {
    std::string name = UnitCatalogue::find(static_cast<EnemyType>(kind)).member;
    return name.empty() ? std::to_string(kind) : name;
}

// Names are compared exactly, so case matters. isKnown is asked first, which keeps a value it
// rejects from matching by name.
int WaveScripts::kindOf(const std::string& name) {
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k)
        if (UnitCatalogue::isKnown(static_cast<EnemyType>(k)) && name == UnitCatalogue::find(static_cast<EnemyType>(k)).member)
            return k;
    return -1;
}

// A layout read from the file wins; otherwise the path is built from the name, so a fault about an
// absent script can still say where it belongs. "level-3-easy" gives levels[3].easy, "level-3"
// gives levels[3].difficult and "level-4" gives levels[4].
std::string WaveScripts::scriptPath(const Layouts& layouts, const std::string& name) {
    if (auto it = layouts.find(name); it != layouts.end()) return it->second.path;
    // Where a script of that name belongs in the file (levels and bots sit at their own index).
    if (name.rfind("bot-", 0) == 0) return "bot[" + name.substr(4) + "]";
    if (name.rfind("level-", 0) != 0) return name;
    // Searching from 6 passes over the dash inside "level-", so a dash found here starts the
    // suffix.
    const size_t dash = name.find('-', 6);
    const std::string level = name.substr(6, dash == std::string::npos ? std::string::npos : dash - 6);
    if (dash != std::string::npos) return "levels[" + level + "].easy";
    if (hasEasyTwin(std::atoi(level.c_str()))) return "levels[" + level + "].difficult";
    return "levels[" + level + "]";
}

// Turns an index in the flat script into a burst and a place within it, taking the last burst that
// starts at or before the row. With bursts starting at rows 0, 4 and 9, row 6 becomes
// bursts[1].rows[2]. Without a layout the row is counted from burst 0. A negative column is left
// off the path.
std::string WaveScripts::rowPath(const Layouts& layouts, const std::string& name, size_t row, int column) {
    std::string p = scriptPath(layouts, name);
    auto it = layouts.find(name);
    size_t burst = 0, first = 0;
    if (it != layouts.end())
        for (size_t b = 0; b < it->second.bursts.size(); ++b)
            if (it->second.bursts[b].first <= row) burst = b, first = it->second.bursts[b].first;
    p += ".bursts[" + std::to_string(burst) + "].rows[" + std::to_string(row - first) + "]";
    return column < 0 ? p : p + "[" + std::to_string(column) + "]";
}

int WaveScripts::entryLevel(int kind) {
    for (auto [k, level] : kEntry)
        if (k == kind) return level;
    return -1;
}

bool WaveScripts::allowedAt(int kind, int level) {
    int entry = entryLevel(kind);
    // The first test matters: a kind outside the campaign has entry -1, which would pass the
    // second test at every level. Kind 23 enters at 7, so it is refused at 6 and accepted from 7
    // on.
    return entry >= 0 && entry <= level;
}

bool WaveScripts::botKind(int kind) {
    return entryLevel(kind) >= 0 || std::find(kBotOnly.begin(), kBotOnly.end(), kind) != kBotOnly.end();
}

// validate compares these totals with the summed row counts, so changing a count in one of these
// levels means changing its total here. A level listed here is also read in the difficult/easy
// form, through hasEasyTwin.
const std::array<WaveScripts::Variant, 6>& WaveScripts::variants() {
    static constexpr std::array<Variant, 6> v{{{3, 53, 53}, {7, 53, 49}, {12, 45, 33}, {13, 90, 83},
                                                {17, 75, 74}, {23, 106, 89}}};
    return v;
}

bool WaveScripts::hasEasyTwin(int level) {
    const auto& v = variants();
    return std::any_of(v.begin(), v.end(), [&](const Variant& x) { return x.level == level; });
}

// validate compares these rows exactly, float for float. That works because the reader narrows
// each JSON number to float, so 0.8 in the file equals 0.8f here.
const std::map<std::string, WaveScripts::Script>& WaveScripts::givenScripts() {
    static const std::map<std::string, Script> given{
        {"tutorial", {{26, 5, 1}, {19, 0.8f, 3}, {26, 15, 1}, {1, 1, 2}}},
        {"level-0", {{26, 2, 1}, {1, 1, 2}, {5, 25, 1}, {19, 4, 1}, {19, 0.8f, 2}, {26, 30, 1}, {19, 2, 1},
                     {19, 0.8f, 3}, {1, 2, 2}, {5, 30, 1}}},
        {"bot-0", {{26, 2, 1}, {1, 1, 1}, {1, 0.3f, 1}, {5, 20, 1}, {27, 6, 1}, {27, 0.3f, 2}, {19, 10, 1},
                   {19, 0.3f, 2}, {26, 12, 1}, {27, 6, 1}, {27, 0.3f, 2}, {5, 20, 1}, {1, 6, 1}, {1, 0.3f, 1},
                   {19, 10, 1}, {19, 0.3f, 2}}}};
    return given;
}

// Checks the columns in order and stops at the first fault; each failing return assigns why and,
// through the comma, yields the column. The finiteness test must stay first, because casting NaN
// or infinity to int is undefined.
int WaveScripts::checkRow(const Row& r, std::string& why) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(r[static_cast<size_t>(k)])) return why = "a value is not a number", k;
    if (r[0] != std::trunc(r[0]) || !botKind(static_cast<int>(r[0])))
        return why = "kind " + kindName(static_cast<int>(r[0])) + " is not a wave kind", 0;
    // Waits land on the 50 Hz step so a script plays the same on every machine.
    const float w = r[1];
    // A wait of 0.3 times 50 gives about 15 and passes; 0.25 gives 12.5, half a step off, and is
    // refused. The tolerance absorbs the rounding of decimals that a float cannot hold exactly.
    const bool grid = std::abs(w * 50 - std::round(w * 50)) < 1e-3f;
    if (w != kTerminatorWait && (w < 0.1f - 1e-6f || w > 45 || !grid))
        return why = "wait " + num(w) + " outside 0.1..45 s on the 0.02 s step", 1;
    if (r[2] < 1 || r[2] > 14 || r[2] != std::trunc(r[2]))
        return why = "count " + num(r[2]) + " is not a whole 1..14", 2;
    return -1;
}

namespace {
// Sums the spawn counts, not the rows: two rows with counts 1 and 3 make 4 units.
int units(const WaveScripts::Script& s) {
    int n = 0;
    for (const auto& r : s) n += static_cast<int>(r[2]);
    return n;
}
bool uses(const WaveScripts::Script& s, int kind) {
    return std::any_of(s.begin(), s.end(), [&](const WaveScripts::Row& r) { return static_cast<int>(r[0]) == kind; });
}
// An easy row follows its difficult row: same kind, no shorter wait, no more units.
bool follows(const WaveScripts::Row& hard, const WaveScripts::Row& easy) {
    // Against a difficult row {26, 6, 2}, the easy row {26, 8, 1} follows, while {26, 5, 1} does
    // not, as its wait is shorter.
    return hard[0] == easy[0] && easy[1] >= hard[1] && easy[2] <= hard[2];
}
}  // namespace

// Presence must be settled first, because the later rules fetch scripts with at(), which throws on
// a missing key. Those rules also count on rows that passed checkRow and on the expected row
// counts, both of which the reader ensures. The first broken rule ends the check.
bool WaveScripts::validate(const std::map<std::string, Script>& scripts, const Layouts& layouts, std::string& error) {
    // Assigns error and then yields false through the comma, so a rule can fail in a single return
    // statement.
    auto fail = [&](const std::string& path, const std::string& why) { return error = path + ": " + why, false; };
    auto at = [&](const std::string& name) { return scriptPath(layouts, name); };
    auto rowPath = [&](const std::string& name, size_t row, int column = -1) {
        return WaveScripts::rowPath(layouts, name, row, column);
    };
    // The tutorial, 55 levels, 6 easy twins and 23 bot scripts make 85 names. Bot entries from 23
    // on add none, since they borrow a level's script.
    std::vector<std::string> names{"tutorial"};
    for (int l = 0; l < 55; ++l) names.push_back("level-" + std::to_string(l));
    for (const Variant& v : variants()) names.push_back("level-" + std::to_string(v.level) + "-easy");
    for (int b = 0; b < 23; ++b) names.push_back("bot-" + std::to_string(b));
    for (const auto& n : names)
        if (!scripts.count(n)) return fail(at(n), "missing");

    for (const auto& [name, given] : givenScripts())
        if (scripts.at(name) != given) return fail(at(name), "differs from the rows the game ships");

    int terminators = 0;
    for (const auto& [name, s] : scripts) {
        const bool bot = name.rfind("bot-", 0) == 0;
        // std::stoi stops at the first non-digit, so "level-12-easy" gives 12 and an easy twin
        // obeys the same band as its level. The value -1 switches the band rule off for bots and
        // the tutorial.
        const int level = bot || name == "tutorial" ? -1 : std::stoi(name.substr(6));
        for (size_t i = 0; i < s.size(); ++i) {
            const Row& r = s[i];
            const int kind = static_cast<int>(r[0]);
            if (r[1] == kTerminatorWait) {
                if (name != "level-38") return fail(rowPath(name, i, 1), "only level 38 ends on a 220 s row");
                ++terminators;
            }
            // A wait of 0.5 s lies on the grid and passes checkRow, but a bot row with it is
            // refused here. Bot waits of 1 s and more are not restricted by this rule.
            if (bot && r[1] < 1 && std::abs(r[1] - 0.3f) > 1e-6f)
                return fail(rowPath(name, i, 1), "a bot's short wait is 0.3 s");
            if (level >= 0 && !allowedAt(kind, level))
                return fail(rowPath(name, i, 0), "kind " + kindName(kind) + " is not sent at level " +
                                                     std::to_string(level));
        }
    }
    // Other scripts with such a row have already been refused, so the count here is level 38's
    // alone; both none and two are faults.
    if (terminators != 1) return fail(at("level-38"), "needs exactly one 220 s row");

    // The band rule above only bars kinds that come too early; this one demands that a kind is
    // really sent at its entry level, in the easy twin too. Kind 23 must therefore be in both
    // "level-7" and "level-7-easy". Kinds with entry 0 are skipped, as level 0 sends only four of
    // those six.
    for (auto [kind, entry] : kEntry) {
        if (entry == 0) continue;
        for (const auto& [name, s] : scripts)
            if ((name == "level-" + std::to_string(entry) || name == "level-" + std::to_string(entry) + "-easy") &&
                !uses(s, kind))
                return fail(at(name), "kind " + kindName(kind) + " enters here but is absent");
    }
    // The first band's two later kinds come between levels 1 and 2.
    for (int kind : {8, 27})
        if (!uses(scripts.at("level-1"), kind) && !uses(scripts.at("level-2"), kind))
            return fail(at("level-1"), "levels 1 and 2 bring no kind " + kindName(kind));

    for (const Variant& v : variants()) {
        const std::string hn = "level-" + std::to_string(v.level), en = hn + "-easy";
        const Script& hard = scripts.at(hn);
        const Script& easy = scripts.at(en);
        if (units(hard) != v.hardUnits)
            return fail(at(hn), std::to_string(units(hard)) + " units, not " + std::to_string(v.hardUnits));
        if (units(easy) != v.easyUnits)
            return fail(at(en), std::to_string(units(easy)) + " units, not " + std::to_string(v.easyUnits));
        if (v.level == 3) {
            // Level 3's easy twin waits longer on four rows and is the same otherwise.
            constexpr std::array<std::pair<float, float>, 4> kLonger{{{6, 16}, {16, 20}, {10, 14}, {14, 30}}};
            // Counts the planned differences met so far, so the four must come in table order: the
            // first differing row waits 6 s in the difficult script and 16 s in the easy one. A
            // fifth difference fails because next is then past the end.
            size_t next = 0;
            for (size_t i = 0; i < hard.size(); ++i) {
                if (hard[i] == easy[i]) continue;
                bool expected = next < kLonger.size() && hard[i][0] == easy[i][0] && hard[i][2] == easy[i][2] &&
                                hard[i][1] == kLonger[next].first && easy[i][1] == kLonger[next].second;
                if (!expected) return fail(rowPath(en, i), "differs from its difficult row other than planned");
                ++next;
            }
            // Too few differences are a fault as well; identical twins would arrive here with next
            // at 0.
            if (next != kLonger.size()) return fail(at(en), "needs its four longer waits");
            continue;
        }
        // The easy twin follows row by row; level 12's has one row of its own.
        const size_t extra = easy.size() - hard.size();
        bool aligned = false;
        std::string why;
        // Equal lengths need one pass, row against row. With an extra row, each position in turn
        // is tried as the one without a partner: at skip 5, rows 0..4 pair up directly and
        // difficult row 5 meets easy row 6. For level 12 that is at most 24 passes.
        for (size_t skip = 0; skip < (extra ? easy.size() : 1) && !aligned; ++skip) {
            bool ok = true, longer = false;
            for (size_t i = 0, j = 0; i < hard.size() && ok; ++i, ++j) {
                if (extra && j == skip) ++j;
                ok = follows(hard[i], easy[j]);
                // At least one wait must really be longer, so a twin with only equal waits is
                // refused even though each of its rows follows.
                longer = longer || easy[j][1] > hard[i][1];
                if (!ok) why = rowPath(en, j);
            }
            aligned = ok && longer;
        }
        // why holds the row where the latest failing pass broke off. It is empty when no pass
        // broke on a row, and then the script as a whole is named.
        if (!aligned)
            return fail(why.empty() ? at(en) : why,
                        "an easy row must keep its twin's kind, wait no less and send no more");
    }
    return true;
}

namespace {
// Reads the file's structure into named scripts and their layout; the first fault wins, as "path: why".
class FileReader {
public:
    std::map<std::string, WaveScripts::Script> scripts;
    WaveScripts::Layouts layouts;
    std::string error;

    // Unknown keys are looked for before required ones, so a misspelt key is reported by its own
    // name and not as a missing one. After a false result, scripts and layouts may hold the part
    // read so far.
    bool read(const json& doc) {
        if (!doc.is_object()) return fail("", "not a wave-script file (an object with \"format\": 1)");
        if (!knownKeys(doc, "", {"format", "tutorial", "levels", "bot"})) return false;
        int format = 0;
        if (!doc.contains("format") || !whole(doc["format"], format) || format != 1)
            return fail("format", "not a wave-script file of format 1");
        if (!doc.contains("tutorial")) return fail("tutorial", "missing");
        if (!script(doc["tutorial"], "tutorial", "tutorial", {})) return false;
        return levels(doc) && bots(doc);
    }

private:
    bool fail(const std::string& path, const std::string& why) {
        error = path.empty() ? why : path + ": " + why;
        return false;
    }
    // The limit of a million keeps the cast to int in range. A number written as 3.0 counts as
    // whole, 3.5 does not; out is unchanged on failure.
    static bool whole(const json& j, int& out) {
        if (!j.is_number() || j.get<double>() != std::trunc(j.get<double>()) || std::abs(j.get<double>()) > 1e6)
            return false;
        out = static_cast<int>(j.get<double>());
        return true;
    }
    bool knownKeys(const json& j, const std::string& path, const std::vector<const char*>& keys) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                return fail(path.empty() ? it.key() : path + "." + it.key(), "unknown key");
        return true;
    }
    // A missing note is no fault and leaves out as it was.
    bool note(const json& j, const std::string& path, std::string& out) {
        if (!j.contains("note")) return true;
        if (!j["note"].is_string()) return fail(path + ".note", "not a text");
        out = j["note"].get<std::string>();
        return true;
    }
    // A script: {"note"?, "bursts": [{"note"?, "rows": [[kind name, wait, count], ...]}, ...]}; extra
    // names the keys its owner adds beside the script's own.
    bool script(const json& j, const std::string& path, const std::string& name,
                std::initializer_list<const char*> extra) {
        if (!j.is_object()) return fail(path, "not an object with \"bursts\"");
        std::vector<const char*> keys{"note", "bursts"};
        keys.insert(keys.end(), extra.begin(), extra.end());
        if (!knownKeys(j, path, keys)) return false;
        WaveScripts::Layout layout{path, "", {}};
        if (!note(j, path, layout.note)) return false;
        if (!j.contains("bursts") || !j["bursts"].is_array()) return fail(path + ".bursts", "missing or not a list");
        WaveScripts::Script rows;
        const json& bursts = j["bursts"];
        for (size_t b = 0; b < bursts.size(); ++b) {
            const std::string bp = path + ".bursts[" + std::to_string(b) + "]";
            const json& burst = bursts[b];
            if (!burst.is_object()) return fail(bp, "not an object with \"rows\"");
            // All bursts feed one list of rows, so its length so far is the index of this burst's
            // first row. Empty bursts are refused below, which keeps these starts strictly rising,
            // as the search in rowPath needs.
            WaveScripts::Burst out{"", rows.size()};
            if (!knownKeys(burst, bp, {"note", "rows"}) || !note(burst, bp, out.note)) return false;
            if (!burst.contains("rows") || !burst["rows"].is_array() || burst["rows"].empty())
                return fail(bp + ".rows", "missing, empty or not a list of rows");
            const json& list = burst["rows"];
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string rp = bp + ".rows[" + std::to_string(i) + "]";
                WaveScripts::Row row{};
                if (!this->row(list[i], rp, row)) return false;
                rows.push_back(row);
            }
            layout.bursts.push_back(std::move(out));
        }
        const int want = WaveScripts::expectedRows(name);
        if (want >= 0 && static_cast<int>(rows.size()) != want)
            return fail(path, std::to_string(rows.size()) + " rows, not " + std::to_string(want));
        // Stored only after the whole script has been read and its row count checked, with rows
        // and layout under the same name so that rowPath can pair them.
        scripts[name] = std::move(rows);
        layouts[name] = std::move(layout);
        return true;
    }
    bool row(const json& r, const std::string& path, WaveScripts::Row& row) {
        if (!r.is_array() || r.size() != 3) return fail(path, "a row is [kind name, wait, count]");
        if (!r[0].is_string()) return fail(path + "[0]", "a kind is written by its name");
        const int kind = WaveScripts::kindOf(r[0].get<std::string>());
        if (kind < 0) return fail(path + "[0]", "unknown kind \"" + r[0].get<std::string>() + "\"");
        row[0] = static_cast<float>(kind);
        for (size_t k = 1; k < 3; ++k) {
            if (!r[k].is_number()) return fail(path + "[" + std::to_string(k) + "]", "not a number");
            row[k] = r[k].get<float>();
        }
        std::string why;
        const int column = WaveScripts::checkRow(row, why);
        // The column from checkRow is also the index in the JSON row, so it goes straight into the
        // path. A negative one makes the result true without calling fail.
        return column < 0 || fail(path + "[" + std::to_string(column) + "]", why);
    }
    // A list of objects numbered 0, 1, 2... by idKey, count of them, each handed to visit(entry, path, id).
    template <class Visit>
    bool numberedList(const json& doc, const std::string& key, const std::string& idKey, size_t count,
                      const std::string& range, Visit&& visit) {
        if (!doc.contains(key) || !doc[key].is_array()) return fail(key, "missing or not a list");
        const json& list = doc[key];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = key + "[" + std::to_string(i) + "]";
            const json& e = list[i];
            int id = -1;
            if (!e.is_object()) return fail(path, "not an object with \"" + idKey + "\"");
            // Comparing the number with the position rules out gaps, repeats and disorder in one
            // test: a second level 4 at index 5 is reported as "expected level 5 here".
            if (!e.contains(idKey) || !whole(e[idKey], id) || id != static_cast<int>(i))
                return fail(path + "." + idKey, "expected " + idKey + " " + std::to_string(i) + " here");
            if (i >= count) return fail(path, range);
            if (!visit(e, path, id)) return false;
        }
        // A list that is too short is blamed on its first absent place: with 54 levels the path is
        // levels[54].
        if (list.size() < count) return fail(key + "[" + std::to_string(list.size()) + "]", "missing: " + range);
        return true;
    }
    // Levels 0..54, each once and in order, the two-variant ones with a difficult and an easy script.
    bool levels(const json& doc) {
        return numberedList(doc, "levels", "level", kLevelRows.size(), "the campaign has levels 0..54",
                            [&](const json& e, const std::string& path, int level) {
            const std::string name = "level-" + std::to_string(level);
            // For a two-variant level the difficult script takes the plain name, so "level-3" is
            // the harder one and only the easy one gets a suffix.
            if (!WaveScripts::hasEasyTwin(level)) return script(e, path, name, {"level"});
            if (!knownKeys(e, path, {"level", "difficult", "easy"})) return false;
            for (const char* k : {"difficult", "easy"})
                if (!e.contains(k)) return fail(path + "." + k, "missing: level " + std::to_string(level) + " has two variants");
            return script(e["difficult"], path + ".difficult", name, {}) &&
                   script(e["easy"], path + ".easy", name + "-easy", {});
        });
    }
    // Bot entries 0..29, in order: 0..22 with their own bursts, the rest as the levels they play.
    bool bots(const json& doc) {
        return numberedList(doc, "bot", "entry", kBotEntries, "the bot table has entries 0..29",
                            [&](const json& e, const std::string& path, int entry) {
            const int same = WaveScripts::botLevel(entry);
            if (same < 0) {
                if (e.contains("sameAsLevel")) return fail(path + ".sameAsLevel", "entry " + std::to_string(entry) + " has its own bursts");
                return script(e, path, "bot-" + std::to_string(entry), {"entry"});
            }
            if (!knownKeys(e, path, {"entry", "sameAsLevel"})) return false;
            int level = -1;
            // The file has to state the level, but it cannot choose it: the number must equal the
            // one in the table.
            if (!e.contains("sameAsLevel") || !whole(e["sameAsLevel"], level) || level != same)
                return fail(path + ".sameAsLevel", "entry " + std::to_string(entry) + " plays level " + std::to_string(same));
            return true;
        });
    }
};
}  // namespace

bool WaveScripts::loadText(const std::string& text, const std::string& fileName, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = fileName + ": not a wave-script file (not JSON)", false;
    FileReader reader;
    if (!reader.read(doc)) return error = fileName + ": " + reader.error, false;
    std::string why;
    if (!validate(reader.scripts, reader.layouts, why)) return error = fileName + ": " + why, false;
    // Nothing static has been touched up to here, so a refused text leaves the earlier set in
    // place. Replacing the maps ends the life of the scripts they held, and with it the pointers
    // find gave out.
    scripts_ = std::move(reader.scripts);
    layouts_ = std::move(reader.layouts);
    loaded_ = true;
    return true;
}

bool WaveScripts::checkCatalogue(const std::function<bool(int kind)>& hasTemplate, const std::string& scene,
                                 std::string& error) {
    // The lowest missing kind, so the message does not depend on the order of the file.
    int missing = -1;
    std::string where;
    // hasTemplate is asked only about kinds below the lowest missing one so far. If 35 is missing
    // and later 20 is too, 20 is reported, with the first row in name order that sends it. With no
    // scripts loaded the result is true.
    for (const auto& [name, s] : scripts_)
        for (size_t i = 0; i < s.size(); ++i) {
            int kind = static_cast<int>(s[i][0]);
            if ((missing < 0 || kind < missing) && !hasTemplate(kind)) {
                missing = kind;
                where = rowPath(layouts_, name, i);
            }
        }
    if (missing < 0) return true;
    error = scene + ": wave kind " + kindName(missing) + " has no catalogue entry with a template (" + where + ")";
    return false;
}

void WaveScripts::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or refused file is tried and logged once and not again on
    // each find; clear allows a new try.
    loaded_ = true;
    auto text = engine::Assets::readText(kFile);
    std::string error;
    if (!text) engine::log::error(std::string("wave scripts missing: ") + kFile);
    else if (!loadText(*text, kFile, error)) engine::log::error("wave scripts refused: " + error);
}

// Dropping the flag along with the data makes the next find read the file again.
void WaveScripts::clear() {
    scripts_.clear();
    layouts_.clear();
    loaded_ = false;
}

// Null means the name is not in the set, which includes the case where loading failed. The pointer
// refers into the shared map, so it must not be kept across clear or a successful loadText.
const WaveScripts::Script* WaveScripts::find(const std::string& name) {
    ensureLoaded();
    auto it = scripts_.find(name);
    return it == scripts_.end() ? nullptr : &it->second;
}
