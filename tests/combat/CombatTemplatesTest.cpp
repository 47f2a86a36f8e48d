// Every shipped template loads (so every template name a field holds names a template), and the
// templates the combat code creates by name carry what the code expects of them.
#include <gtest/gtest.h>

#include <string>

#include "combat/AreaBlast.h"
#include "combat/BlastDieArchrerTower.h"
#include "combat/BlastDieCannonTower.h"
#include "combat/BlastEffect.h"
#include "combat/BlastEffectLongBowoman.h"
#include "combat/BlastEffectWithoutDamage.h"
#include "combat/BlasteffectIceMagician.h"
#include "combat/DeadEffect.h"
#include "combat/ArrowShowerEvent.h"
#include "combat/FirePitAmount.h"
#include "combat/HeroArrow.h"
#include "combat/MissileMovement.h"
#include "combat/RageAmount.h"
#include "combat/SpellZone.h"
#include "combat/RangeWeaponMovement.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "tests/combat/ProjectileFixture.h"

namespace {

TEST_F(ProjectileTest, EveryShippedTemplateLoads) {
    auto files = engine::Assets::list("templates", ".json");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        std::string name = f.substr(0, f.size() - 5);
        // As a scene names it: some templates refer to their own objects by the template's name.
        EXPECT_NE(engine::Assets::instantiateJson(R"({"template": ")" + name + R"("})", "every-template.json"), nullptr)
            << engine::Assets::lastError();
    }
}

template <class T>
bool carries(const std::string& templ) {
    engine::GameObject* go = engine::Assets::instantiate(templ);
    return go && go->getComponent<T>();
}

TEST_F(ProjectileTest, NamedTemplatesCarryTheirComponents) {
    EXPECT_TRUE(carries<RangeWeaponMovement>(HeroArrow::WEAPON_TEMPLATE));
    EXPECT_TRUE(carries<BlasteffectIceMagician>("BlasteffectIceMagician"));
    EXPECT_TRUE(carries<BlastEffectWithoutDamage>("BlastMothrerDwarfEntry"));
    EXPECT_TRUE(carries<BlastEffectWithoutDamage>("BlastEffectHut"));
    EXPECT_TRUE(carries<BlastEffectLongBowoman>("BlastEffectLongBowoman"));
    for (const char* puff : {"DeadEffect", "DeadEffectAir", "CatapaultDismental", "BlastDieDumbSolider"})
        EXPECT_TRUE(carries<DeadEffect>(puff)) << puff;
    EXPECT_TRUE(carries<BlastDieArchrerTower>("BlastEffecDieTowerArcher"));
    for (const char* castle : {"BlastDieCannonTower", "BlastDieCannonTowerOffline"}) {
        EXPECT_TRUE(carries<BlastDieCannonTower>(castle)) << castle;
        // Debris of a tower that is already down deals nothing.
        EXPECT_TRUE(engine::Assets::instantiate(castle)->getComponent<BlastEffect>()->isBlastEffectWithoutDamage);
    }
    // A networked copy is named after its template.
    EXPECT_EQ(engine::Assets::instantiate("DeadEffect")->name, "DeadEffect(Clone)");
}

// The spell and special-weapon templates: each field within what the code can use, and every
// template a field names carries the component the code binds.
TEST_F(ProjectileTest, SpellAndWeaponTemplatesHaveNoProblems) {
    for (const std::string& f : engine::Assets::list("templates", ".json")) {
        engine::GameObject* go = engine::Assets::instantiate(f.substr(0, f.size() - 5));
        ASSERT_NE(go, nullptr) << f;
        if (auto* z = go->getComponent<SpellZone>()) { EXPECT_EQ(z->templateProblems(), std::vector<std::string>{}) << f; }
        if (auto* w = go->getComponent<RangeWeaponMovement>()) { EXPECT_EQ(w->templateProblems(), std::vector<std::string>{}) << f; }
        if (auto* m = go->getComponent<MissileMovement>()) { EXPECT_EQ(m->templateProblems(), std::vector<std::string>{}) << f; }
        if (auto* e = go->getComponent<ArrowShowerEvent>()) { EXPECT_EQ(e->templateProblems(), std::vector<std::string>{}) << f; }
    }
    auto leaves = [](const std::string& weapon) {
        return engine::Assets::instantiate(weapon)->getComponent<RangeWeaponMovement>()->prefebName.name;
    };
    EXPECT_TRUE(carries<FirePitAmount>(leaves("WeaponDropFirePitBottel")));
    EXPECT_TRUE(carries<RageAmount>(leaves("WeaponDropRageBottel")));
    for (const char* w : {"WeaponBombBomberTower", "WeaponBombSmallBomberBallon", "WeaponLongBowomanOnlyArrow", "WeaponBombGaint"})
        EXPECT_TRUE(carries<BlastEffect>(leaves(w))) << w;
    // A broken zone is named by its file.
    auto* rage = engine::Assets::instantiate("RageSpell")->getComponent<RageAmount>();
    rage->lifeTime = 0;
    rage->gameObject()->setLayer(HeroMovement::LAYER_ALLIES);
    auto problems = rage->templateProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("templates/RageSpell.json: ", 0), 0u);
}

}  // namespace
