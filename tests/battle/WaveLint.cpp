/*
 * Checks the loaded wave scripts against the balance rules and writes them out as text. A script's
 * rows are first unrolled into timed spawns; measure turns those into cost, pressure, peak and
 * honesty figures, and the rule checks compare spawns, rows or figures with the tables below. A
 * check returns one message per breach, so an empty list means the rule holds. canonicalText
 * rebuilds the JSON from rows and layouts, and report prints the measures as a table. The code
 * keeps no script data of its own: WaveScripts must be loaded first, since most lookups use at()
 * and throw on a missing name.
 */
#include "WaveLint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>

#include "battle/OfflineLevels.h"

namespace {
using Script = WaveScripts::Script;
const auto& all() { return WaveScripts::all(); }

constexpr std::array<int, 3> kSwarms{19, 27, 15};  // dwarf, bat, small soldier: the only big stacks
// The second from which a bot match pays the fastest income rate. Campaign scripts use their
// level's time limit in its place.
constexpr float kBotRegular = 180;

// Pressure bands of the campaign: levels lo..hi keep their pressure between low and high. The
// towers hold the lane, so a wave costing the player's whole income is already hard; from level 34 the
// bands climb past it.
struct Band { int lo, hi; float low, high; };
// Both ends of a range count, and the ranges follow one another from 1 to 54 without a gap. Level
// 0 lies in no band, so curve sets no limits on its pressure.
constexpr std::array<Band, 12> kBands{{{1, 2, .45f, .55f}, {3, 6, .4f, .7f}, {7, 11, .5f, .75f},
                                       {12, 16, .55f, .8f}, {17, 23, .6f, .85f}, {24, 28, .65f, .9f},
                                       {29, 33, .7f, .95f}, {34, 38, .85f, 1.1f}, {39, 43, .9f, 1.15f},
                                       {44, 48, 1.0f, 1.25f}, {49, 53, 1.05f, 1.3f}, {54, 54, 1.1f, 1.35f}}};

// Most elixir-eq any 20 s of a level may send, from the band's first level on: what a player can bank
// and earn in it, less while the first bands are learnt.
struct PeakCap { int from; float cap; };
// Keep this sorted by from: peakCap takes the last entry that has started, so level 5 gets 10 and
// level 7 gets 12.
constexpr std::array<PeakCap, 12> kPeakCaps{{{1, 8}, {3, 10}, {7, 12}, {12, 14}, {17, 16}, {24, 17}, {29, 18},
                                            {34, 18}, {39, 20}, {44, 20}, {49, 22}, {54, 24}}};

// Bot entries by group: duration range and how far above a human's income they may spend.
struct BotGroup { int lo, hi; float minEnd, maxEnd, cap; };
constexpr std::array<BotGroup, 4> kBotGroups{{{0, 4, 90, 150, 1.0f}, {5, 9, 150, 200, 1.1f},
                                              {10, 19, 160, 200, 1.1f}, {20, 22, 180, 240, 1.3f}}};
// Only the upper end is compared, so the groups must stay in rising order. Entry 7 fails on 4 and
// stops at 9; an entry past 22 falls back to the last group.
const BotGroup& botGroup(int entry) {
    for (const auto& g : kBotGroups)
        if (entry <= g.hi) return g;
    return kBotGroups.back();
}

// Default stream formatting drops trailing zeros, so 0.8f gives "0.8" and 8 gives "8".
// canonicalText relies on this to match the numbers as the file spells them.
std::string num(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
// Keeps two decimals, so 1.1 reads "1.10" and the figures in messages and table line up.
std::string fixed2(float v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(2);
    o << v;
    return o.str();
}

// Campaign scripts with the level they belong to, tutorial excluded.
std::vector<std::pair<std::string, int>> campaignScripts() {
    // Keeps the file's order, with an easy twin right after its difficult script. Both carry the
    // same level number, and level 0 is included.
    std::vector<std::pair<std::string, int>> out;
    for (const auto& n : WaveLint::fileOrder())
        if (!WaveLint::isBot(n) && n != "tutorial") out.emplace_back(n, WaveLint::levelOf(n));
    return out;
}
}  // namespace

// Cost of one unit in elixir-eq. A dwarf (19) is a third, so three of them cost 1. A kind missing
// from the table weighs 0 and adds nothing to budget, peak or honesty, so a new wave kind needs an
// entry here.
float WaveLint::weight(int kind) {
    static const std::map<int, float> w{{26, 3}, {1, 1.5f}, {5, 5}, {19, 1.0f / 3}, {8, 3}, {27, 1}, {20, 4},
                                        {23, 4}, {28, 4}, {29, 4}, {36, 3}, {2, 5}, {35, 6}, {42, 5},
                                        {21, 3}, {37, 4}, {34, 5}, {25, 4}, {15, 1}, {9, 5}};
    auto it = w.find(kind);
    return it == w.end() ? 0 : it->second;
}

// Total elixir a player has had by second t: 6 to start with, then one per 2.8 s up to 60 s, one
// per 1.4 s up to regular and one per 0.7 s after it. For t = 200 and regular = 180 that is 6 +
// 20.9 + 85.7 + 28.6, about 141.2. Pass a regular of at least 60, or the seconds between it and 60
// count twice.
float WaveLint::income(float t, float regular) {
    if (t < 1.5f) return 0;
    return 6 + (std::min(t, 60.0f) - 1.5f) / 2.8f + std::max(0.0f, std::min(t, regular) - 60) / 1.4f +
           std::max(0.0f, t - regular) / 0.7f;
}

// The wait applies to each unit of a row, not once per row: after 10 s, a row with wait 0.8 and
// count 3 spawns at 10.8, 11.6 and 12.4. Times never fall as long as waits are not negative, and
// the callers lean on that order.
std::vector<WaveLint::Spawn> WaveLint::spawns(const Script& s) {
    std::vector<Spawn> out;
    // Summed in double so that rounding does not build up over a long script.
    double t = 0;
    for (const auto& r : s)
        for (int j = 0; j < std::max(1, static_cast<int>(r[2])); ++j) {
            t += r[1];
            out.push_back({static_cast<float>(t), static_cast<int>(r[0])});
        }
    return out;
}

int WaveLint::levelOf(const std::string& name) {
    if (name.rfind("level-", 0) != 0) return -1;
    // stoi stops at the first character that is no digit, so "level-12-easy" gives 12 like its
    // twin. The tutorial and the bots have already returned -1.
    return std::stoi(name.substr(6));
}

float WaveLint::liveLimit(const std::string& name) {
    // Bots have no time-out here; the huge limit makes every spawn of theirs count as live.
    if (isBot(name)) return 1e9f;
    if (name == "tutorial") return OfflineLevels::LevelMinutes(0) * 60;
    return OfflineLevels::LevelMinutes(levelOf(name)) * 60;
}

// Finds the smallest income multiple h that pays for each spawn the moment it comes. pays replays
// the spawns against a bank that opens at 6h, earns h times the income and holds at most 10h. A
// single spawn of weight 5 at 1 s needs 6h >= 5, so the result is about 0.83. Spawns must be in
// time order.
float WaveLint::honestyOf(const std::vector<Spawn>& sp, float regular) {
    auto pays = [&](float h) {
        double bank = 6 * h, last = 1.5;
        for (const Spawn& s : sp) {
            if (s.t > last) {
                // The cap is applied before the spawn is paid, so saving through a long pause is
                // lost. With h = 1, 28 s of early income would lift 6 to 16, but the bank stops at
                // 10.
                bank = std::min<double>(10 * h, bank + (income(s.t, regular) - income(static_cast<float>(last), regular)) * h);
                last = s.t;
            }
            bank -= weight(s.kind);
            if (bank < -1e-6) return false;
        }
        return true;
    };
    // More income never makes a payable script unpayable, so halving the range works; hi is the
    // side that pays. The upper end is not tried itself: a script that even 8 cannot pay returns
    // 8, and one without spawns ends near 0.05.
    float lo = 0.05f, hi = 8;
    for (int i = 0; i < 30; ++i) {
        float mid = (lo + hi) / 2;
        (pays(mid) ? hi : lo) = mid;
    }
    return hi;
}

WaveLint::Metrics WaveLint::measure(const std::string& name, const Script& s) {
    Metrics m;
    m.name = name;
    m.rows = static_cast<int>(s.size());
    const float limit = liveLimit(name);
    // A campaign level's limit serves as regular too, so the fastest rate never enters its
    // figures: no time past the limit is passed to income.
    const float regular = isBot(name) ? kBotRegular : limit;
    auto sp = spawns(s);
    std::vector<Spawn> live;
    for (const Spawn& x : sp)
        if (x.t <= limit) live.push_back(x);
    // Units and duration cover the whole script, including spawns after time-out. Budget, peak and
    // honesty use the live ones.
    for (const auto& r : s) m.units += static_cast<int>(r[2]);
    m.duration = sp.empty() ? 0 : sp.back().t;
    for (const Spawn& x : live) m.budget += weight(x.kind);
    // Income is 0 before 1.5 s, so the floor of 1 keeps an empty or very short script from
    // dividing by zero.
    m.pressure = m.budget / std::max(1.0f, income(std::min(m.duration, limit), regular));
    for (size_t i = 0; i < live.size(); ++i) {
        float w = 0;
        // Starting a window at each spawn is enough, because the busiest 20 s can be slid to begin
        // on one. The end is open: a spawn exactly 20 s later is left out.
        for (size_t j = i; j < live.size() && live[j].t < live[i].t + 20; ++j) w += weight(live[j].kind);
        m.peak20 = std::max(m.peak20, w);
    }
    m.honesty = honestyOf(live, regular);
    const int level = levelOf(name);
    for (const auto& r : s) {
        int k = static_cast<int>(r[0]);
        // Level 0, the tutorial and the bots get no new kinds. A kind is listed once, in the order
        // of its first row.
        if (level > 0 && WaveScripts::entryLevel(k) == level &&
            std::find(m.newKinds.begin(), m.newKinds.end(), k) == m.newKinds.end())
            m.newKinds.push_back(k);
    }
    return m;
}

std::vector<std::string> WaveLint::fileOrder() {
    std::vector<std::string> out{"tutorial"};
    for (int l = 0; l < 55; ++l) {
        out.push_back("level-" + std::to_string(l));
        if (WaveScripts::hasEasyTwin(l)) out.push_back("level-" + std::to_string(l) + "-easy");
    }
    // Entries 0 to 22 have scripts of their own; the later ones replay a level and would not be
    // found by name.
    for (int b = 0; b < 23; ++b) out.push_back("bot-" + std::to_string(b));
    return out;
}

// A burst is a solo lead row and the quicker rows after it; stacks come only on quick rows.
WaveLint::Problems WaveLint::burstGrammar(const Script& s, const std::string& name) {
    Problems p;
    // No wait is below -1, so the first row opens a burst and must be a single unit.
    float lead = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto& r = s[i];
        std::string at = name + "[" + std::to_string(i) + "]";
        if (r[2] >= 2 && r[1] > 2) p.push_back(at + ": a stack of " + num(r[2]) + " waits " + num(r[1]) + " s");
        // A wait at least as long as the current lead opens the next burst, so the lead never
        // falls within a script. With waits 8, 0.8, 6, 9 the 6 still belongs to the first burst
        // and the 9 opens the second.
        if (lead < 0 || r[1] >= lead) {
            if (r[2] != 1) p.push_back(at + ": a burst opens with " + num(r[2]) + " units");
            lead = r[1];
        }
    }
    return p;
}

