// The shipped wave scripts: the load checks refuse each kind of fault with its JSON path, and the
// content rules hold over the whole file. The report lands in the build folder as wave-report.md.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "WaveLint.h"
#include "battle/OfflineLevels.h"
#include "battle/WaveScripts.h"
#include "platform/assets/Assets.h"

namespace {

using nlohmann::json;

std::string shippedText() {
    auto text = engine::Assets::readText("stats/wave-scripts.json");
    return text ? *text : std::string();
}

class WaveContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        WaveScripts::clear();
        std::string error;
        ASSERT_TRUE(WaveScripts::loadText(shippedText(), "wave-scripts.json", error)) << error;
    }
    void TearDown() override { WaveScripts::clear(); }
};

void expectNone(const WaveLint::Problems& problems) {
    for (const auto& p : problems) ADD_FAILURE() << p;
}

// A script of the file by its in-memory name, and each of its rows in order across the bursts.
json& scriptOf(json& d, const std::string& name) {
    if (name.rfind("bot-", 0) == 0) return d["bot"][std::stoul(name.substr(4))];
    json& level = d["levels"][std::stoul(name.substr(6))];
    if (name.find("-easy") != std::string::npos) return level["easy"];
    return level.contains("difficult") ? level["difficult"] : level;
}
void forRows(json& script, const std::function<void(json& row, size_t i)>& f) {
    size_t i = 0;
    for (json& burst : script["bursts"])
        for (json& row : burst["rows"]) f(row, i++);
}
json& row(json& d, int level, size_t burst, size_t r) { return d["levels"][level]["bursts"][burst]["rows"][r]; }

