// Every unit template loads, and what a unit's attack cycle and throws depend on is checked when
// it wakes.
#include "UnitFixture.h"

namespace {

class UnitTemplatesTest : public UnitTest {};

TEST_F(UnitTemplatesTest, EveryUnitTemplateLoadsWithoutProblems) {
    int units = 0;
    for (const std::string& file : engine::Assets::list("templates", ".json")) {
        std::string name = file.substr(file.rfind('/') + 1);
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
    EXPECT_GE(units, 7);
}

TEST_F(UnitTemplatesTest, BrokenAttackClipsAndThrowersAreNamed) {
    auto* u = deploy("DwarfBomber", 0);
    u->attacksight = 0;
    u->nameOfweapon = {"NoSuchWeapon"};
    for (auto& st : anim(u)->states)
        if (st.value == 3) st.clip = "walk";  // loops, but raises neither attack event
    auto problems = u->templateProblems();
    ASSERT_EQ(problems.size(), 3u);
    for (auto& p : problems) EXPECT_EQ(p.rfind("templates/DwarfBomber.json: ", 0), 0u) << p;
    EXPECT_NE(problems[0].find("attack_event"), std::string::npos);
    EXPECT_NE(problems[1].find("attacksight"), std::string::npos);
    EXPECT_NE(problems[2].find("NoSuchWeapon"), std::string::npos);
    u->towerProperties.enableAutoLifeReduction = true;
    u->towerProperties.lifeSpwan = 0;
    EXPECT_EQ(u->templateProblems().size(), 4u);
}

}  // namespace