WaveLint::Problems WaveLint::countMix() {
    Problems p;
    int rows = 0, small = 0;
    std::map<float, int> shortWaits;
    for (const auto& [name, s] : all())
        for (size_t i = 0; i < s.size(); ++i) {
            const auto& r = s[i];
            ++rows;
            small += r[2] <= 3;
            // Exact floats work as keys, since equal decimals in the file parse to the same float.
            // Bot rows are left out because the 0.8 s rule below is for the campaign.
            if (!isBot(name) && r[1] < 2) ++shortWaits[r[1]];
            if (r[2] >= 6 && std::find(kSwarms.begin(), kSwarms.end(), static_cast<int>(r[0])) == kSwarms.end())
                p.push_back(name + "[" + std::to_string(i) + "]: " + num(r[2]) + " of kind " + num(r[0]) +
                            " in one row");
        }
    // Whole-number form of "at least four fifths": with 100 rows, 80 small ones pass and 79 do
    // not.
    if (small * 5 < rows * 4) p.push_back(std::to_string(small) + " of " + std::to_string(rows) + " rows send 3 or fewer");
    // On a tie max_element keeps the first entry, which in this map is the shortest wait.
    auto most = std::max_element(shortWaits.begin(), shortWaits.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != shortWaits.end() && std::abs(most->first - 0.8f) > 1e-4f)
        p.push_back("the most common short campaign wait is " + num(most->first) + " s");
    return p;
}

