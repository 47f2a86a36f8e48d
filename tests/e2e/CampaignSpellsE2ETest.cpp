// A campaign level played from the command line with a developer's deck, unshuffled: the fire pit
// and the freeze sit in the first two slots, the other cards are never tapped.
// The fire pit lands in front of the hero as the level's first swordsman walks in, the freeze a
// few seconds later over him and the archers behind. The dumps taken every tenth of a second show
// the burning unit's health falling by the pit's tick once a second, and the frozen units standing
// still for the freeze card's life span.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "KolvaneRun.h"

namespace {

// One dumped battle object with health at one moment.
struct Sample {
    double t;
    std::string name;
    float x, health;
    bool frozen;
    int firePits;
};

// The values of a "key=value" word in a dump line.
double value(const std::string& line, const std::string& key) {
    size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size() + 2);
}

// The dumps, in order, each at the time its log line names.
std::vector<Sample> samples(const std::string& out, const std::vector<double>& times) {
    std::vector<Sample> all;
    std::istringstream in(out);
    std::string line, path, opening;
    int dump = -1;
    while (std::getline(in, line)) {
        if (opening.empty()) opening = line;  // every dump opens on the same first root
        if (line == opening) ++dump;
        if (!line.empty() && line[0] != ' ') path = line.substr(0, line.find(" active="));
        if (line.rfind("  PlayerProperties ", 0) != 0 || dump < 0 || dump >= static_cast<int>(times.size())) continue;
        all.push_back({times[static_cast<size_t>(dump)], path, static_cast<float>(value(line, "x")),
                       static_cast<float>(value(line, "health")), line.find(" frozen=true") != std::string::npos,
                       static_cast<int>(value(line, "firePits"))});
    }
    return all;
}

// Samples of one unit, followed from dump to dump by name and nearest place.
std::vector<std::vector<Sample>> tracks(const std::vector<Sample>& all) {
    std::vector<std::vector<Sample>> out;
    for (const Sample& s : all) {
        std::vector<Sample>* best = nullptr;
        for (auto& tr : out)
            if (tr.back().name == s.name && tr.back().t < s.t && std::abs(tr.back().x - s.x) < 0.5f &&
                (!best || std::abs(tr.back().x - s.x) < std::abs(best->back().x - s.x)))
                best = &tr;
        if (best) best->push_back(s);
        else out.push_back({s});
    }
    return out;
}

// A stat the sheet gives alike at every card level, or -1.
float sameAtEveryLevel(const std::string& file, const char* field) {
    std::ifstream in(std::string(KR_TEST_DIR) + "/../../assets/stats/" + file);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains(field) || !j[field].is_array() || j[field].empty()) return -1;
    for (const auto& v : j[field])
        if (v != j[field][0]) return -1;
    return j[field][0].get<float>();
}

}  // namespace

TEST(CampaignSpellsE2E, FirePitTicksAndFreezeHoldTheLevelsUnits) {
#if !KR_DEV_TOOLS
    GTEST_SKIP() << "the campaign-battle entry is a developer tool";
#endif
    const std::string dir = KolvaneRun::tempDir("campaign-spells");
    // Level 1; the hand deals the deck from its end, so slot 0 holds the fire pit and slot 1 the freeze.
    // The servers' production slot: no server this machine runs is reached.
    std::ofstream(dir + "/settings.json") << R"({"devCampaignBattle": true, "devCampaignLevel": 0,)"
                                             R"( "devCampaignDeck": [47, 41, 50, 49, 18, 44], "services": {"gameServer": {"env": 1}, "analyticsServer": {"env": 1}}})" << "\n";
    // The level's first swordsman crosses the middle of the lane at about 21 s.
    const double first = 21, freezeAt = 25, last = 30;
    std::ostringstream script;
    script << "at " << first << " click Canvas/HudBottom/Slot0\n"
           << "at " << freezeAt << " click Canvas/HudBottom/Slot1\n";
    std::vector<double> times;
    for (int i = 0; first + 0.1 * i <= last; ++i) {
        times.push_back(first + 0.1 * i);
        script << "at " << times.back() << " dump\n";
    }
    script << "at " << last + 0.1 << " quit\n";
    std::ofstream(dir + "/script.txt") << script.str();
    KolvaneRun r = KolvaneRun::run("--headless --seed 5 --script '" + dir + "/script.txt' --data-dir '" + dir +
                                       "/data' --settings '" + dir + "/settings.json' > '" + dir + "/dump.txt'",
                                   dir);
    ASSERT_EQ(r.exitCode, 0) << r.log.substr(0, 3000);
    ASSERT_NE(r.log.find("campaign battle deck from the settings"), std::string::npos) << r.log.substr(0, 3000);
    std::ifstream in(dir + "/dump.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(out.find("FirePitSpell(Clone) active=true"), std::string::npos) << "the fire pit was not played\n" << r.log;
    ASSERT_NE(out.find("FreezSpell(Clone) active=true"), std::string::npos) << "the freeze was not played\n" << r.log;

    // The pit's own tick, as the dump shows it.
    const size_t pit = out.find("  FirePitAmount damage=");
    ASSERT_NE(pit, std::string::npos);
    const float tick = std::stof(out.substr(pit + 23));
    const float freezeLife = sameAtEveryLevel("18-FREEZ_CARD.json", "LIFE_SPAN");
    ASSERT_GT(tick, 0);
    ASSERT_GT(freezeLife, 0);
    int burnt = 0, frozen = 0;
    for (const auto& tr : tracks(samples(out, times))) {
        // The pit's ticks: drops of exactly its damage while the unit carries a fire-pit record.
        std::vector<double> ticks;
        for (size_t i = 1; i < tr.size(); ++i)
            if (tr[i - 1].firePits > 0 && std::abs(tr[i - 1].health - tr[i].health - tick) < 0.01f) ticks.push_back(tr[i].t);
        if (ticks.size() >= 3) {
            ++burnt;
            for (size_t i = 1; i < ticks.size(); ++i)
                EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.0, 0.15) << tr[0].name << " ticked at " << ticks[i];
        }
        // The freeze: from the first frozen dump to the last, the unit stays where it was caught.
        double from = -1, to = -1;
        float at = 0;
        for (const Sample& s : tr)
            if (s.frozen) {
                if (from < 0) from = s.t, at = s.x;
                to = s.t;
                EXPECT_NEAR(s.x, at, 1e-3) << tr[0].name << " moved while frozen at " << s.t;
            }
        if (from >= 0 && to < times.back() && tr.back().t > to) {
            ++frozen;
            EXPECT_NEAR(to - from, freezeLife, 0.25) << tr[0].name << " frozen from " << from;
        }
    }
    EXPECT_GE(burnt, 1) << "no unit burnt in the pit";
    EXPECT_GE(frozen, 1) << "no unit frozen for the whole freeze";
}
