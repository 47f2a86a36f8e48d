#pragma once
// The computer's wave scripts, all in one data file (assets/stats/wave-scripts.json):
//   {"scripts": {"tutorial": [[kind, wait, count], ...], "level-0": [...], "level-3-easy": [...],
//                "bot-0": [...], ...}}
// A row is [EnemyType, seconds before each spawn, spawns]. Names: "tutorial", "level-N" (0..54),
// "level-N-easy" for the six two-variant levels, "bot-N" (0..22). A script that is absent falls back
// (logged); a script present but broken is a load error, and the file is refused whole.
#include <array>
#include <map>
#include <string>
#include <vector>

class WaveScripts {
public:
    using Row = std::array<float, 3>;
    using Script = std::vector<Row>;

    // Parses and checks a file's text; false (with the reason in error) leaves the loaded set alone.
    static bool loadText(const std::string& text, const std::string& fileName, std::string& error);
    // assets/stats/wave-scripts.json, once per run; a bad file is logged and leaves the built-in rows.
    static void ensureLoaded();
    static void clear();

    static const Script* find(const std::string& name);
    // The rows a script of that name must have, or -1 when any number will do.
    static int expectedRows(const std::string& name);
    static const std::map<std::string, Script>& all() { return scripts_; }

    // Kinds of rows must lie in 1..54 and counts be 0 or more; waits 0.1 to 220 s.
    static bool checkRow(const Row& r, std::string& why);

private:
    static inline std::map<std::string, Script> scripts_;
    static inline bool loaded_ = false;
};