WaveLint::Problems WaveLint::liveWindow() {
    Problems p;
    for (const auto& [name, level] : campaignScripts()) {
        const float limit = liveLimit(name);
        auto sp = spawns(all().at(name));
        if (sp.empty()) continue;
        // Spawn times never fall, so looking at the first one covers the opening.
        if (sp.front().t < 2) p.push_back(name + ": first spawn at " + num(sp.front().t) + " s");
        float lastLive = 0;
        size_t dead = 0;
        for (const auto& x : sp) {
            if (x.t <= limit) lastLive = std::max(lastLive, x.t);
            else ++dead;
        }
        // The last live spawn needs 10 s left to matter. With a limit of 180 s, 170 passes and 171
        // is reported.
        if (lastLive > limit - 10) p.push_back(name + ": a spawn at " + num(lastLive) + " s comes too late to fight");
        // Reading D5: level 38's 220 s row is its last, the only spawn that never happens.
        const bool terminator = level == 38 && dead == 1 && all().at(name).back()[1] == 220;
        if (dead > 0 && !terminator) p.push_back(name + ": " + std::to_string(dead) + " spawns after time-out");
    }
    return p;
}

WaveLint::Problems WaveLint::durations() {
    Problems p;
    // These are the levels that bot entries 23 to 29 replay, so they must also fit a bot match.
    // Level 53 is absent because no entry plays it.
    for (int level : {47, 48, 49, 50, 51, 52, 54}) {
        std::string n = "level-" + std::to_string(level);
        float d = spawns(all().at(n)).back().t;
        if (d > 240) p.push_back(n + " (also a bot entry) runs " + num(d) + " s");
    }
    for (int e = 0; e < 23; ++e) {
        std::string n = "bot-" + std::to_string(e);
        float d = spawns(all().at(n)).back().t;
        const BotGroup& g = botGroup(e);
        if (d < g.minEnd || d > g.maxEnd)
            p.push_back(n + " runs " + num(d) + " s, not " + num(g.minEnd) + ".." + num(g.maxEnd));
    }
    return p;
}

