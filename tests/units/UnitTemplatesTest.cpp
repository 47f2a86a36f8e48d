// Every unit template loads, and what a unit's attack cycle and throws depend on is checked when
// it wakes.
#include "UnitFixture.h"
#include "units/GolemStoneManBig.h"
#include "units/Squad.h"

namespace {

class UnitTemplatesTest : public UnitTest {};

// Loads each template file in turn, so a new unit is covered without being listed here. Templates
// without an EnemyMovement need only load.
TEST_F(UnitTemplatesTest, EveryUnitTemplateLoadsWithoutProblems) {
    int units = 0;
    for (const std::string& file : engine::Assets::list("templates", ".json")) {
        std::string name = file.substr(file.rfind('/') + 1);
        // Drops the five characters of ".json": "templates/DwarfArmy.json" becomes
        // "DwarfArmy.json" and then "DwarfArmy".
        name = name.substr(0, name.size() - 5);
        // Placed under its own name, as a scene places it.
        engine::GameObject* go = engine::Assets::instantiateJson(
            R"({"template": ")" + name + R"(", "name": ")" + name + R"("})", "check.json");
        ASSERT_NE(go, nullptr) << name << ": " << engine::Assets::lastError();
        if (auto* u = go->getComponent<EnemyMovement>()) {
            ++units;
            EXPECT_EQ(u->templateProblems(), std::vector<std::string>{}) << name;
            EXPECT_NE(u->enemyType, EnemyType::Nun) << name;
        }
        engine::destroy(go);
        frames(1);
    }
    // Keeps the test from passing on an empty or wrongly located folder, where the loop would
    // check nothing.
    EXPECT_GE(units, 7);
}

// Breaks a healthy unit in three ways and expects one message for each, in a fixed order.
// templateProblems() examines the current fields, so it can be called again after each change.
TEST_F(UnitTemplatesTest, BrokenAttackClipsAndThrowersAreNamed) {
    auto* u = deploy("DwarfBomber", 0);
    u->attacksight = 0;
    u->nameOfweapon = {"NoSuchWeapon"};
    for (auto& st : anim(u)->states)
        if (st.value == 3) st.clip = "walk";  // loops, but raises neither attack event
    auto problems = u->templateProblems();
    ASSERT_EQ(problems.size(), 3u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test for the file name.
    for (auto& p : problems) EXPECT_EQ(p.rfind("templates/DwarfBomber.json: ", 0), 0u) << p;
    EXPECT_NE(problems[0].find("attack_event"), std::string::npos);
    EXPECT_NE(problems[1].find("attacksight"), std::string::npos);
    EXPECT_NE(problems[2].find("NoSuchWeapon"), std::string::npos);
    // A unit that loses life over time needs a positive life span; the pair adds a fourth message
    // to the three.
    u->towerProperties.enableAutoLifeReduction = true;
    u->towerProperties.lifeSpwan = 0;
    EXPECT_EQ(u->templateProblems().size(), 4u);
}

// Short release lists and release templates that do not exist are named at load.
TEST_F(UnitTemplatesTest, ShortReleaseListsAndUnknownReleaseTemplatesAreNamed) {
    // Each unit gets one list that is too short and one name with no template, hence two messages
    // apiece.
    auto* golem = deploy<GolemStoneManBig>("GolemStoneManBig", 0);
    golem->spwanPosList.resize(1);
    golem->nameOfSpwanSmallStoneMan = {"NoSuchGolem"};
    auto problems = golem->templateProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("spwanPosList needs at least two"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no template named NoSuchGolem"), std::string::npos) << problems[1];
    auto* squad = deploy<Squad>("DwarfArmy", 3);
    squad->SpwanPosition.clear();
    squad->nameOfweapon = {"NoSuchDwarf"};
    problems = squad->templateProblems();
    ASSERT_EQ(problems.size(), 2u);
    for (auto& p : problems) EXPECT_EQ(p.rfind("templates/DwarfArmy.json: ", 0), 0u) << p;
}

}  // namespace
