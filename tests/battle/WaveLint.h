#pragma once
// Design checks over the loaded wave scripts: pacing, count mix, pressure per minute against the
// player's elixir income, breathers, variety and how new kinds are shown. They are content rules for
// the designer (tests fail on them), not load errors; report() prints the numbers per script.
#include <string>
#include <utility>
#include <vector>

#include "battle/WaveScripts.h"

class WaveLint {
public:
    struct Spawn { float t; int kind; };
    struct Metrics {
        std::string name;
        int rows = 0, units = 0;
        float duration = 0;    // time of the last spawn
        float budget = 0;      // elixir-eq of the spawns that happen (before time-out in the campaign)
        float pressure = 0;    // budget over the player's income while the script runs
        float peak20 = 0;      // most elixir-eq in any 20 s
        float honesty = 0;     // income multiple a capped bank needs to pay every spawn on time
        std::vector<int> newKinds;
    };
    using Problems = std::vector<std::string>;

    // Elixir-eq of one spawned unit: the card's cost, over its group size for single-unit kinds.
    static float weight(int kind);
    // Elixir a player has earned t seconds after the clock reset (regular time in seconds).
    static float income(float t, float regular);
    static std::vector<Spawn> spawns(const WaveScripts::Script& s);
    // Level of a campaign script name ("level-3-easy" is 3), -1 for the tutorial and bots.
    static int levelOf(const std::string& name);
    static bool isBot(const std::string& name) { return name.rfind("bot-", 0) == 0; }
    // Seconds the script's spawns count for: the level's time, or the whole script for a bot.
    static float liveLimit(const std::string& name);
    static float honestyOf(const std::vector<Spawn>& spawns, float regular);
    static Metrics measure(const std::string& name, const WaveScripts::Script& s);

    // Script names in the order the file keeps them.
    static std::vector<std::string> fileOrder();

    static Problems burstGrammar(const WaveScripts::Script& s, const std::string& name);
    static Problems countMix();
    static Problems liveWindow();
    static Problems durations();
    static Problems easyDominance();
    static Problems curve();
    // The most a campaign level's busiest 20 s may send (elixir-eq).
    static float peakCap(int level);
    static Problems busiestTwentySeconds();
    static Problems botHonesty();
    static Problems breathers();
    static Problems variety();
    static Problems introductions();
    // The file text the loaded scripts would be written as, one row per line.
    static std::string canonicalText();

    static std::string report();
};