WaveLint::Problems WaveLint::easyDominance() {
    Problems p;
    for (const auto& v : WaveScripts::variants()) {
        std::string hn = "level-" + std::to_string(v.level);
        auto hard = spawns(all().at(hn)), easy = spawns(all().at(hn + "-easy"));
        size_t h = 0;
        float wh = 0, we = 0;
        // Both scripts are walked along one clock: before an easy spawn is judged, the twin's
        // spawns up to that moment are added, with a small tolerance for rounded times.
        for (size_t e = 0; e < easy.size(); ++e) {
            while (h < hard.size() && hard[h].t <= easy[e].t + 1e-4f) wh += weight(hard[h++].kind);
            we += weight(easy[e].kind);
            // Ahead means more units out than the twin, or more than 5 elixir-eq above it. If the
            // second easy unit comes while the twin has sent one, that is a breach. The break
            // keeps it to one message per level.
            if (e + 1 > h || we > wh + 5) {
                p.push_back(hn + "-easy is ahead of its twin at " + num(easy[e].t) + " s");
                break;
            }
        }
    }
    return p;
}

WaveLint::Problems WaveLint::curve() {
    Problems p;
    std::map<int, float> hard;
    // Twins share a level number, so the easy scripts are left out here; otherwise they would
    // overwrite the difficult pressure that later checks compare with.
    for (const auto& [name, level] : campaignScripts())
        if (name.find("-easy") == std::string::npos) hard[level] = measure(name, all().at(name)).pressure;
    for (const Band& b : kBands)
        for (int l = b.lo; l <= b.hi; ++l) {
            float r = hard[l];
            if (r < b.low || r > b.high)
                p.push_back("level-" + std::to_string(l) + ": pressure " + fixed2(r) + " outside " + fixed2(b.low) +
                            ".." + fixed2(b.high));
            // A band's first level is spared, because the step from one band to the next may be
            // larger than 0.12.
            if (l > b.lo && std::abs(r - hard[l - 1]) > 0.12f)
                p.push_back("level-" + std::to_string(l) + ": pressure jumps from " + fixed2(hard[l - 1]) + " to " +
                            fixed2(r));
        }
    for (const auto& v : WaveScripts::variants()) {
        std::string n = "level-" + std::to_string(v.level) + "-easy";
        float r = measure(n, all().at(n)).pressure;
        if (r > hard[v.level] + 1e-4f) p.push_back(n + ": pressure " + fixed2(r) + " above its twin");
    }
    return p;
}

