#pragma once
// The computer's wave scripts, all in one data file (assets/stats/wave-scripts.json):
//   {"format": 1,
//    "tutorial": {"bursts": [{"note": "...", "rows": [["SWORD_MAN", 5, 1], ...]}, ...]},
//    "levels": [{"level": 0, "bursts": [...]}, {"level": 3, "difficult": {"bursts": [...]},
//                "easy": {"bursts": [...]}}, ...],
//    "bot": [{"entry": 0, "bursts": [...]}, ..., {"entry": 23, "sameAsLevel": 47}, ...]}
// A row is [EnemyType member name, seconds before each spawn, spawns]; bursts only group rows for
// the reader, the game plays the rows in order. In memory the scripts are named "tutorial",
// "level-N" (0..54), "level-N-easy" for the six two-variant levels and "bot-N" (0..22); bot entries
// 23..29 play levels 47..52 and 54 and have no rows of their own. Every script must be present and fit
// the campaign's rules (validate); a broken file is refused whole, with the file and the JSON path of
// the fault.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class WaveScripts {
public:
    using Row = std::array<float, 3>;
    using Script = std::vector<Row>;
    // How a script stands in the file: its JSON path and its bursts (each from row `first` on).
    struct Burst {
        std::string note;
        size_t first = 0;
    };
    struct Layout {
        std::string path;
        std::string note;
        std::vector<Burst> bursts;
    };
    using Layouts = std::map<std::string, Layout>;

    // Parses and checks a file's text; false (with the reason in error) leaves the loaded set alone.
    static bool loadText(const std::string& text, const std::string& fileName, std::string& error);
    // assets/stats/wave-scripts.json, once per run; a bad file is logged and leaves the built-in rows.
    static void ensureLoaded();
    static void clear();

    static const Script* find(const std::string& name);
    // The rows a script of that name must have, or -1 when any number will do.
    static int expectedRows(const std::string& name);
    static const std::map<std::string, Script>& all() { return scripts_; }
    static const Layouts& layouts() { return layouts_; }
    // The JSON path of a script's row (and column), in the loaded layout or the canonical one.
    static std::string rowPath(const Layouts& layouts, const std::string& name, size_t row, int column = -1);
    static std::string scriptPath(const Layouts& layouts, const std::string& name);
    // The level a bot entry plays the script of, -1 for entries with their own script.
    static int botLevel(int entry);
    // The name the file writes a kind by, and back (-1 for a name the game does not know).
    static std::string kindName(int kind);
    static int kindOf(const std::string& name);

    // A row's kind is a wave kind, its wait 0.1..45 s on the fixed-step grid (or the one 220 s
    // terminator), its count a whole 1..14. The failing column (0..2), or -1 when the row is sound.
    static int checkRow(const Row& r, std::string& why);
    // The rules between scripts: all present, kinds by level band, entering kinds, the easy twins,
    // the rows every build ships unchanged. false with "path: reason" in error.
    static bool validate(const std::map<std::string, Script>& scripts, const Layouts& layouts, std::string& error);

    // For the battle scene as it loads: every kind a loaded script sends must have a catalogue entry
    // with a template (hasTemplate). false with "scene: wave kind K ... (PATH)" in error.
    static bool checkCatalogue(const std::function<bool(int kind)>& hasTemplate, const std::string& scene,
                               std::string& error);

    // The level a kind first appears in the campaign; -1 for kinds the campaign never sends.
    static int entryLevel(int kind);
    // Kinds the campaign sends at a level: every kind from its entry level on. The bomb giant and the
    // magician join the first six kinds at 34 rather than replace them, so late levels keep light units.
    static bool allowedAt(int kind, int level);
    static bool botKind(int kind);
    // The six two-variant levels with their difficult and easy unit totals.
    struct Variant { int level, hardUnits, easyUnits; };
    static const std::array<Variant, 6>& variants();
    static bool hasEasyTwin(int level);
    static const std::map<std::string, Script>& givenScripts();

private:
    static inline std::map<std::string, Script> scripts_;
    static inline Layouts layouts_;
    static inline bool loaded_ = false;
};