// Each edit breaks one rule of the shipped file; the load names the file and the path at fault.
TEST(WaveScriptChecksTest, EachFaultIsRefusedWithItsPath) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* path;
    };
    const std::vector<Case> cases{
        {"a kind the campaign never sends", [](json& d) { row(d, 4, 1, 4)[0] = "SMALL_SOLDIER"; }, "levels[4].bursts[1].rows[4][0]"},
        {"a kind no wave sends", [](json& d) { row(d, 4, 1, 4)[0] = "ARROW_SHOWER"; }, "levels[4].bursts[1].rows[4][0]"},
        {"a kind the game does not know", [](json& d) { row(d, 4, 1, 4)[0] = "DRAGN"; }, "levels[4].bursts[1].rows[4][0]"},
        {"a kind by its number", [](json& d) { row(d, 4, 1, 4)[0] = 19; }, "levels[4].bursts[1].rows[4][0]"},
        {"a wait as text", [](json& d) { row(d, 4, 1, 4)[1] = "0.8"; }, "levels[4].bursts[1].rows[4][1]"},
        {"a row of two", [](json& d) { row(d, 4, 1, 4) = json::array({"DWARF", 0.8}); }, "levels[4].bursts[1].rows[4]"},
        {"a row that is no list", [](json& d) { row(d, 4, 1, 4) = 5; }, "levels[4].bursts[1].rows[4]"},
        {"a count of 0", [](json& d) { row(d, 9, 1, 0)[2] = 0; }, "levels[9].bursts[1].rows[0][2]"},
        {"half a unit", [](json& d) { row(d, 9, 1, 0)[2] = 1.5; }, "levels[9].bursts[1].rows[0][2]"},
        {"a wait off the step grid", [](json& d) { row(d, 9, 1, 0)[1] = 0.81; }, "levels[9].bursts[1].rows[0][1]"},
        {"a wait past 45 s", [](json& d) { row(d, 9, 0, 0)[1] = 46; }, "levels[9].bursts[0].rows[0][1]"},
        {"a 220 s row outside level 38", [](json& d) { row(d, 9, 0, 0)[1] = 220; }, "levels[9].bursts[0].rows[0][1]"},
        {"a bot short wait not 0.3", [](json& d) { d["bot"][5]["bursts"][0]["rows"][1][1] = 0.5; }, "bot[5].bursts[0].rows[1][1]"},
        {"bursts that are no list", [](json& d) { d["levels"][6]["bursts"] = "x"; }, "levels[6].bursts"},
        {"a burst without rows", [](json& d) { d["levels"][6]["bursts"][0].erase("rows"); }, "levels[6].bursts[0].rows"},
        {"a note that is no text", [](json& d) { d["levels"][1]["bursts"][0]["note"] = 3; }, "levels[1].bursts[0].note"},
        {"an unknown key", [](json& d) { d["levels"][6]["tempo"] = 1; }, "levels[6].tempo"},
        {"a variant level with bursts of its own", [](json& d) { d["levels"][3]["bursts"] = json::array(); }, "levels[3].bursts"},
        {"another format", [](json& d) { d["format"] = 2; }, "format"},
        {"no tutorial", [](json& d) { d.erase("tutorial"); }, "tutorial"},
        {"a level id as text", [](json& d) { d["levels"][8]["level"] = "8"; }, "levels[8].level"},
        {"levels out of order", [](json& d) { std::swap(d["levels"][10], d["levels"][11]); }, "levels[10].level"},
        {"a missing level", [](json& d) { d["levels"].erase(30); }, "levels[30].level"},
        {"a missing last level", [](json& d) { d["levels"].erase(54); }, "levels[54]"},
        {"a missing easy twin", [](json& d) { d["levels"][13].erase("easy"); }, "levels[13].easy"},
        {"a missing bot entry", [](json& d) { d["bot"].erase(22); }, "bot[22].entry"},
        {"a bot entry playing another level", [](json& d) { d["bot"][23]["sameAsLevel"] = 53; }, "bot[23].sameAsLevel"},
        {"a bot reference with rows too", [](json& d) { d["bot"][24]["bursts"] = json::array(); }, "bot[24].bursts"},
        {"an own bot entry as a reference", [](json& d) { d["bot"][5] = {{"entry", 5}, {"sameAsLevel", 20}}; }, "bot[5].sameAsLevel"},
        {"one row too many", [](json& d) { d["levels"][20]["bursts"].back()["rows"].push_back({"SWORD_MAN", 3, 1}); }, "levels[20]"},
        {"a kind before its level", [](json& d) { row(d, 5, 2, 0)[0] = "SWINE"; }, "levels[5].bursts[2].rows[0][0]"},
        {"an edited given script", [](json& d) { row(d, 0, 1, 0)[1] = 26; }, "levels[0]"},
        {"an edited bot entry 0", [](json& d) { d["bot"][0]["bursts"][0]["rows"][0][0] = "BIG_GUY"; }, "bot[0]"},
        // Reading D2: units are the sum of the counts.
        {"an easy twin with a unit more", [](json& d) { d["levels"][23]["easy"]["bursts"][1]["rows"][0][2] = 9; }, "levels[23].easy"},
        // Reading D6: an easy twin follows its difficult script row by row.
        {"an easy row sooner than its twin", [](json& d) {
             bool done = false;
             forRows(d["levels"][7]["easy"], [&](json& r, size_t) {
                 if (!done && r[1].get<float>() >= 6) r[1] = 3, done = true;
             });
         }, "levels[7].easy"},
        {"level 3's twins differing more", [](json& d) { d["levels"][3]["easy"]["bursts"][0]["rows"][0][1] = 9; }, "levels[3].easy.bursts[0].rows[0]"},
    };
    const json shipped = json::parse(shippedText());
    for (const Case& c : cases) {
        json doc = shipped;
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(WaveScripts::loadText(doc.dump(), "wave-scripts.json", error)) << c.what;
        EXPECT_EQ(error.rfind(std::string("wave-scripts.json: ") + c.path, 0), 0u) << c.what << ": " << error;
    }
    WaveScripts::clear();
}