float WaveLint::peakCap(int level) {
    float cap = kPeakCaps.front().cap;
    for (const PeakCap& c : kPeakCaps)
        if (c.from <= level) cap = c.cap;
    return cap;
}

WaveLint::Problems WaveLint::busiestTwentySeconds() {
    Problems p;
    for (const auto& [name, level] : campaignScripts()) {
        // The caps start at level 1, and peakCap would hand level 0 the first cap anyway.
        if (level < 1) continue;
        const float peak = measure(name, all().at(name)).peak20;
        if (peak > peakCap(level) + 1e-3f)
            p.push_back(name + ": " + fixed2(peak) + " elixir-eq in its busiest 20 s, above " + fixed2(peakCap(level)));
    }
    return p;
}

WaveLint::Problems WaveLint::botHonesty() {
    Problems p;
    for (int e = 0; e < 23; ++e) {
        std::string n = "bot-" + std::to_string(e);
        float h = measure(n, all().at(n)).honesty;
        // The 0.02 is slack on top of the group's cap, so entries 0 to 4 pass up to 1.02.
        if (h > botGroup(e).cap + 0.02f)
            p.push_back(n + " needs " + fixed2(h) + " times a player's income, above " + fixed2(botGroup(e).cap));
    }
    return p;
}

WaveLint::Problems WaveLint::breathers() {
    Problems p;
    for (const auto& [name, level] : campaignScripts()) {
        const float limit = liveLimit(name);
        auto sp = spawns(all().at(name));
        int gaps = 0;
        // A pause counts if it lasts 15 s, starts at 20 s or later and ends at least 30 s before
        // the limit. With a limit of 180 s, 100 to 116 counts but 140 to 155 does not. The silence
        // before the first spawn is no pause.
        for (size_t i = 1; i < sp.size(); ++i)
            gaps += sp[i].t - sp[i - 1].t >= 15 && sp[i - 1].t >= 20 && sp[i].t <= limit - 30;
        const int want = level <= 33 ? 2 : 1;
        if (gaps < want) p.push_back(name + ": " + std::to_string(gaps) + " quiet spells of 15 s, wants " + std::to_string(want));
    }
    return p;
}

WaveLint::Problems WaveLint::variety() {
    Problems p;
    // Twins and the bot entries that replay levels are meant to share rows; nothing else is.
    std::vector<std::string> names;
    for (const auto& n : fileOrder())
        if (n != "tutorial") names.push_back(n);
    auto twins = [](const std::string& a, const std::string& b) { return a + "-easy" == b || b + "-easy" == a; };
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (twins(names[i], names[j])) continue;
            const Script& a = all().at(names[i]);
            const Script& b = all().at(names[j]);
            // Longest common subsequence of the two row lists, kept in two lines of the table.
            // Rows match on kind and count; waits are ignored, so retiming a copy does not hide
            // it.
            std::vector<int> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
            for (size_t x = 0; x < a.size(); ++x) {
                for (size_t y = 0; y < b.size(); ++y)
                    cur[y + 1] = a[x][0] == b[y][0] && a[x][2] == b[y][2] ? prev[y] + 1 : std::max(prev[y + 1], cur[y]);
                // After the swap prev holds the newest line, which is why the result is read from
                // prev and not from cur.
                std::swap(prev, cur);
            }
            size_t longer = std::max(a.size(), b.size());
            // Measured against the longer script, so a short one contained in a long one is no
            // copy. Of 20 rows, 16 shared pass and 17 are reported.
            if (prev[b.size()] * 5 > static_cast<int>(longer) * 4)
                p.push_back(names[i] + " and " + names[j] + " share " + std::to_string(prev[b.size()]) + " of " +
                            std::to_string(longer) + " rows");
        }
    return p;
}

WaveLint::Problems WaveLint::introductions() {
    Problems p;
    for (const auto& [name, level] : campaignScripts()) {
        auto sp = spawns(all().at(name));
        for (int kind : measure(name, all().at(name)).newKinds) {
            int seen = 0;
            // Points into sp, which must not change while it is used. It is set by the end of the
            // loop, since a new kind comes from a row and a row yields at least one spawn.
            const Spawn* first = nullptr;
            for (const auto& x : sp)
                if (x.kind == kind) {
                    ++seen;
                    if (!first) first = &x;
                }
            std::string k = name + ": new kind " + std::to_string(kind);
            if (seen < 2 || seen > 4) p.push_back(k + " shows " + std::to_string(seen) + " times");
            if (first->t < 20) p.push_back(k + " first comes at " + num(first->t) + " s");
            // Looks 5 s to both sides of the first showing; others of the same kind may be near.
            for (const auto& x : sp)
                if (x.kind != kind && std::abs(x.t - first->t) <= 5) {
                    p.push_back(k + " first comes escorted");
                    break;
                }
        }
    }
    return p;
}