// Bot entries 23..29 play their level's stored script, which has no copy of its own.
TEST(WaveScriptChecksTest, LateBotEntriesPlayTheirLevelsScript) {
    for (auto [entry, level] : {std::pair{22, -1}, {23, 47}, {24, 48}, {28, 52}, {29, 54}, {30, -1}})
        EXPECT_EQ(WaveScripts::botLevel(entry), level) << entry;
    WaveScripts::clear();
    std::string error;
    ASSERT_TRUE(WaveScripts::loadText(shippedText(), "wave-scripts.json", error)) << error;
    EXPECT_EQ(WaveScripts::find("bot-23"), nullptr);
    EXPECT_EQ(WaveScripts::rowPath(WaveScripts::layouts(), "level-12-easy", 3, 2), "levels[12].easy.bursts[1].rows[2][2]");
    WaveScripts::clear();
}

// Reading D3: a new kind appears in no earlier level and in every variant of its entry level.
TEST(WaveScriptChecksTest, AnEnteringKindMustBeInEveryVariant) {
    json doc = json::parse(shippedText());
    forRows(doc["levels"][17]["easy"], [](json& r, size_t) {
        if (r[0] == "IRON_ROBO_MINI") r[0] = "SWORD_MAN";
    });
    std::string error;
    EXPECT_FALSE(WaveScripts::loadText(doc.dump(), "w.json", error));
    EXPECT_NE(error.find("levels[17]"), std::string::npos) << error;
    WaveScripts::clear();
}

// Reading D1 (loose): the bomb giant and the magician join the first six kinds at 34; none leaves.
TEST(WaveScriptChecksTest, TheFirstKindsStayOnPastThirtyFour) {
    json doc = json::parse(shippedText());
    for (const char* n : {"level-34", "level-54"})
        forRows(scriptOf(doc, n), [](json& r, size_t i) {
            if (i == 3) r[0] = "SWORD_MAN";
        });
    std::string error;
    EXPECT_TRUE(WaveScripts::loadText(doc.dump(), "w.json", error)) << error;
    WaveScripts::clear();
}

// Reading D4: the band's kinds are a set for the band, so levels 1 and 2 bring the bomber and the bat
// between them.
TEST(WaveScriptChecksTest, LevelsOneAndTwoBringTheBandsLaterKinds) {
    json doc = json::parse(shippedText());
    for (const char* n : {"level-1", "level-2"})
        forRows(scriptOf(doc, n), [](json& r, size_t) {
            if (r[0] == "FIRE_THROWING_BAT") r[0] = "DWARF";
        });
    std::string error;
    EXPECT_FALSE(WaveScripts::loadText(doc.dump(), "w.json", error));
    EXPECT_NE(error.find("FIRE_THROWING_BAT"), std::string::npos) << error;
    WaveScripts::clear();
}

// The battle scene refuses a catalogue that lacks a kind some script sends, naming the kind and a row.
TEST_F(WaveContentTest, ACatalogueWithoutAWaveKindIsNamed) {
    std::string error;
    EXPECT_TRUE(WaveScripts::checkCatalogue([](int k) { return WaveScripts::botKind(k); }, "Battle", error)) << error;
    EXPECT_FALSE(WaveScripts::checkCatalogue([](int k) { return k != 36 && k != 42; }, "Battle", error));
    EXPECT_EQ(error.rfind("Battle: wave kind CANNON ", 0), 0u) << error;
    EXPECT_NE(error.find("].bursts["), std::string::npos) << error;
}

// The battle scene's catalogue holds every kind a level deck or a wave script can send, each with a
// template that exists.
TEST_F(WaveContentTest, TheBattleSceneCataloguesEveryDeckAndWaveKind) {
    auto text = engine::Assets::readText("scenes/02-Battle.json");
    ASSERT_TRUE(text);
    std::set<int> kinds;
    std::function<void(const json&)> walk = [&](const json& j) {
        if (j.is_object()) {
            if (j.value("component", "") == "EnemySpwaner")
                for (const json& e : j.at("list")) {
                    kinds.insert(e.at("enemytype").get<int>());
                    EXPECT_TRUE(engine::Assets::templateExists(e.at("prefeb").get<std::string>())) << e.dump();
                }
            for (auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const json& v : j) walk(v);
        }
    };
    walk(json::parse(*text));
    std::string error;
    EXPECT_TRUE(WaveScripts::checkCatalogue([&](int k) { return kinds.count(k) > 0; }, "Battle", error)) << error;
    for (int level = -1; level <= 54; ++level) {
        auto deck = OfflineLevels::GetOfflineCurrentLevelDeck(level);
        ASSERT_TRUE(deck) << level;
        // A deck of six leaves two slots empty; the hidden and laser towers join the catalogue with
        // their templates.
        for (EnemyType k : *deck)
            if (k != EnemyType::Nun && k != EnemyType::HIDDEN_TOWER && k != EnemyType::LASER_TOWER) { EXPECT_TRUE(kinds.count(static_cast<int>(k))) << "level " << level << " kind " << static_cast<int>(k); }
    }
}

TEST_F(WaveContentTest, BurstsOpenSoloAndStackOnlyOnQuickRows) {
    for (const auto& [name, s] : WaveScripts::all()) expectNone(WaveLint::burstGrammar(s, name));
}

TEST_F(WaveContentTest, CountsAreMostlySmallAndBigStacksAreSwarms) { expectNone(WaveLint::countMix()); }

// Reading D5: level 38's 220 s row is its last and the only spawn that never comes.
TEST_F(WaveContentTest, CampaignSpawnsFallInsideTheFightingTime) { expectNone(WaveLint::liveWindow()); }

TEST_F(WaveContentTest, BotScriptsRunTheirMatchLength) { expectNone(WaveLint::durations()); }

// Reading D6 as loaded; units and elixir-eq by any moment never run ahead of the difficult twin.
TEST_F(WaveContentTest, EasyTwinsNeverRunAheadOfTheirDifficultScript) { expectNone(WaveLint::easyDominance()); }

// Reading D1 (loose): late levels keep the light kinds, so their pressure has no floor of heavy units.
TEST_F(WaveContentTest, PressureRisesSmoothlyThroughTheBands) { expectNone(WaveLint::curve()); }

// No 20 s of a level asks more than a player of that band can bank and earn in it.
TEST_F(WaveContentTest, NoTwentySecondsAskMoreThanAPlayerCanPay) { expectNone(WaveLint::busiestTwentySeconds()); }

TEST_F(WaveContentTest, BotsSpendLikeAPlayer) { expectNone(WaveLint::botHonesty()); }

TEST_F(WaveContentTest, EveryLevelLeavesRoomForACounterPush) { expectNone(WaveLint::breathers()); }

TEST_F(WaveContentTest, NoTwoScriptsAreCopies) { expectNone(WaveLint::variety()); }

// Reading D3: a kind is new at the level it enters; it is shown alone first, away from the opening.
TEST_F(WaveContentTest, NewKindsAreShownAloneFirst) { expectNone(WaveLint::introductions()); }

TEST_F(WaveContentTest, TheFileKeepsItsOneRowALineLayout) { EXPECT_EQ(WaveLint::canonicalText(), shippedText()); }

// The measures agree with what the first level and bot match are known to cost.
TEST_F(WaveContentTest, ReportMeasuresTheGivenScriptsAndIsWritten) {
    auto level0 = WaveLint::measure("level-0", *WaveScripts::find("level-0"));
    EXPECT_EQ(level0.units, 15);
    EXPECT_NEAR(level0.budget, 24.33f, 0.01f);
    EXPECT_NEAR(level0.duration, 103.0f, 0.01f);
    EXPECT_NEAR(level0.pressure, 0.43f, 0.02f);
    auto bot0 = WaveLint::measure("bot-0", *WaveScripts::find("bot-0"));
    EXPECT_EQ(bot0.units, 20);
    EXPECT_NEAR(bot0.budget, 30.0f, 0.01f);
    EXPECT_NEAR(bot0.duration, 96.0f, 0.01f);
    EXPECT_LE(bot0.honesty, 1.02f);
    auto level3 = WaveLint::measure("level-3", *WaveScripts::find("level-3"));
    EXPECT_EQ(level3.newKinds, std::vector<int>{20});

    std::string report = WaveLint::report();
    EXPECT_NE(report.find("| level-54 |"), std::string::npos);
    std::ofstream(std::string(KR_BIN_DIR) + "/../wave-report.md") << report;
    std::cout << report;
}

}  // namespace