namespace {
// A script's "bursts" member at an indent, one row per line; the last line carries no comma.
std::vector<std::string> burstLines(const std::string& name, const std::string& ind) {
    const auto& rows = all().at(name);
    const auto& layout = WaveScripts::layouts().at(name);
    std::vector<std::string> out;
    out.push_back((layout.note.empty() ? "" : "\"note\": " + nlohmann::json(layout.note).dump() + ", ") +
                  "\"bursts\": [");
    for (size_t b = 0; b < layout.bursts.size(); ++b) {
        const auto& burst = layout.bursts[b];
        // A burst stores just its first row, so it ends where the next begins, or at the script's
        // end for the last.
        const size_t end = b + 1 < layout.bursts.size() ? layout.bursts[b + 1].first : rows.size();
        out.push_back(ind + "  {" + (burst.note.empty() ? "" : "\"note\": " + nlohmann::json(burst.note).dump() + ", ") +
                      "\"rows\": [");
        for (size_t i = burst.first; i < end; ++i) {
            const auto& r = rows[i];
            out.push_back(ind + "    [\"" + WaveScripts::kindName(static_cast<int>(r[0])) + "\", " + num(r[1]) + ", " +
                          num(r[2]) + "]" + (i + 1 < end ? "," : ""));
        }
        out.push_back(ind + "  ]}" + (b + 1 < layout.bursts.size() ? "," : ""));
    }
    // Closes the list but not the object around it; appendObject adds that brace.
    out.push_back(ind + "]");
    return out;
}

// Lines of an object that opens with head and holds the named scripts' members (after their own
// prefixes), closed on the last line.
void appendObject(std::string& out, const std::string& head,
                  const std::vector<std::pair<std::string, std::string>>& members, const std::string& ind,
                  bool last) {
    // line is held back until its end is known: the closing line of one member and the prefix of
    // the next share a line, as in "]}, "easy": {".
    std::string line = head;
    for (size_t m = 0; m < members.size(); ++m) {
        auto lines = burstLines(members[m].second, ind);
        line += members[m].first + lines.front();
        out += line + "\n";
        for (size_t i = 1; i + 1 < lines.size(); ++i) out += lines[i] + "\n";
        line = lines.back() + "}";
    }
    // The brace added per member closes the whole object when there is one member. With two it
    // closes just the twin, so the level needs another.
    out += line + (members.size() > 1 ? "}" : "") + (last ? "\n" : ",\n");
}
}  // namespace

std::string WaveLint::canonicalText() {
    std::string out = "{\n  \"format\": 1,\n";
    appendObject(out, "  \"tutorial\": ", {{"{", "tutorial"}}, "  ", false);
    out += "  \"levels\": [\n";
    for (int l = 0; l < 55; ++l) {
        const std::string name = "level-" + std::to_string(l), head = "    {\"level\": " + std::to_string(l) + ", ";
        if (WaveScripts::hasEasyTwin(l))
            appendObject(out, head, {{"\"difficult\": {", name}, {", \"easy\": {", name + "-easy"}}, "    ", l == 54);
        else
            appendObject(out, head, {{"", name}}, "    ", l == 54);
    }
    out += "  ],\n  \"bot\": [\n";
    for (int b = 0; b < 30; ++b) {
        const std::string head = "    {\"entry\": " + std::to_string(b) + ", ";
        // A replaying entry is written as a reference on one line, as it has no rows to print.
        if (int level = WaveScripts::botLevel(b); level >= 0)
            out += head + "\"sameAsLevel\": " + std::to_string(level) + "}" + (b == 29 ? "\n" : ",\n");
        else
            appendObject(out, head, {{"", "bot-" + std::to_string(b)}}, "    ", b == 29);
    }
    return out + "  ]\n}\n";
}

std::string WaveLint::report() {
    std::ostringstream o;
    o << "# Wave scripts\n\n"
         "Budget is the elixir-eq that spawns before time-out; pressure is budget over the player's income while "
         "the script runs; honesty is the income multiple a capped bank needs to pay each spawn on time.\n\n"
         "| script | rows | units | end s | budget | pressure | peak 20 s | honesty | new kinds |\n"
         "|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& n : fileOrder()) {
        auto it = all().find(n);
        // A script that is not loaded is left out of the table instead of throwing as at() would.
        if (it == all().end()) continue;
        Metrics m = measure(n, it->second);
        std::string kinds;
        for (int k : m.newKinds) kinds += (kinds.empty() ? "" : ", ") + std::to_string(k);
        o << "| " << n << " | " << m.rows << " | " << m.units << " | " << num(std::round(m.duration * 10) / 10)
          << " | " << fixed2(m.budget) << " | " << fixed2(m.pressure) << " | " << fixed2(m.peak20) << " | "
          << fixed2(m.honesty) << " | " << kinds << " |\n";
    }
    return o.str();
}
